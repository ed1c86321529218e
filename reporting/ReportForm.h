#pragma once

#include "reporting/ReportVariables.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class ReportEngine;

// The Reports window and report host: the one report engine of the program, its datasets
// "ReportData", "MasterData" and "ReportDataTwo" (the data module's report query, options row
// and second report query), the report members callers set, and the answers to the templates'
// variables. Other windows use its engine while it is hidden.
class TReport : public QDialog, public ReportVariables {
    Q_OBJECT
public:
    static constexpr int HelpContextReports = 390;
    static constexpr int HelpContextMailMerge = 400;
    static constexpr const char* ErrorHeading = "Error with Report\n\n";

    explicit TReport(QWidget* parent = nullptr);
    ~TReport() override;

    ReportEngine* frxReport1;

    QLabel* ReportingLabel;
    QTabWidget* ReportingPageControl;
    QWidget* ReportsTab;
    QWidget* MailMergeTab;
    QProgressBar* ReportProgress;
    QPushButton* CancelBtn;

    // Only while the window is visible: shows or hides the progress bar and sets it.
    void ProgressUpdate(int position, int maximum, bool visible);
    // Previews the lease agreement of the lease in the form of the options row's state.
    void LeaseAgreementReport(QObject* sender, int leaseID);
    // The engine's question for a variable that the template does not define.
    void frxReport1GetValue(const QString& name, QVariant& value);

    // The report run every producer follows: runs its steps (fill and open the queries, set the
    // members, load the template, show, print or export), then closes the report queries and the
    // options query. A failure closes them too and is shown in a warning under the heading.
    // Returns whether the steps succeeded.
    bool RunReport(const std::function<void()>& steps, const QString& heading = QString::fromLatin1(ErrorHeading));
    // A listing of the report query: sets the title and description, fills and opens the report
    // query with the SQL and its values and the options query, then shows the named template.
    // The queries are closed afterwards either way; failures reach the caller.
    void PreviewListing(const QString& templateName, const QString& title, const QString& description, const QString& sql,
                        const QVariantList& values);
    // The program's template of that name: AppDir + "reports/" + name + ".fr3".
    static QString TemplatePath(const QString& name);
    // Loads the named template, failing when the file is missing, and shows it.
    void ShowReport(const QString& templateName);

    void FormCreate();
    void ReportingPageControlChange(int index);
    void CancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    static void CloseReportQueries();
};

extern TReport* Report;

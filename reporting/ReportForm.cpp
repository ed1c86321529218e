/*
 * Builds the Reports dialog and makes it the host through which reports run. The constructor lays
 * out a heading, a tab control with Reports and Mail Merge, a progress bar and a Close button.
 * FormCreate then binds the engine's three datasets to the data module's queries, looking them up
 * at the moment of use, sends template variables to ReportVariables::answer, and registers
 * PDF-export and show callbacks with the data module, which the destructor clears. Report
 * producers fill the data module's queries and this host's members; RunReport and PreviewListing
 * close the queries after success and after failure.
 */
#include "reporting/ReportForm.h"

#include "platform/db/DbError.h"
#include "platform/db/QueryModels.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QVBoxLayout>

// Starts null; the constructor does not set it.
TReport* Report = nullptr;

namespace {

constexpr const char* SelectLeaseAgreement = R"(
SELECT lease.*, owner.*
FROM lease
LEFT JOIN owner ON lease.ownerID = owner.ownerID
WHERE lease.leaseID = ?
)";

// Prefers the message of the program's own error types and falls back to what(), decoded as local
// 8-bit text, for any other std::exception.
QString messageOf(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e))
        return db->message();
    if (const auto* report = dynamic_cast<const ReportError*>(&e))
        return report->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

// The engine is created in the initializer as a child of the dialog, so it exists before
// FormCreate configures it and is destroyed with the window.
TReport::TReport(QWidget* parent) : QDialog(parent), frxReport1(new ReportEngine(this))
{
    setObjectName(QStringLiteral("Report"));
    frxReport1->setObjectName(QStringLiteral("frxReport1"));

    ReportingLabel = new QLabel(QStringLiteral("Reporting"), this);
    ReportingLabel->setObjectName(QStringLiteral("ReportingLabel"));
    QFont heading = ReportingLabel->font();
    // The heading is 1.6 times the label's default size; for example, 9 pt becomes 14.4 pt.
    heading.setPointSizeF(heading.pointSizeF() * 1.6);
    heading.setBold(true);
    ReportingLabel->setFont(heading);

    ReportingPageControl = new QTabWidget(this);
    ReportingPageControl->setObjectName(QStringLiteral("ReportingPageControl"));
    ReportsTab = new QWidget;
    ReportsTab->setObjectName(QStringLiteral("ReportsTab"));
    MailMergeTab = new QWidget;
    MailMergeTab->setObjectName(QStringLiteral("MailMergeTab"));
    ReportingPageControl->addTab(ReportsTab, QStringLiteral("Reports"));
    ReportingPageControl->addTab(MailMergeTab, QStringLiteral("Mail Merge"));

    ReportProgress = new QProgressBar(this);
    ReportProgress->setObjectName(QStringLiteral("ReportProgress"));
    ReportProgress->setTextVisible(false);

    CancelBtn = new QPushButton(QStringLiteral("&Close"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ReportProgress, 1);
    buttons->addStretch();
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ReportingLabel);
    layout->addWidget(ReportingPageControl, 1);
    layout->addLayout(buttons);

    connect(ReportingPageControl, &QTabWidget::currentChanged, this, &TReport::ReportingPageControlChange);
    connect(CancelBtn, &QPushButton::clicked, this, &TReport::CancelBtnClick);
    // FormCreate runs last because it needs the tabs for the help contexts and the engine for the
    // datasets.
    FormCreate();
}

TReport::~TReport()
{
    // Clears the two callbacks FormCreate registered, which capture this, so the data module
    // cannot call into a destroyed dialog; when DM is already null there is nothing to clear.
    if (DM) {
        DM->setReportPdfExport({});
        DM->setReportShow({});
    }
}

void TReport::FormCreate()
{
    setWindowTitle(QStringLiteral("Reports"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(720, 520);
    // Fixing the size right after resize pins the window at 720 by 520.
    setFixedSize(size());
    HelpContext::set(this, HelpContextReports);
    HelpContext::set(ReportsTab, HelpContextReports);
    HelpContext::set(MailMergeTab, HelpContextMailMerge);
    ReportingPageControl->setCurrentIndex(0);

    // The datasets follow the data module's queries, which are made anew when the database is.
    auto opener = [](QSqlQueryModel* TDM::*query) {
        // Unlike source, the opener uses DM without a null test, so a dataset may only be opened
        // while a data module exists.
        return [query] { QueryModels::openIfClosed(DM->*query, DM->db()); };
    };
    // With no data module, the engine is handed a null model.
    auto source = [](QSqlQueryModel* TDM::*query) { return [query]() -> QAbstractItemModel* { return DM ? DM->*query : nullptr; }; };
    frxReport1->setDataset(QStringLiteral("ReportData"), source(&TDM::ReportQuery), opener(&TDM::ReportQuery));
    frxReport1->setDataset(QStringLiteral("ReportDataTwo"), source(&TDM::ReportTwoQuery), opener(&TDM::ReportTwoQuery));
    frxReport1->setDataset(
        QStringLiteral("MasterData"), [] () -> QAbstractItemModel* { return DM ? DM->OptionsQuery : nullptr; },
        [] { QueryModels::openIfClosed(DM->OptionsQuery, DM->db()); });
    // A variable the template leaves undefined goes to frxReport1GetValue and on to
    // ReportVariables::answer; a name the table does not know leaves the value as it was.
    frxReport1->setVariableHandler([this](const QString& name, QVariant& value) { frxReport1GetValue(name, value); });

    // The callbacks are registered only if a data module exists when the window is built; a
    // TReport created before DM never receives them.
    if (DM) {
        DM->setReportPdfExport([this](const QString& path) { frxReport1->exportPdf(path); });
        DM->setReportShow([this](const QString& templateName) { ShowReport(templateName); });
    }
}

void TReport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs after the base handling on every show, so the progress bar starts hidden each
    // time, not only the first time.
    FormShow();
}

void TReport::FormShow()
{
    ReportProgress->hide();
}

void TReport::ReportingPageControlChange(int index)
{
    // Tab 0 gives the heading Reporting; any other tab gives Mail Merge.
    ReportingLabel->setText(index == 0 ? QStringLiteral("Reporting") : QStringLiteral("Mail Merge"));
}

void TReport::CancelBtnClick()
{
    close();
}

void TReport::ProgressUpdate(int position, int maximum, bool visible)
{
    // While the window is hidden, updates are dropped, so producers can report progress even when
    // other windows use the engine with this dialog hidden.
    if (!isVisible())
        return;
    ReportProgress->setVisible(visible);
    ReportProgress->setMaximum(maximum);
    ReportProgress->setValue(position);
    // Twenty steps, turning yellow from 70 % and red from 90 %.
    const int percent = maximum > 0 ? position * 100 / maximum : 0;
    const char* colour = percent >= 90 ? "#d04040" : percent >= 70 ? "#e0c020" : "#40a040";
    ReportProgress->setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background-color: %1; width: %2px; margin: 1px; }")
            .arg(QLatin1String(colour))
            .arg(qMax(2, ReportProgress->width() / 20 - 2)));
}

void TReport::frxReport1GetValue(const QString& name, QVariant& value)
{
    answer(*DM, name, value);
}

QString TReport::TemplatePath(const QString& name)
{
    // AppDir is joined as it stands, so it must end with a separator for the result to name a file
    // inside a reports folder.
    return DM->AppDir + QStringLiteral("reports/") + name + QStringLiteral(".fr3");
}

void TReport::ShowReport(const QString& templateName)
{
    // Both this window and the data module's show callback come through here, so templates opened
    // from other windows load the same way.
    frxReport1->loadFromFile(TemplatePath(templateName), true);
    frxReport1->showReport();
}

void TReport::CloseReportQueries()
{
    // The options query is closed along with the two report queries because producers open it as
    // well.
    QueryModels::close(DM->ReportQuery);
    QueryModels::close(DM->ReportTwoQuery);
    QueryModels::close(DM->OptionsQuery);
}

bool TReport::RunReport(const std::function<void()>& steps, const QString& heading)
{
    try {
        steps();
    } catch (const std::exception& e) {
        // The queries are closed before the warning appears, so they are not held open while the
        // modal box waits.
        CloseReportQueries();
        Dialogs::warning(heading + messageOf(e));
        return false;
    }
    CloseReportQueries();
    return true;
}

void TReport::PreviewListing(const QString& templateName, const QString& title, const QString& description, const QString& sql,
                             const QVariantList& values)
{
    // The guard's destructor closes the queries on a normal return and also when opening or
    // showing throws, while the exception still reaches the caller.
    struct Close {
        ~Close() { CloseReportQueries(); }
    } close;
    ReportTitle = title;
    ReportDesc = description;
    QueryModels::open(DM->ReportQuery, DM->db(), sql, values);
    QueryModels::open(DM->OptionsQuery);
    ShowReport(templateName);
}

void TReport::LeaseAgreementReport(QObject* sender, int leaseID)
{
    Q_UNUSED(sender);
    // Capturing by reference is sound because RunReport runs the steps immediately, before this
    // call returns.
    RunReport([&] {
        // The bar jumps to half before the query and to full after it, and shows only while the
        // window is visible.
        ProgressUpdate(50, 100, true);
        QueryModels::open(DM->ReportQuery, DM->db(), QString::fromLatin1(SelectLeaseAgreement), {leaseID});
        QueryModels::open(DM->OptionsQuery);
        ProgressUpdate(100, 100, true);
        // leasetype in the options row picks the state's template: Q and N each have one, while
        // any other value gets a warning and no report, yet RunReport still returns true.
        const QString state = DM->GetOptionsField(QStringLiteral("leasetype"));
        if (state == QLatin1String("Q"))
            ShowReport(QStringLiteral("LeaseAgreement"));
        else if (state == QLatin1String("N"))
            ShowReport(QStringLiteral("LeaseAgreementNSW"));
        else
            Dialogs::warning(QStringLiteral("Lease Agreements can only be printed for QLD and NSW"));
    });
}

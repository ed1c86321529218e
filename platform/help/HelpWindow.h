#pragma once

#include <QDialog>

class QTextBrowser;

// The program's help: HTML pages in the help folder, one per context number
// ("context_<n>.html"), opened beside the contents page.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the page of the context number, or the contents page when there is none.
    void showContext(const QString& contentsFile, int context);
    QString currentPage() const;

    static QString pageFor(const QString& contentsFile, int context);

private:
    QTextBrowser* m_browser;
};

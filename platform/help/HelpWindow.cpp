/*
 * A non-modal dialog that holds one text browser showing local help pages. showContext resolves a
 * context number to a page file beside the contents file, then shows, raises and activates the
 * window. Repeated calls therefore reuse the same window.
 */
#include "platform/help/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Quorvalen Help"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    // Links outside the help pages open in the system browser rather than inside this window.
    m_browser->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 600);
}

QString HelpWindow::pageFor(const QString& contentsFile, int context)
{
    const QFileInfo contents(contentsFile);
    // For context 12 this looks for context_12.html in the contents file's folder; if that file is
    // missing, the contents page itself is shown.
    const QString page = contents.dir().filePath(QStringLiteral("context_%1.html").arg(context));
    return QFileInfo::exists(page) ? page : contents.absoluteFilePath();
}

void HelpWindow::showContext(const QString& contentsFile, int context)
{
    m_browser->setSource(QUrl::fromLocalFile(pageFor(contentsFile, context)));
    show();
    raise();
    activateWindow();
}

QString HelpWindow::currentPage() const
{
    return m_browser->source().toLocalFile();
}

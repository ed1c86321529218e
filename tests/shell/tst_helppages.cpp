/*
 * Checks the help pages in the source tree's help folder. Each context number a window sets must
 * open its own context_N.html page in a visible help window, and an unknown context falls back to
 * the contents page. Every local href or src in any page must name a file that exists.
 * initTestCase finds the folder through an environment variable and fails at once if the contents
 * page is absent.
 */
#include "shell/DataModule.h"

#include "platform/help/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

// Every help context that a window sets opens a page of its own, and the pages' links lead
// somewhere.
class tst_HelpPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void contextOpensItsPage_data();
    void contextOpensItsPage();
    void unknownContextOpensContents();
    void linksResolve();

private:
    QDir m_help;
    QString contents() const { return m_help.filePath(QStringLiteral("quorvalen_users_guide.html")); }
};

void tst_HelpPages::initTestCase()
{
    m_help = QDir(qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/help"));
    QVERIFY2(QFileInfo::exists(contents()), qPrintable(contents()));
}

void tst_HelpPages::contextOpensItsPage_data()
{
    QTest::addColumn<int>("context");
    // Each context number becomes one row named by the number; the numbers are taken as given.
    for (int context : {30, 40, 190, 200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300, 310, 320,
                        340, 350, 360, 370, 380, 390, 400, 410, 440, 450, 470})
        QTest::addRow("%d", context) << context;
}

void tst_HelpPages::contextOpensItsPage()
{
    QFETCH(int, context);
    // A fresh TDM per row, with HelpFile set to the contents file, whose folder also holds the
    // context pages.
    TDM dm;
    dm.HelpFile = contents();
    QVERIFY(dm.ApplicationEvents1Help(context));
    QCOMPARE(dm.helpWindow()->currentPage(), m_help.filePath(QStringLiteral("context_%1.html").arg(context)));
    QVERIFY(dm.helpWindow()->isVisible());
}

void tst_HelpPages::unknownContextOpensContents()
{
    TDM dm;
    dm.HelpFile = contents();
    // Zero has no page of its own, yet the call still returns true and the window shows the
    // contents page.
    QVERIFY(dm.ApplicationEvents1Help(0));
    QCOMPARE(dm.helpWindow()->currentPage(), contents());
}

void tst_HelpPages::linksResolve()
{
    // Captures an href or src value up to its first quote, hash or colon, so a fragment after # is
    // dropped before the existence check.
    static const QRegularExpression link(QStringLiteral(R"((?:href|src)="([^"#:]+))"));
    const QStringList pages = m_help.entryList({QStringLiteral("*.html")});
    QVERIFY(pages.contains(QStringLiteral("quorvalen_users_guide.html")));
    // Every .html page in the folder is scanned, and a failure names both the page and the broken
    // target.
    for (const QString& page : pages) {
        QFile file(m_help.filePath(page));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        auto matches = link.globalMatch(html);
        while (matches.hasNext()) {
            const QString target = matches.next().captured(1);
            QVERIFY2(QFileInfo::exists(m_help.filePath(target)), qPrintable(page + QStringLiteral(" -> ") + target));
        }
    }
}

QTEST_MAIN(tst_HelpPages)
#include "tst_helppages.moc"

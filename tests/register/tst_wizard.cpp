/*
 * Drives the TWizard page stack through its Next and Back buttons in a real window and checks the
 * page reached, the events raised, the button captions and states, and the heading labels.
 * WizardWindow builds the wizard with its buttons, labels and caption lists, and records each
 * event the wizard raises as a line in its log. Each test then compares that log or the pages
 * against an expected sequence. Skip marks, vetoing handlers, out-of-range page indexes, short
 * caption lists and hidden buttons each get a test of their own.
 */
#include "register/Wizard.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A window holding the wizard with its buttons and heading texts, as the wizard windows set it up.
// Every event the wizard raises is written to the log.
struct WizardWindow {
    // The info captions are the header captions in lower case, so a test can tell which list a
    // label was filled from.
    explicit WizardWindow(int pages, const QStringList& headers = {"One", "Two", "Three", "Four"})
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(header);
        layout->addWidget(info);
        layout->addWidget(wizard);
        layout->addWidget(next);
        layout->addWidget(back);
        for (int i = 0; i < pages; ++i)
            wizard->addWidget(new QWidget);
        wizard->SetButtonNext(next);
        wizard->SetButtonBack(back);
        wizard->SetStaticTextHeader(header);
        wizard->SetStaticTextInfo(info);
        wizard->SetHeaderCaption(headers);
        QStringList infos;
        for (const QString& h : headers)
            infos << h.toLower();
        wizard->SetInfoCaption(infos);
        // Events are logged as text such as "enter 2 backward" or "headers Three three 2", which
        // the tests compare against literally.
        wizard->OnButtonFinishClick = [this](QObject*) { log << "finish"; };
        wizard->OnEnteringPage = [this](QObject*, int page, TWizardDirection direction) {
            log << QStringLiteral("enter %1 %2").arg(page).arg(direction == TWizardDirection::wdForward ? "forward" : "backward");
        };
        wizard->OnUpdateHeaders = [this](QObject*, const QString& h, const QString& i, int page) {
            log << QStringLiteral("headers %1 %2 %3").arg(h, i).arg(page);
        };
        window.show();
        // Clearing after show drops whatever the setup raised, so the log holds only what the test
        // itself causes.
        log.clear();
    }

    // Clicks the buttons in the given order: 'N' presses Next and any other character presses
    // Back.
    void press(const QString& buttons)
    {
        for (QChar b : buttons)
            (b == QLatin1Char('N') ? next : back)->click();
    }

    // Finish lines are appended after all enter lines rather than kept in log order, which matches
    // the expected lists because in every row the finish comes last.
    QStringList entered() const { return log.filter(QStringLiteral("enter")) + log.filter(QStringLiteral("finish")); }

    QWidget window;
    QLabel* header = new QLabel;
    QLabel* info = new QLabel;
    TWizard* wizard = new TWizard;
    QPushButton* next = new QPushButton;
    QPushButton* back = new QPushButton;
    QStringList log;
};

} // namespace

class tst_Wizard : public QObject {
    Q_OBJECT
private slots:
    void startsOnFirstPage();
    void navigation_data();
    void navigation();
    void vetoKeepsEverything_data();
    void vetoKeepsEverything();
    void skipMarks_data();
    void skipMarks();
    void pageIndexOutOfRangeDoesNothing();
    void headersWithFewerLinesThanPages();
    void hiddenButtons();
};

void tst_Wizard::startsOnFirstPage()
{
    WizardWindow w(4);
    QCOMPARE(w.wizard->GetPageIndex(), 0);
    QCOMPARE(w.next->text(), QStringLiteral("&Next >"));
    QCOMPARE(w.back->text(), QStringLiteral("< &Back"));
    QVERIFY(w.wizard->GetNextEnabled());
    QVERIFY(!w.wizard->GetBackEnabled());
    QCOMPARE(w.header->text(), QStringLiteral("One"));
    QCOMPARE(w.info->text(), QStringLiteral("one"));
}

void tst_Wizard::navigation_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QList<int>>("skipped");
    QTest::addColumn<QString>("presses");   // N next, B back
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("nextCaption");
    QTest::addColumn<bool>("backEnabled");

    // On the last page the Next caption becomes "&Finish", and a further Next there raises finish
    // without moving.
    QTest::newRow("forward to the last page") << 4 << QList<int>() << "NNN" << 3
        << QStringList{"enter 1 forward", "enter 2 forward", "enter 3 forward"} << "&Finish" << true;
    QTest::newRow("next on the last page finishes") << 4 << QList<int>() << "NNNN" << 3
        << QStringList{"enter 1 forward", "enter 2 forward", "enter 3 forward", "finish"} << "&Finish" << true;
    QTest::newRow("back from the last page") << 4 << QList<int>() << "NNNB" << 2
        << QStringList{"enter 1 forward", "enter 2 forward", "enter 3 forward", "enter 2 backward"} << "&Next >" << true;
    QTest::newRow("back to the first page") << 4 << QList<int>() << "NB" << 0
        << QStringList{"enter 1 forward", "enter 0 backward"} << "&Next >" << false;
    QTest::newRow("skipped page passed forward") << 4 << QList<int>{2} << "NN" << 3
        << QStringList{"enter 1 forward", "enter 3 forward"} << "&Finish" << true;
    QTest::newRow("skipped page passed backward") << 4 << QList<int>{2} << "NNB" << 1
        << QStringList{"enter 1 forward", "enter 3 forward", "enter 1 backward"} << "&Next >" << true;
    // With pages 1 to 3 skipped, one Next jumps from the first page straight to the last, and Back
    // returns straight to the first.
    QTest::newRow("every inner page skipped") << 5 << QList<int>{1, 2, 3} << "NB" << 0
        << QStringList{"enter 4 forward", "enter 0 backward"} << "&Next >" << false;
    // A single page is both first and last: Next finishes at once and Back stays disabled.
    QTest::newRow("one page finishes at once") << 1 << QList<int>() << "N" << 0 << QStringList{"finish"} << "&Finish" << false;
    // Page 1 of two is the last page, so its skip mark is not kept and Next enters it.
    QTest::newRow("two pages") << 2 << QList<int>{1} << "N" << 1 << QStringList{"enter 1 forward"} << "&Finish" << true;
}

void tst_Wizard::navigation()
{
    QFETCH(int, pages);
    QFETCH(QList<int>, skipped);
    QFETCH(QString, presses);
    QFETCH(int, page);
    QFETCH(QStringList, events);
    QFETCH(QString, nextCaption);
    QFETCH(bool, backEnabled);

    WizardWindow w(pages);
    for (int i : skipped)
        w.wizard->SetSkipPage(i, true);
    w.press(presses);
    QCOMPARE(w.wizard->GetPageIndex(), page);
    QCOMPARE(w.wizard->currentWidget(), w.wizard->widget(page));
    QCOMPARE(w.entered(), events);
    QCOMPARE(w.next->text(), nextCaption);
    QCOMPARE(w.wizard->GetBackEnabled(), backEnabled);
    // The fifth entry covers page 4 of the five-page row, which has no header caption and so shows
    // an empty header.
    QCOMPARE(w.header->text(), QStringList({"One", "Two", "Three", "Four", ""}).at(page));
}

void tst_Wizard::vetoKeepsEverything_data()
{
    QTest::addColumn<QString>("presses");   // before the handlers veto
    QTest::addColumn<QString>("vetoed");
    QTest::addColumn<int>("page");

    QTest::newRow("next vetoed") << "NN" << "N" << 2;
    QTest::newRow("next vetoed on the first page") << "" << "N" << 0;
    QTest::newRow("back vetoed") << "NN" << "B" << 2;
    QTest::newRow("back vetoed on the first page") << "NB" << "B" << 0;
}

void tst_Wizard::vetoKeepsEverything()
{
    QFETCH(QString, presses);
    QFETCH(QString, vetoed);
    QFETCH(int, page);

    WizardWindow w(4);
    w.press(presses);
    w.wizard->SetBackEnabled(true);   // so that Back can be pressed on the first page too
    QList<int> asked;
    // Both handlers record the page they were asked about and refuse the move.
    auto veto = [&asked](QObject*, int currentPage, bool& allowMove) {
        asked << currentPage;
        allowMove = false;
    };
    w.wizard->OnButtonNextClick = veto;
    w.wizard->OnButtonBackClick = veto;
    // Caption and Next state are taken after the earlier presses, so the checks below show that
    // the vetoed press left them untouched.
    const QString nextCaption = w.next->text();
    const bool nextEnabled = w.wizard->GetNextEnabled();
    w.log.clear();

    w.press(vetoed);
    // Each handler is asked exactly once, with the page that was current at the time of the press.
    QCOMPARE(asked, QList<int>{page});
    QCOMPARE(w.wizard->GetPageIndex(), page);
    QCOMPARE(w.next->text(), nextCaption);
    QCOMPARE(w.wizard->GetNextEnabled(), nextEnabled);
    QVERIFY(w.wizard->GetBackEnabled());
    // A vetoed move raises no enter, headers or finish event.
    QCOMPARE(w.log, QStringList());
}

void tst_Wizard::skipMarks_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("marked");

    // Only pages strictly between the first and the last can be marked; any other index, including
    // ones out of range, is ignored.
    QTest::newRow("inner page") << 4 << 2 << true;
    QTest::newRow("only inner page of three") << 3 << 1 << true;
    QTest::newRow("first page") << 4 << 0 << false;
    QTest::newRow("last page") << 4 << 3 << false;
    QTest::newRow("two pages") << 2 << 1 << false;
    QTest::newRow("negative index") << 4 << -1 << false;
    QTest::newRow("past the pages") << 4 << 4 << false;
}

void tst_Wizard::skipMarks()
{
    QFETCH(int, pages);
    QFETCH(int, index);
    QFETCH(bool, marked);

    WizardWindow w(pages);
    w.wizard->SetSkipPage(index, true);
    w.wizard->SetSkipPage(index, true);
    QCOMPARE(w.wizard->IsSkipPage(index), marked);
    // The loop also proves that no other page picked up the mark.
    for (int i = 0; i < pages; ++i)
        QCOMPARE(w.wizard->IsSkipPage(i), marked && i == index);
    w.wizard->SetSkipPage(index, false);   // one clear undoes a double mark
    QVERIFY(!w.wizard->IsSkipPage(index));
}

void tst_Wizard::pageIndexOutOfRangeDoesNothing()
{
    WizardWindow w(4);
    w.wizard->SetPageIndex(2);
    // Moving by index raises only a headers event, not an enter event, and fills the labels.
    QCOMPARE(w.log, QStringList{"headers Three three 2"});
    QCOMPARE(w.header->text(), QStringLiteral("Three"));
    w.log.clear();
    // Setting the current page again, or an index outside 0 to 3, changes nothing and raises no
    // event.
    for (int index : {2, -1, 4, 7})
        w.wizard->SetPageIndex(index);
    QCOMPARE(w.wizard->GetPageIndex(), 2);
    QCOMPARE(w.log, QStringList());
}

void tst_Wizard::headersWithFewerLinesThanPages()
{
    // Pages past the end of the caption lists get empty labels; going back to a page that has a
    // caption fills them again.
    WizardWindow w(4, {"One", "Two"});
    w.press(QStringLiteral("NN"));
    QCOMPARE(w.header->text(), QString());
    QCOMPARE(w.info->text(), QString());
    w.press(QStringLiteral("B"));
    QCOMPARE(w.header->text(), QStringLiteral("Two"));
    QCOMPARE(w.info->text(), QStringLiteral("two"));

    WizardWindow more(2, {"One", "Two", "Three", "Four"});
    more.press(QStringLiteral("N"));
    QCOMPARE(more.header->text(), QStringLiteral("Two"));
}

void tst_Wizard::hiddenButtons()
{
    WizardWindow w(3);
    // With hiding on, a disabled button is hidden, so Back is hidden on the first page and shown
    // on the second.
    w.wizard->SetHideButtons(true);
    QVERIFY(w.back->isHidden());
    QVERIFY(!w.next->isHidden());
    w.press(QStringLiteral("N"));
    QVERIFY(!w.back->isHidden());
    w.press(QStringLiteral("B"));
    QVERIFY(w.back->isHidden());
    w.wizard->SetNextEnabled(false);
    QVERIFY(w.next->isHidden());
    // Turning hiding off shows Next again but leaves it disabled.
    w.wizard->SetHideButtons(false);
    QVERIFY(!w.next->isHidden());
    QVERIFY(!w.wizard->GetNextEnabled());
}

QTEST_MAIN(tst_Wizard)
#include "tst_wizard.moc"

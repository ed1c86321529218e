/*
 * Checks the end-of-month wizard's rules as plain static calls on EndOfMonthSteps, with no window
 * or database. The rules cover which message stops Next or Back on each page, how the bank
 * reconciliation balance is judged and shown, when a closing date is refused, and when closing
 * asks to save. Most tests are data-driven: each _data method fills a table whose rows the
 * matching test reads back with QFETCH. Only the archive test touches disk, inside a temporary
 * directory.
 */
#include "accounting/EndOfMonthSteps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Steps = EndOfMonthSteps;

// The wizard's page rules: what keeps Next and Back on a page, with their messages.
class tst_EndOfMonthSteps : public QObject {
    Q_OBJECT
private slots:
    void nextRules_data();
    void nextRules();
    void backRules_data();
    void backRules();
    void bankRecBalancedToTheCent_data();
    void bankRecBalancedToTheCent();
    void closingDateMustBeLater();
    void closeAsksToSave_data();
    void closeAsksToSave();
    void savingKeepsTheMonthsSheet();
};

void tst_EndOfMonthSteps::nextRules_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("refused");   // with nothing confirmed
    const QString reconciliation =
        QStringLiteral("You must produce the Reconciliation Statement before moving to the next step!");
    // An empty expected message means nextRefusal lets the page through even when nothing is
    // confirmed.
    QTest::newRow("STEP 1 runs its own check") << int(Steps::Step1) << QString();
    QTest::newRow("STEP 2 runs its own check") << int(Steps::Step2) << QString();
    QTest::newRow("STEP 3") << int(Steps::Step3)
                            << QStringLiteral("You must print the transactions (confirm by selecting the checkbox)");
    QTest::newRow("STEP 4") << int(Steps::Step4)
                            << QStringLiteral("You must check off the transactions to the bank statement (confirm by selecting the checkbox)");
    QTest::newRow("STEP 5 asks its own question") << int(Steps::Step5) << QString();
    // STEP 6 and STEP 8 share the same reconciliation message.
    QTest::newRow("STEP 6") << int(Steps::Step6) << reconciliation;
    QTest::newRow("STEP 7") << int(Steps::Step7) << QStringLiteral("You must Post Payments before moving to the next step!");
    QTest::newRow("STEP 8") << int(Steps::Step8) << reconciliation;
    QTest::newRow("STEP 9") << int(Steps::Step9)
                            << QStringLiteral("You must Select a 'Process When' then click continue before moving to the next step!");
    QTest::newRow("STEP 10") << int(Steps::Step10)
                             << QStringLiteral("You must Print the Owner Payments and Tick the checkbox before moving to the next step!");
    QTest::newRow("STEP 11") << int(Steps::Step11)
                             << QStringLiteral("You must Tick the Electronic Payment Saved checkbox before moving to the next step!");
    // This refusal comes from statementsPending, which nextRules sets true, rather than from a
    // missing confirmation.
    QTest::newRow("STEP 12 with statements pending") << int(Steps::Step12) << QStringLiteral("You must process the owner statements!");
    QTest::newRow("STEP 13 runs its own check") << int(Steps::Step13) << QString();
}

void tst_EndOfMonthSteps::nextRules()
{
    QFETCH(int, page);
    QFETCH(QString, refused);
    // Only statementsPending is set here, so the rows expect every other field of a default
    // Confirmations to count as not given.
    Steps::Confirmations nothing;
    nothing.statementsPending = true;
    QCOMPARE(Steps::nextRefusal(page, nothing), refused);

    // Eight confirmations set true and the ninth left false must let every page through, including
    // STEP 12, which refuses while statements are pending.
    Steps::Confirmations all{true, true, true, true, true, true, true, true, false};
    QCOMPARE(Steps::nextRefusal(page, all), QString());
}

void tst_EndOfMonthSteps::backRules_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("paymentsPosted");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<QString>("refused");
    // The tail of a Back refusal ends with the word to select, YES or NO, appended per row.
    const QString again = QStringLiteral("\n\nYou can cancel and start again\nby closing this screen and selecting ");
    // The first page neither moves back nor gives a message.
    QTest::newRow("STEP 1 does nothing") << int(Steps::Step1) << false << false << QString();
    // These pages move back freely, and the labels use page + 1 as the step number.
    for (int page : {Steps::Step2, Steps::Step4, Steps::Step5, Steps::Step6, Steps::Step9, Steps::Step10, Steps::Step11, Steps::Step12})
        QTest::addRow("STEP %d goes back", page + 1) << page << true << true << QString();
    // backMoves and backRefusal are independent: STEP 3 counts as moving back yet still returns a
    // message.
    QTest::newRow("STEP 3") << int(Steps::Step3) << false << true
                            << QStringLiteral("You cannot move back to Postage and Handling.") + again + "YES";
    // For STEP 7 only paymentsPosted decides whether a message comes back.
    QTest::newRow("STEP 7 before posting") << int(Steps::Step7) << false << true << QString();
    QTest::newRow("STEP 7 after posting")
        << int(Steps::Step7) << true << true
        << QStringLiteral("You have already Posted the Owner payments, so you can't move back a step.") + again + "YES";
    QTest::newRow("STEP 8") << int(Steps::Step8) << true << true
                            << QStringLiteral("You cannot move back to Post Owner Payments") + again + "YES";
    // STEP 13 is the one refusal that ends with NO instead of YES.
    QTest::newRow("STEP 13") << int(Steps::Step13) << true << true
                             << QStringLiteral("The EOM has already locked the End of Month Transactions as Balanced.") + again + "NO";
}

void tst_EndOfMonthSteps::backRules()
{
    QFETCH(int, page);
    QFETCH(bool, paymentsPosted);
    QFETCH(bool, moves);
    QFETCH(QString, refused);
    // paymentsPosted matters only to backRefusal, so both calls are checked on every row.
    QCOMPARE(Steps::backMoves(page), moves);
    QCOMPARE(Steps::backRefusal(page, paymentsPosted), refused);
}

void tst_EndOfMonthSteps::bankRecBalancedToTheCent_data()
{
    // When false, the test passes nullopt instead of a balance.
    QTest::addColumn<bool>("run");        // the sheet reported a result
    // With ten-thousandths of a dollar, 100 is one cent and 12340000 is $1,234.00.
    QTest::addColumn<qint64>("count");    // its ten-thousandths
    QTest::addColumn<bool>("balanced");
    QTest::addColumn<QString>("text");
    QTest::newRow("not run") << false << qint64(0) << false << "$ n/a";
    QTest::newRow("nil") << true << qint64(0) << true << "$0.00";
    QTest::newRow("a cent over") << true << qint64(100) << false << "$0.01";
    // The minus sign goes before the dollar sign.
    QTest::newRow("a cent under") << true << qint64(-100) << false << "-$0.01";
    // 49 ten-thousandths is under half a cent, so it shows as $0.00 and counts as balanced: the
    // balance is judged to the cent, not exactly.
    QTest::newRow("under half a cent") << true << qint64(49) << true << "$0.00";
    QTest::newRow("thousands") << true << qint64(12340000) << false << "$1,234.00";
}

void tst_EndOfMonthSteps::bankRecBalancedToTheCent()
{
    QFETCH(bool, run);
    QFETCH(qint64, count);
    QFETCH(bool, balanced);
    QFETCH(QString, text);
    // A sheet that never ran gives nullopt, which reads as "$ n/a" and unbalanced.
    const std::optional<Money> balance = run ? std::optional<Money>(Money::fromCount(count)) : std::nullopt;
    QCOMPARE(Steps::bankRecBalanced(balance), balanced);
    QCOMPARE(Steps::bankRecText(balance), text);
}

void tst_EndOfMonthSteps::closingDateMustBeLater()
{
    const QDate opening(2024, 7, 1);
    // An equal date gets its own message, while an earlier one gets the ClosingDateRule text.
    QCOMPARE(Steps::closingDateRefusal(opening, opening), QStringLiteral("The Closing Date must be greater than the Opening Date"));
    QCOMPARE(Steps::closingDateRefusal(opening, opening.addDays(-1)), QString::fromLatin1(Steps::ClosingDateRule));
    // One day later is enough to pass.
    QCOMPARE(Steps::closingDateRefusal(opening, opening.addDays(1)), QString());
}

void tst_EndOfMonthSteps::closeAsksToSave_data()
{
    QTest::addColumn<int>("page");
    // Zero days puts the end on the start, as the pickers leave it by default.
    QTest::addColumn<int>("days");   // next end after next start
    QTest::addColumn<bool>("processed");
    QTest::addColumn<bool>("save");
    // Saving is asked only on the last page with a later end and processed statements; each other
    // row drops one of the three.
    QTest::newRow("last page, later end, processed") << int(Steps::Step13) << 30 << true << true;
    QTest::newRow("pickers on their defaults") << int(Steps::Step13) << 0 << true << false;
    QTest::newRow("statements not processed") << int(Steps::Step13) << 30 << false << false;
    QTest::newRow("an earlier page") << int(Steps::Step12) << 30 << true << false;
}

void tst_EndOfMonthSteps::closeAsksToSave()
{
    QFETCH(int, page);
    QFETCH(int, days);
    QFETCH(bool, processed);
    QFETCH(bool, save);
    const QDate start(2024, 8, 1);
    QCOMPARE(Steps::asksToSave(page, start, start.addDays(days), processed), save);
}

void tst_EndOfMonthSteps::savingKeepsTheMonthsSheet()
{
    // The directory and everything written below it go away when the test returns.
    QTemporaryDir dir;
    // The trailing slash makes appDir a prefix for the misc paths below.
    const QString appDir = dir.path() + QLatin1Char('/');
    QVERIFY(QDir(appDir).mkpath(QStringLiteral("misc")));
    // A failed QVERIFY returns only from this lambda, so the test goes on and fails at a later
    // check.
    auto write = [](const QString& path, const QByteArray& data) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    };
    // The archive name carries the closing date as yyyy-MM-dd.
    const QString kept = appDir + QStringLiteral("misc/bankrec_2024-07-31.xlsx");
    write(appDir + QStringLiteral("misc/current.bkr"), "sheet");
    write(appDir + QStringLiteral("misc/current.xlsx"), "july");
    // A file already under the archive name must be overwritten, not kept.
    write(kept, "an earlier save");

    // An empty string means the save succeeded.
    QCOMPARE(Steps::archiveBankRec(appDir, QDate(2024, 7, 31)), QString());
    QFile copy(kept);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    // The archive holds the bytes of current.xlsx, not those of the earlier save.
    QCOMPARE(copy.readAll(), QByteArray("july"));
    // Archiving removes both working files.
    QVERIFY(!QFile::exists(appDir + QStringLiteral("misc/current.bkr")));
    QVERIFY(!QFile::exists(appDir + QStringLiteral("misc/current.xlsx")));

    // Without an export nothing is copied and saving still succeeds.
    QCOMPARE(Steps::archiveBankRec(appDir, QDate(2024, 8, 31)), QString());
    // With no current.xlsx left, the second save creates no archive.
    QVERIFY(!QFile::exists(appDir + QStringLiteral("misc/bankrec_2024-08-31.xlsx")));
}

QTEST_APPLESS_MAIN(tst_EndOfMonthSteps)
#include "tst_endofmonthsteps.moc"

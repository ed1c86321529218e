#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScriptedResponder.h"

#include "accounting/EndOfMonthForm.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/RadioGroup.h"
#include "shell/MonthEndGate.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>

// The wizard window on a small agency: its page moves and messages, and whole months run
// through the month-end gate, saved and cancelled.
class tst_EndOfMonthForm : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closingDateAndIndicators();
    void backResetsTheBankReconciliation();
    void closingEarlyAsksToCancel();
    void wholeMonthSavedThenSecondRunCancelled();
    void closingOnTheLastPageOpensTheChosenPeriod();
    void cancellingAfterTheBankFileWarnsNotToSendIt();

private:
    template <class W>
    W* child(const char* name)
    {
        W* widget = wizard->findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    int page() { return child<QStackedWidget>("EOMPageControl")->currentIndex(); }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    void next() { click("NextBtn"); }
    void tick(const char* name) { child<QCheckBox>(name)->setChecked(true); }
    bool done(int step) { return child<QLabel>(qPrintable(QStringLiteral("eom_image%1").arg(step)))->property("done").toBool(); }
    void runToBankFile(const QDate& last);
    void runUpToLock(const QDate& last);
    QStringList everyTable();

    std::unique_ptr<ConnectedDataModule> dm;
    std::unique_ptr<ScriptedResponder> responder;
    std::unique_ptr<TEndOfMonth> wizard;
};

void tst_EndOfMonthForm::init()
{
    dm = std::make_unique<ConnectedDataModule>();
    responder = std::make_unique<ScriptedResponder>();
    Database& db = dm->db();
    Fixture::setOpenPeriod(db, QDate(2024, 7, 1), QDate(2024, 7, 31));
    const qint64 olive = Fixture::insertOwner(db, {.bankfile = true, .postageandhandling = Money::fromCents(550)});
    const qint64 bruce = Fixture::insertOwner(db, {.firstname = QStringLiteral("Bruce"), .lastname = QStringLiteral("Bay")});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP1"), .ownerID = olive});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP2"), .ownerID = bruce});
    Fixture::insertTrans(db, {.date = QDate(2024, 7, 5), .gross = Money::fromDollars(400), .comm = Money::fromDollars(30),
                              .propertyID = QStringLiteral("PROP1"), .ownerID = olive});
    Fixture::insertTrans(db, {.date = QDate(2024, 7, 9), .ref = QStringLiteral("2"), .gross = Money::fromCents(12345),
                              .category = QStringLiteral("A"), .transtype = QStringLiteral("E"),
                              .paymenttype = QStringLiteral("-"), .propertyID = QStringLiteral("PROP1"), .ownerID = olive});
    Fixture::insertTrans(db, {.date = QDate(2024, 7, 20), .ref = QStringLiteral("3"), .gross = Money::fromDollars(250),
                              .propertyID = QStringLiteral("PROP2"), .ownerID = bruce});
    wizard = std::make_unique<TEndOfMonth>();
}

void tst_EndOfMonthForm::cleanup()
{
    wizard.reset();
    QVERIFY2(responder->unexpected.isEmpty(), qPrintable(responder->unexpected.join(QLatin1Char('\n'))));
    responder.reset();
    dm.reset();
}

void tst_EndOfMonthForm::closingDateAndIndicators()
{
    wizard->show();
    QCOMPARE(page(), 0);
    QCOMPARE(child<DatePicker>("OpeningDatePicker")->date(), QDate(2024, 7, 1));
    QCOMPARE(child<DatePicker>("ClosingDatePicker")->date(), QDate(2024, 7, 31));

    child<DatePicker>("ClosingDatePicker")->setDate(QDate(2024, 7, 1));
    next();
    QCOMPARE(page(), 0);
    QCOMPARE(responder->texts(), QStringList{"The Closing Date must be greater than the Opening Date"});

    // A day after the opening is enough, and the period now ends there.
    child<DatePicker>("ClosingDatePicker")->setDate(QDate(2024, 7, 2));
    next();
    QCOMPARE(page(), 1);
    QVERIFY(done(1));
    QVERIFY(!done(2));
    QCOMPARE(dm->scalar(QStringLiteral("SELECT end_of_month FROM options")).toString(), QStringLiteral("2024-07-02"));
    QCOMPARE(child<QLineEdit>("PHDetailsEdit")->text(), QStringLiteral("Postage & Handling for Jul 2024"));

    // Back from STEP 2 undoes the indicator; STEP 3 refuses to go back.
    click("BackBtn");
    QCOMPARE(page(), 0);
    QVERIFY(!done(1));
    next();
    child<DatePicker>("PHDatePicker")->setDate(QDate(2024, 7, 2));
    next();
    QCOMPARE(page(), 2);
    click("BackBtn");
    QCOMPARE(page(), 2);
    QCOMPARE(responder->texts().last(),
             QStringLiteral("You cannot move back to Postage and Handling.\n\nYou can cancel and start again\nby closing this "
                            "screen and selecting YES"));
    responder->answerQuestions({true});
    wizard->close();
}

void tst_EndOfMonthForm::backResetsTheBankReconciliation()
{
    wizard->show();
    next();
    child<DatePicker>("PHDatePicker")->setDate(QDate(2024, 7, 31));
    next();
    tick("PrintedTransCheckBox");
    next();
    next();   // STEP 4 unticked
    QCOMPARE(page(), 3);
    QCOMPARE(responder->texts().last(), QStringLiteral("You must check off the transactions to the bank statement (confirm by selecting the checkbox)"));
    tick("CheckOffTransCheckBox");
    next();
    QCOMPARE(page(), 4);

    wizard->SetBankRecBalance(Money());
    QCOMPARE(child<QLabel>("BankRecBalanceLabel")->text(), QStringLiteral("$0.00"));
    next();   // balanced: no question
    QCOMPARE(page(), 5);

    click("BackBtn");
    QCOMPARE(child<QLabel>("BankRecBalanceLabel")->text(), QStringLiteral("$ n/a"));
    responder->answerQuestions({false});
    next();
    QCOMPARE(page(), 4);
    QCOMPARE(responder->requests.last().text,
             QStringLiteral("The Bank Reconciliation is not balanced. (continue at your own risk).\n\nDo you wish to continue?"));

    // A cent out is not balanced either.
    wizard->SetBankRecBalance(Money::fromCents(-1));
    responder->answerQuestions({true});
    next();
    QCOMPARE(page(), 5);
    next();
    QCOMPARE(responder->texts().last(),
             QStringLiteral("You must produce the Reconciliation Statement before moving to the next step!"));
    responder->answerQuestions({true});
    wizard->close();
}

void tst_EndOfMonthForm::closingEarlyAsksToCancel()
{
    wizard->show();
    responder->answerQuestions({false});
    wizard->close();
    QVERIFY(wizard->isVisible());   // No keeps the wizard open
    responder->answerQuestions({true});
    wizard->close();
    QVERIFY(!wizard->isVisible());
    QVERIFY(!wizard->Saved);
    const QString cancel = QStringLiteral(
        "You have not completed the EOM. If you close now the EOM process will not be saved.\n"
        "Click 'Yes' to Cancel the End Of Month or 'No' to Continue");
    QCOMPARE(responder->texts(), (QStringList{cancel, cancel}));
}

void tst_EndOfMonthForm::runToBankFile(const QDate& last)
{
    wizard->show();
    next();
    child<DatePicker>("PHDatePicker")->setDate(last);
    next();
    tick("PrintedTransCheckBox");
    next();
    tick("CheckOffTransCheckBox");
    next();
    wizard->SetBankRecBalance(Money());
    next();
    click("Reconciliation1Btn");
    next();
    QCOMPARE(page(), 6);
    child<DatePicker>("OwnerPostingDate")->setDate(last);
    // Bruce, first by name, is paid 100 of what he holds; more than he holds is refused.
    QAbstractItemModel* grid = child<QTableView>("OwnerPaymentGrid")->model();
    const QModelIndex brucePost = grid->index(0, 5);
    const Money offered = brucePost.data(Qt::EditRole).value<Money>();
    grid->setData(brucePost, QVariant::fromValue(offered + Money::fromCents(1)));
    QCOMPARE(responder->texts().last(), QString::fromLatin1(OwnerPayments::PostRule));
    QCOMPARE(brucePost.data(Qt::EditRole).value<Money>(), offered);
    grid->setData(brucePost, QVariant::fromValue(Money::fromDollars(100)));
    click("PostOwnerBtn");
    next();
    click("Reconciliation2Btn");
    next();
    QCOMPARE(page(), 8);
    click("ContinueOwnerStatementsBtn");
    QCOMPARE(responder->texts().last(), QStringLiteral("'Process When' must be selected"));
    child<RadioGroup>("ProcessWhenRadioGroup")->setValue(QStringLiteral("On Completion"));
    click("ContinueOwnerStatementsBtn");   // moves on as Next does
    QCOMPARE(page(), 9);
    tick("PrintOwnerCheckBox");
    next();
    QCOMPARE(page(), 10);
}

void tst_EndOfMonthForm::runUpToLock(const QDate& last)
{
    runToBankFile(last);
    tick("ElectronicPaymentCheckBox");
    next();
    QCOMPARE(page(), 11);
    next();
    QCOMPARE(responder->texts().last(), QStringLiteral("You must process the owner statements!"));
    // What the statements window does when its run is accepted.
    wizard->StatementsProcessed = true;
    wizard->ProcessOwnerStatementsBtn->setEnabled(false);
    next();
    QCOMPARE(page(), 12);
}

QStringList tst_EndOfMonthForm::everyTable()
{
    QStringList dump;
    for (const QString& table : dm->rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                          "AND name NOT LIKE 'sqlite_%' ORDER BY name"))) {
        QStringList rows = dm->rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        rows.sort();
        dump << table << rows;
    }
    return dump;
}

void tst_EndOfMonthForm::wholeMonthSavedThenSecondRunCancelled()
{
    MonthEndGate gate(dm->dm);
    const QDateTime started(QDate(2024, 8, 1), QTime(9, 0));
    MonthEndGate::Result result = gate.run(QStringLiteral("me"), started, [this] {
        runUpToLock(QDate(2024, 7, 31));
        child<DatePicker>("NextEOMEndPicker")->setDate(QDate(2024, 8, 31));
        responder->answerQuestions({true});
        next();
        return wizard->Saved;
    });
    QCOMPARE(result.outcome, MonthEndGate::Outcome::Saved);
    QVERIFY(!wizard->isVisible());
    QCOMPARE(responder->texts().last(), QStringLiteral("Click 'Yes' to Save the End Of Month or 'No' Cancel."));

    // Olive: 400 - 30 - 123.45 - 5.50 postage, all paid out; Bruce: 250 less the 100 paid.
    QCOMPARE(dm->rows(QStringLiteral("SELECT ownerID, balance FROM eomownerbalance WHERE eomID = 1 ORDER BY ownerID")),
             (QStringList{"1|0", "2|1500000"}));
    QCOMPARE(dm->scalar(QStringLiteral("SELECT balance FROM eomlog WHERE eomID = 1")),
             dm->scalar(QStringLiteral("SELECT SUM(balance) FROM eomownerbalance WHERE eomID = 1")));
    QCOMPARE(dm->rows(QStringLiteral("SELECT ownerID, gross FROM trans WHERE category = 'P'")), QStringList{"1|55000"});
    QCOMPARE(dm->rows(QStringLiteral("SELECT ownerID, gross FROM trans WHERE transtype = 'OP' ORDER BY ownerID")),
             (QStringList{"1|2410500", "2|1000000"}));
    QCOMPARE(dm->scalar(QStringLiteral("SELECT COUNT(*) FROM trans WHERE eomID IS NULL")).toInt(), 0);
    QCOMPARE(dm->rows(QStringLiteral("SELECT start_of_month, end_of_month, isendof FROM options")),
             QStringList{"2024-08-01|2024-08-31|0"});

    // A second month run up to the lock and then left without saving changes nothing.
    Fixture::insertTrans(dm->db(), {.date = QDate(2024, 8, 5), .ref = QStringLiteral("4"), .gross = Money::fromDollars(400),
                                    .propertyID = QStringLiteral("PROP1"), .ownerID = 1});
    const QStringList before = everyTable();
    result = gate.run(QStringLiteral("me"), started.addDays(31), [this] {
        runUpToLock(QDate(2024, 8, 31));
        responder->answerQuestions({true});   // closed on the defaults: cancel
        wizard->close();
        return wizard->Saved;
    });
    QCOMPARE(result.outcome, MonthEndGate::Outcome::Cancelled);
    QCOMPARE(responder->texts().last(), QString::fromLatin1(EndOfMonthSteps::CancelQuestion));
    QCOMPARE(everyTable(), before);
}

void tst_EndOfMonthForm::closingOnTheLastPageOpensTheChosenPeriod()
{
    runUpToLock(QDate(2024, 7, 31));
    child<DatePicker>("NextEOMEndPicker")->setDate(QDate(2024, 8, 30));
    responder->answerQuestions({true});
    wizard->close();   // without pressing Next
    QVERIFY(wizard->Saved);
    QCOMPARE(dm->rows(QStringLiteral("SELECT start_of_month, end_of_month FROM options")),
             QStringList{"2024-08-01|2024-08-30"});
}

void tst_EndOfMonthForm::cancellingAfterTheBankFileWarnsNotToSendIt()
{
    dm->exec(QStringLiteral("UPDATE options SET trust_company = 'Harbour Realty', trust_bank = 'WBC', "
                            "trust_usernumber = '123456', trust_BSB = '032-000', trust_accountno = '123456', "
                            "trust_usertrace = 'Harbour Trust'"));
    runToBankFile(QDate(2024, 7, 31));
    responder->choosePaths({QString()});   // the copy is declined; the work file is written all the same
    click("CreateElectronicBankBtn");
    QVERIFY(QFile::exists(dm->dm.BankFilePath()));
    responder->answerQuestions({true});
    wizard->close();
    QVERIFY(!wizard->Saved);
    QCOMPARE(responder->texts().last(), QString::fromLatin1(EndOfMonthSteps::BankFileNotice));
}

QTEST_MAIN(tst_EndOfMonthForm)
#include "tst_endofmonthform.moc"

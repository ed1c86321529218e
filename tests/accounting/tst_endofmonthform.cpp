/*
 * Drives the end-of-month wizard window page by page on a small agency set up in init: an open
 * July period, trust account options, two owners with one property each, and three July ledger
 * rows. The helpers press named buttons, tick boxes, set date pickers and read each step's
 * indicator, while a ScriptedResponder answers the wizard's questions and records every message
 * for the checks. runToBankFile, runUpToLock and saveMonth build on one another into a full run,
 * and saveMonth wraps that run in MonthEndGate. The lease, receipt, refund, journal and expense
 * helpers write a month's business the way the other windows do, and checkClosedMonth then tests
 * what every saved month must satisfy.
 */
#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TableRows.h"

#include "accounting/EndOfMonthForm.h"
#include "accounting/RentReceipt.h"
#include "accounting/TrustLedger.h"
#include "platform/db/Query.h"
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
    void everyPageFitsTheWindow();
    void backResetsTheBankReconciliation();
    void closingEarlyAsksToCancel();
    void twoMonthsSavedThenAThirdCancelled();
    void closingOnTheLastPageOpensTheChosenPeriod();
    void cancellingAfterTheBankFileWarnsNotToSendIt();

private:
    template <class W>
    W* child(const char* name)
    {
        // Looks up a control by object name among the wizard's children. A missing name stops the
        // whole run with qFatal instead of letting a test dereference null.
        W* widget = wizard->findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    int page() { return child<QStackedWidget>("EOMPageControl")->currentIndex(); }
    void click(const char* name) { child<QPushButton>(name)->click(); }
    void next() { click("NextBtn"); }
    void tick(const char* name) { child<QCheckBox>(name)->setChecked(true); }
    // Each step's image label carries a boolean "done" property; step 1 reads eom_image1.
    bool done(int step) { return child<QLabel>(qPrintable(QStringLiteral("eom_image%1").arg(step)))->property("done").toBool(); }
    void runToBankFile(const QDate& last);
    void runUpToLock(const QDate& last, const QString& bankFolder = QString());
    void saveMonth(const QDate& last, const QDate& nextEnd, const QString& bankFolder);
    void checkClosedMonth(qint64 eomID, const QString& abaFile);

    // The month's business as the receipting and journal windows write it.
    struct LeaseOf {
        qint64 leaseID = 0;
        QString propertyID;
        qint64 ownerID = 0;
    };
    LeaseOf lease(const QString& propertyID, Money weekly);
    void receiptRent(const LeaseOf& lease, int periods, const QDate& paid, Money ats = Money());
    void refund(const LeaseOf& lease, const QDate& date, const QString& ref, Money amount, TrustLedger::Fees fees);
    void journal(const LeaseOf& from, const LeaseOf& to, const QDate& date, const QString& ref, Money amount);
    void expense(const LeaseOf& lease, const QDate& date, const QString& category, Money gross);

    std::unique_ptr<ConnectedDataModule> dm;
    std::unique_ptr<ScriptedResponder> responder;
    std::unique_ptr<TEndOfMonth> wizard;
};

void tst_EndOfMonthForm::init()
{
    dm = std::make_unique<ConnectedDataModule>();
    responder = std::make_unique<ScriptedResponder>();
    Database& db = dm->db();
    // The open period is all of July 2024, which the wizard shows as its opening and closing
    // dates.
    Fixture::setOpenPeriod(db, QDate(2024, 7, 1), QDate(2024, 7, 31));
    dm->exec(QStringLiteral("UPDATE options SET trust_company = 'Harbour Realty', trust_bank = 'WBC', "
                            "trust_usernumber = '123456', trust_BSB = '032-000', trust_accountno = '123456', "
                            "trust_usertrace = 'Harbour Trust'"));
    // Olive is on the bank file, with 5.50 postage and handling and 8 % commission; Bruce has
    // neither.
    const qint64 olive = Fixture::insertOwner(db, {.bankfile = true, .postageandhandling = Money::fromCents(550),
                                                   .commission = Money::fromDollars(8)});
    const qint64 bruce = Fixture::insertOwner(db, {.firstname = QStringLiteral("Bruce"), .lastname = QStringLiteral("Bay")});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP1"), .ownerID = olive});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP2"), .ownerID = bruce});
    // Olive's 400 receipt, with 30 commission, leaves her 370.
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
    // Every request the script did not expect fails the test and is listed one per line; the check
    // runs only after the wizard has been destroyed.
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

    // A closing date equal to the opening date is refused, and the wizard stays on the first page.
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
    // Leaving the first page writes the new closing date to the options at once, and the postage
    // details are named after its month.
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
    // Closing mid-run asks whether to cancel; Yes is scripted so that the close goes through.
    responder->answerQuestions({true});
    wizard->close();
}

void tst_EndOfMonthForm::everyPageFitsTheWindow()
{
    wizard->show();
    auto* pages = child<QStackedWidget>("EOMPageControl");
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        // heightForWidth returns -1 for a page without a height-for-width layout, so qMax falls
        // back to the minimum size hint.
        const int needed = qMax(page->minimumSizeHint().height(), page->heightForWidth(pages->width()));
        // The failure message names the page by its window title and gives the height it needs.
        QVERIFY2(needed <= pages->height(), qPrintable(QStringLiteral("%1 needs %2").arg(page->windowTitle()).arg(needed)));
    }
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

    // The balance is set directly on the wizard. Zero shows as $0.00, and Next then moves on
    // without a question.
    wizard->SetBankRecBalance(Money());
    QCOMPARE(child<QLabel>("BankRecBalanceLabel")->text(), QStringLiteral("$0.00"));
    next();   // balanced: no question
    QCOMPARE(page(), 5);

    click("BackBtn");
    // Going back from page 5 resets the balance to "$ n/a", so page 4 treats it as unbalanced and
    // asks; No keeps the wizard on page 4.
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
    // Page 5 refuses Next until the first reconciliation statement has been produced, which this
    // test never does.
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
    // Saved stays false when the wizard is closed by cancelling.
    QVERIFY(!wizard->Saved);
    const QString cancel = QStringLiteral(
        "You have not completed the EOM. If you close now the EOM process will not be saved.\n"
        "Click 'Yes' to Cancel the End Of Month or 'No' to Continue");
    // Both close attempts asked the same question.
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
    // A zero balance lets page 4 pass without the unbalanced question.
    wizard->SetBankRecBalance(Money());
    next();
    // Producing the first reconciliation statement is what page 5 requires before Next.
    click("Reconciliation1Btn");
    next();
    QCOMPARE(page(), 6);
    child<DatePicker>("OwnerPostingDate")->setDate(last);
    // Bruce, first by name, is paid 100 of what he holds; more than he holds is refused.
    QAbstractItemModel* grid = child<QTableView>("OwnerPaymentGrid")->model();
    // Row 0 is Bruce and column 5 his payment; the amount first offered is the most the grid
    // accepts.
    const QModelIndex brucePost = grid->index(0, 5);
    const Money offered = brucePost.data(Qt::EditRole).value<Money>();
    // One cent above the offer is refused with the post rule message, and the cell keeps the
    // offered amount.
    grid->setData(brucePost, QVariant::fromValue(offered + Money::fromCents(1)));
    QCOMPARE(responder->texts().last(), QString::fromLatin1(OwnerPayments::PostRule));
    QCOMPARE(brucePost.data(Qt::EditRole).value<Money>(), offered);
    grid->setData(brucePost, QVariant::fromValue(Money::fromDollars(100)));
    // Posts the owner payments, including the 100 to Bruce, before moving on.
    click("PostOwnerBtn");
    next();
    click("Reconciliation2Btn");
    next();
    QCOMPARE(page(), 8);
    click("ContinueOwnerStatementsBtn");
    QCOMPARE(responder->texts().last(), QStringLiteral("'Process When' must be selected"));
    // With "On Completion" chosen, the continue button moves to page 9 as Next would.
    child<RadioGroup>("ProcessWhenRadioGroup")->setValue(QStringLiteral("On Completion"));
    click("ContinueOwnerStatementsBtn");   // moves on as Next does
    QCOMPARE(page(), 9);
    tick("PrintOwnerCheckBox");
    next();
    QCOMPARE(page(), 10);
}

void tst_EndOfMonthForm::runUpToLock(const QDate& last, const QString& bankFolder)
{
    runToBankFile(last);
    // With an empty bankFolder no bank file is created, and the run goes straight to ticking the
    // electronic payment box.
    if (!bankFolder.isEmpty()) {
        child<DatePicker>("ElectronicProcessPicker")->setDate(last);
        // The folder prompt is scripted to return bankFolder for the copy of the bank file.
        responder->choosePaths({bankFolder});
        click("CreateElectronicBankBtn");
    }
    tick("ElectronicPaymentCheckBox");
    next();
    QCOMPARE(page(), 11);
    // Page 11 refuses Next until the owner statements have been processed.
    next();
    QCOMPARE(responder->texts().last(), QStringLiteral("You must process the owner statements!"));
    // What the statements window does when its run is accepted.
    wizard->StatementsProcessed = true;
    wizard->ProcessOwnerStatementsBtn->setEnabled(false);
    next();
    QCOMPARE(page(), 12);
}

void tst_EndOfMonthForm::saveMonth(const QDate& last, const QDate& nextEnd, const QString& bankFolder)
{
    MonthEndGate gate(dm->dm);
    // The gate runs the wizard as user "me" at 9:00 on the day after the month ends, and the
    // lambda hands back wizard->Saved.
    const MonthEndGate::Result result = gate.run(QStringLiteral("me"), QDateTime(last.addDays(1), QTime(9, 0)), [&] {
        runUpToLock(last, bankFolder);
        child<DatePicker>("NextEOMEndPicker")->setDate(nextEnd);
        // Yes answers the save question that Next raises on the last page, after which the wizard
        // is expected to be hidden.
        responder->answerQuestions({true});
        next();
        return wizard->Saved;
    });
    QCOMPARE(result.outcome, MonthEndGate::Outcome::Saved);
    QVERIFY(!wizard->isVisible());
    QCOMPARE(responder->texts().last(), QStringLiteral("Click 'Yes' to Save the End Of Month or 'No' Cancel."));
}

// Money in failure messages.
char* toString(const Money& value)
{
    // QCOMPARE picks up this overload for Money and prints the value to four decimal places when a
    // comparison fails.
    return QTest::toString(value.toString4());
}

namespace {

// Counts rows dated inside the month's eomlog range that still have no month; after a save this
// must be zero.
constexpr const char* OpenRowsOfMonth = R"(
SELECT COUNT(*)
FROM trans
JOIN eomlog ON trans."date" >= eomlog."start" AND trans."date" <= eomlog."end"
WHERE eomlog.eomID = ?
  AND trans.eomID IS NULL
)";

// Returns one row per owner and property in the month's archived reconciliation, in the order they
// were stored.
constexpr const char* ArchivedStatement = R"(
SELECT ownerID, propertyID, ownersopeningbalance, chqamount
FROM trustreconciliation
WHERE eomID = ?
ORDER BY monthlyID
)";

// What the month took in and paid out, as the reconciliation statement counts it.
constexpr const char* StatementMovement = R"(
SELECT SUM(grossrent)
       - SUM(comm + managementfees + userdefinedfees + exp1 + exp2 + exp3 + exp4 + exp5 + exp6
             + paymade + pandh + ownerpayment),
       SUM(ownersopeningbalance)
FROM trustreconciliation
WHERE eomID = ?
)";

// Sums the owner payments (type OP) locked into the month, for owners on the bank file only, so
// Bruce's payment is left out.
constexpr const char* BankPaidOwnerPayments = R"(
SELECT SUM(trans.gross)
FROM trans
JOIN owner ON owner.ownerID = trans.ownerID
WHERE trans.transtype = 'OP'
  AND trans.eomID = ?
  AND owner.bankfile = 1
)";

// Runs one of the queries above with the month's eomID bound and returns the given column of the
// first row, or zero Money when no row comes back.
Money moneyOf(ConnectedDataModule& dm, const char* sql, qint64 eomID, int column = 0)
{
    Query q(dm.db().connection(), QString::fromLatin1(sql));
    q.bind(QVariant(eomID));
    return q.execFirst() ? q.money(column) : Money();
}

Money closingBalance(ConnectedDataModule& dm, qint64 eomID)
{
    // Reads the closing trust balance stored in eomlog for that month.
    return Money::fromDb(dm.scalar(QStringLiteral("SELECT balance FROM eomlog WHERE eomID = %1").arg(eomID)));
}

} // namespace

// What must hold of every month the wizard saved, read back after the commit.
void tst_EndOfMonthForm::checkClosedMonth(qint64 eomID, const QString& abaFile)
{
    // The trust account's balance is what the stored owner balances add up to, and what the
    // locked rows themselves come to by the balance rule.
    const Money closing = closingBalance(*dm, eomID);
    QCOMPARE(Money::fromDb(dm->scalar(QStringLiteral("SELECT SUM(balance) FROM eomownerbalance WHERE eomID = %1").arg(eomID))),
             closing);
    Money locked;
    for (const QString& owner : dm->rows(QStringLiteral("SELECT ownerID FROM owner")))
        locked += dm->dm.GetOwnerBalance(owner.toLongLong());
    QCOMPARE(locked, closing);

    Query open(dm->db().connection(), QString::fromLatin1(OpenRowsOfMonth));
    open.bind(QVariant(eomID)).execFirst();
    // Every row dated inside the month is now locked to it.
    QCOMPARE(open.integer(0), qint64(0));

    // Each owner and property: what it held before, and what the month did after the payments,
    // is what its locked rows now hold.
    Query statement(dm->db().connection(), QString::fromLatin1(ArchivedStatement));
    statement.bind(QVariant(eomID)).exec();
    int groups = 0;
    while (statement.next()) {
        ++groups;
        const QString property = statement.text(1);
        // Column 2 is the opening balance and column 3 the cheque amount; their sum is compared
        // with the balance of that owner and property alone.
        QCOMPARE(statement.money(2) + statement.money(3), dm->dm.GetOwnerPropertyBalance(statement.integer(0), property));
    }
    // An empty statement would pass the loop, so at least one group must exist.
    QVERIFY(groups > 0);

    // One total for the bank payments: the bank file table, the owners' payments and the file.
    const Money bankfile = Money::fromDb(dm->scalar(QStringLiteral("SELECT SUM(credamount) FROM bankfile")));
    QCOMPARE(moneyOf(*dm, BankPaidOwnerPayments, eomID), bankfile);
    QFile file(abaFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(abaFile));
    // The file ends with a newline, so the split leaves an empty last part, and the total record
    // is the one before it.
    const QList<QByteArray> records = file.readAll().split('\n');
    QCOMPARE(records.last(), QByteArray());
    const QByteArray total = records[records.size() - 2];
    QVERIFY(total.startsWith("7999-999"));
    // The fields hold cents while Money counts ten-thousandths: in July, 1143.95 is 114395 cents,
    // and 114395 times 100 gives 11439500.
    QCOMPARE(total.mid(30, 10).toLongLong() * 100, bankfile.count());   // credit total, in cents
    QCOMPARE(total.mid(40, 10).toLongLong() * 100, bankfile.count());   // debit total
    QCOMPARE(total.mid(74, 6).toInt(), dm->scalar(QStringLiteral("SELECT COUNT(*) FROM bankfile")).toInt() + 1);
}

tst_EndOfMonthForm::LeaseOf tst_EndOfMonthForm::lease(const QString& propertyID, Money weekly)
{
    LeaseOf l{Fixture::insertLease(dm->db(), {.propertyID = propertyID, .payamount = weekly}), propertyID, 0};
    // The fixture fills in the lease's owner; it is read back so that the ledger rows carry the
    // same ID.
    l.ownerID = dm->scalar(QStringLiteral("SELECT ownerID FROM lease WHERE leaseID = %1").arg(l.leaseID)).toLongLong();
    // The rent schedule starts on 1 July at the weekly amount, giving receiptRent unpaid periods
    // to take.
    Fixture::insertRentSchedule(dm->db(), l.leaseID, QDate(2024, 7, 1), 10, 7, weekly);
    return l;
}

void tst_EndOfMonthForm::receiptRent(const LeaseOf& l, int periods, const QDate& paid, Money ats)
{
    RentReceipt receipt(dm->dm, l.leaseID);
    QVERIFY(receipt.loadLease());
    // The receipt's rent comes from the loaded periods: Olive's two periods at 400 make the 800
    // receipt of 10 July.
    receipt.loadUnpaid(periods);
    RentReceipt::Entry entry;
    entry.datePaid = paid;
    entry.details = receipt.rentDetails();
    entry.paymentType = QStringLiteral("EFTPOS");
    // The ATS line is included only for a non-zero amount, such as Cara's 25 on 12 July.
    entry.includeATS = !ats.isZero();
    entry.atsDetails = QStringLiteral("Lawn mowing");
    entry.atsPaymentType = QStringLiteral("Cash");
    entry.atsAmount = ats;
    responder->answerQuestions({true});
    // The preview callback does nothing, so the save needs no report.
    Receipting receipting(dm->dm, [](const QString&) {});
    // A failed save fails here but only returns from this helper, which is why the test checks
    // currentTestFailed after its setup.
    QCOMPARE(receipting.run(receipt.operation(entry)), Receipting::Outcome::Saved);
}

// A refund, with the fees answered YES given back at the owner's rates.
void tst_EndOfMonthForm::refund(const LeaseOf& l, const QDate& date, const QString& ref, Money amount,
                                TrustLedger::Fees fees)
{
    TrustLedger ledger(dm->dm);
    TransRow row{.date = date, .ref = ref, .detail = QStringLiteral("Refund of overpaid rent"), .gross = amount,
                 .transtype = QStringLiteral("RR"), .leaseID = l.leaseID, .propertyID = l.propertyID,
                 .ownerID = l.ownerID};
    // chargeFees must run before insert so that the fees answered true are written on the refund
    // row; Olive's 100 refund with commission carries 8.
    ledger.chargeFees(row, fees);
    ledger.insert(row);
}

void tst_EndOfMonthForm::journal(const LeaseOf& from, const LeaseOf& to, const QDate& date, const QString& ref,
                                 Money amount)
{
    TrustLedger ledger(dm->dm);
    // The same amount and reference go out of one lease as JC and into the other as JD.
    for (const auto& [side, type] : {std::pair{from, "JC"}, std::pair{to, "JD"}})
        ledger.insert({.date = date, .ref = ref, .detail = QStringLiteral("Journal"), .gross = amount,
                       .transtype = QString::fromLatin1(type), .leaseID = side.leaseID, .propertyID = side.propertyID,
                       .ownerID = side.ownerID});
}

// An expense posted for the property's owner, its GST split as the category says.
void tst_EndOfMonthForm::expense(const LeaseOf& l, const QDate& date, const QString& category, Money gross)
{
    // WorkOutTax leaves its result in TaxAmount, which the insert then reads, so the two calls
    // must stay in this order.
    dm->dm.WorkOutTax(dm->dm.ExpenseCatGST(category), gross);
    // The reference is INV followed by the month and day, so 25 July gives INV0725.
    TrustLedger(dm->dm).insert({.date = date, .ref = QStringLiteral("INV") + date.toString(QStringLiteral("MMdd")),
                                .detail = QStringLiteral("Expense"), .gross = gross, .tax = dm->dm.TaxAmount,
                                .category = category, .transtype = QStringLiteral("E"), .propertyID = l.propertyID,
                                .ownerID = l.ownerID});
}

// Two months of a small agency closed one after the other through the gate and the wizard: each
// month's ledger, balances, payments and bank file agree, the second month starts where the
// first ended, and a third run left without saving changes nothing.
void tst_EndOfMonthForm::twoMonthsSavedThenAThirdCancelled()
{
    Database& db = dm->db();
    // Receipts in this test start at number 100.
    dm->exec(QStringLiteral("UPDATE options SET nextreceipt = 100"));
    const qint64 caraID = Fixture::insertOwner(
        db, {.firstname = QStringLiteral("Cara"), .lastname = QStringLiteral("Cove"), .BSB = QStringLiteral("062-000"),
             .accountnum = QStringLiteral("87654321"), .accname = QStringLiteral("C Cove"), .bankfile = true,
             .postageandhandling = Money::fromCents(330), .commission = *Money::parse(u"8.8"),
             .managementfees = Money::fromDollars(2)});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP3"), .ownerID = caraID});
    const qint64 doraID = Fixture::insertOwner(db, {.firstname = QStringLiteral("Dora"), .lastname = QStringLiteral("Dune")});
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP4"), .ownerID = doraID});
    const LeaseOf oliveLease = lease(QStringLiteral("PROP1"), Money::fromDollars(400));
    const LeaseOf bruceLease = lease(QStringLiteral("PROP2"), Money::fromDollars(300));
    const LeaseOf caraLease = lease(QStringLiteral("PROP3"), Money::fromDollars(350));
    const LeaseOf doraLease = lease(QStringLiteral("PROP4"), Money::fromDollars(150));

    // July, besides the rows of init(); one receipt is dated in August and stays open.
    receiptRent(oliveLease, 2, QDate(2024, 7, 10));
    receiptRent(caraLease, 1, QDate(2024, 7, 12), Money::fromDollars(25));
    receiptRent(bruceLease, 1, QDate(2024, 7, 15));
    receiptRent(oliveLease, 1, QDate(2024, 8, 2));
    refund(oliveLease, QDate(2024, 7, 18), QStringLiteral("RF1"), Money::fromDollars(100), {.commission = true});
    journal(bruceLease, caraLease, QDate(2024, 7, 22), QStringLiteral("J1"), Money::fromDollars(60));
    expense(caraLease, QDate(2024, 7, 25), QStringLiteral("D"), Money::fromDollars(110));
    expense(doraLease, QDate(2024, 7, 29), QStringLiteral("A"), Money::fromDollars(150));   // Dora owes it
    // Voided on 27 July, the day after its own date.
    Fixture::insertTrans(db, {.date = QDate(2024, 7, 26), .ref = QStringLiteral("V1"), .gross = Money::fromDollars(99),
                              .category = QStringLiteral("B"), .transtype = QStringLiteral("E"),
                              .paymenttype = QStringLiteral("-"), .propertyID = QStringLiteral("PROP2"),
                              .ownerID = bruceLease.ownerID, .voidID = QDateTime(QDate(2024, 7, 27), QTime(10, 0))});
    // A check that failed inside a helper only returned from that helper, so the test stops before
    // closing a month on half-written data.
    if (QTest::currentTestFailed())
        return;

    const QString bank = dm->folder();
    const QString abaFile = bank + QStringLiteral("/WBC.aba");
    // The copy of the bank file goes to the data module's folder, where checkClosedMonth reads
    // WBC.aba.
    saveMonth(QDate(2024, 7, 31), QDate(2024, 8, 31), bank);
    checkClosedMonth(1, abaFile);
    // Olive: 370 + 736 (800 less 8 %) - 123.45 - 92 (refund less its 8) - 5.50 postage, all paid;
    // Bruce: 250 + 300 - 60 journalled, less the 100 paid; Cara: 312.20 (350 less 8.8 % and 2 %)
    // + 60 - 110 - 3.30, all paid; Dora owes the 150 of her repairs. The "A" row and the voided
    // one count nowhere.
    QCOMPARE(dm->rows(QStringLiteral("SELECT ownerID, balance FROM eomownerbalance WHERE eomID = 1 ORDER BY ownerID")),
             (QStringList{"1|0", "2|3900000", "3|0", "4|-1500000"}));
    QCOMPARE(dm->rows(QStringLiteral("SELECT ownerID, gross FROM trans WHERE category = 'P' ORDER BY ownerID")),
             (QStringList{"1|55000", "3|33000"}));
    // Olive's 885.05 and Cara's 258.90 make up the 1143.95 paid through the bank file; Bruce's 100
    // is not in it.
    QCOMPARE(Money::fromDb(dm->scalar(QStringLiteral("SELECT SUM(credamount) FROM bankfile"))), *Money::parse(u"1143.95"));
    QCOMPARE(dm->rows(QStringLiteral("SELECT \"date\" FROM trans WHERE eomID IS NULL")), QStringList{"2024-08-02"});
    // The options now hold August as the open period, ending on the chosen 31st, with isendof back
    // at 0.
    QCOMPARE(dm->rows(QStringLiteral("SELECT start_of_month, end_of_month, isendof FROM options")),
             QStringList{"2024-08-01|2024-08-31|0"});

    // August opens on July's closing balance. Dora's debt is cleared by rent received after
    // August, before its month end is run: on August 31 she still owes it.
    dm->dm.GetOpeningEOMBalance();
    QCOMPARE(dm->dm.OpeningEOMBalance, closingBalance(*dm, 1));
    receiptRent(bruceLease, 1, QDate(2024, 8, 8));
    receiptRent(caraLease, 2, QDate(2024, 8, 9));
    expense(oliveLease, QDate(2024, 8, 12), QStringLiteral("B"), Money::fromDollars(80));
    journal(caraLease, bruceLease, QDate(2024, 8, 20), QStringLiteral("J2"), *Money::parse(u"45.5"));
    refund(caraLease, QDate(2024, 8, 21), QStringLiteral("RF2"), Money::fromDollars(50),
           {.commission = true, .management = true});
    receiptRent(doraLease, 1, QDate(2024, 9, 2));
    if (QTest::currentTestFailed())
        return;

    saveMonth(QDate(2024, 8, 31), QDate(2024, 9, 30), bank);
    checkClosedMonth(2, abaFile);
    // Column 1 of StatementMovement is the sum of the opening balances.
    QCOMPARE(moneyOf(*dm, StatementMovement, 2, 1), closingBalance(*dm, 1));   // August's statement opens on July's close
    // August's closing balance is July's closing plus the month's takings less its outgoings.
    QCOMPARE(closingBalance(*dm, 2), closingBalance(*dm, 1) + moneyOf(*dm, StatementMovement, 2));
    QCOMPARE(closingBalance(*dm, 2), *Money::parse(u"485.5"));

    // A third month run up to the lock and then left without saving changes nothing.
    const QMap<QString, QList<QVariantList>> before = allTableRows(db);
    const MonthEndGate::Result result =
        MonthEndGate(dm->dm).run(QStringLiteral("me"), QDateTime(QDate(2024, 10, 1), QTime(9, 0)), [this] {
            runUpToLock(QDate(2024, 9, 30));
            responder->answerQuestions({true});   // closed on the defaults: cancel
            wizard->close();
            return wizard->Saved;
        });
    // The gate reports Cancelled, and every table, options included, is exactly as it was before
    // the run.
    QCOMPARE(result.outcome, MonthEndGate::Outcome::Cancelled);
    QCOMPARE(responder->texts().last(), QString::fromLatin1(EndOfMonthSteps::CancelQuestion));
    QCOMPARE(allTableRows(db), before);
}

void tst_EndOfMonthForm::closingOnTheLastPageOpensTheChosenPeriod()
{
    runUpToLock(QDate(2024, 7, 31));
    child<DatePicker>("NextEOMEndPicker")->setDate(QDate(2024, 8, 30));
    responder->answerQuestions({true});
    wizard->close();   // without pressing Next
    // On the last page, with the next end date changed, Yes to the close saves the month and opens
    // the period from 1 August to the chosen 30 August.
    QVERIFY(wizard->Saved);
    QCOMPARE(dm->rows(QStringLiteral("SELECT start_of_month, end_of_month FROM options")),
             QStringList{"2024-08-01|2024-08-30"});
}

void tst_EndOfMonthForm::cancellingAfterTheBankFileWarnsNotToSendIt()
{
    runToBankFile(QDate(2024, 7, 31));
    responder->choosePaths({QString()});   // the copy is declined; the work file is written all the same
    click("CreateElectronicBankBtn");
    // The work file exists at BankFilePath even though no copy was made.
    QVERIFY(QFile::exists(dm->dm.BankFilePath()));
    responder->answerQuestions({true});
    wizard->close();
    QVERIFY(!wizard->Saved);
    // Cancelling after that ends with the notice not to send the bank file.
    QCOMPARE(responder->texts().last(), QString::fromLatin1(EndOfMonthSteps::BankFileNotice));
}

QTEST_MAIN(tst_EndOfMonthForm)
#include "tst_endofmonthform.moc"

/*
 * Drives Receipting::run against a fresh database in each test. A ScriptedResponder stands in for
 * every dialog, and a preview callback records each receipt number it is handed. Each test builds
 * the same operation, with one income row and a one-line receipt, then changes one hook (check,
 * recheck, beforeReceipt, receipt, afterReceipt) or plants SQL first. It then compares the
 * outcome, the dialogs raised, the numbers previewed and a snapshot of every table. Together the
 * tests require that checks run before any write, that every later step runs inside one
 * transaction still open when the question is asked, and that only a Yes commits it.
 */
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"
#include "support/TableRows.h"

#include "accounting/ReceiptRefused.h"
#include "accounting/Receipting.h"
#include "accounting/TrustLedger.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QTest>

#include <memory>

// The receipting procedure shared by every receipting window: what a Yes keeps, and that a
// No, a refusal or a failure at any step leaves the database exactly as it was.
class tst_Receipting : public QObject {
    Q_OBJECT
private slots:
    // Each test gets its own database and responder. The agency fields set here are what the saved
    // receipt's company, agent and address columns are checked against. nextreceipt 41 makes the
    // first issued ref "41", and the options phone becomes the receipt's agentphone.
    void init();
    // Fails the test if any dialog was raised that the test did not script, so a stray question or
    // warning cannot pass unnoticed.
    void cleanup();
    void yesKeepsRowsReceiptAndNextNumber();
    void noLeavesEverythingAndTheNumberIsTakenAgain();
    void failedChecksWriteNothing();
    void refusalInsideTheTransactionRollsBack_data();
    void refusalInsideTheTransactionRollsBack();
    void failureAtEachStepRollsBack_data();
    void failureAtEachStepRollsBack();
    void operationWithoutReceiptTakesNoNumber();

private:
    // Builds a fresh Operation on each call, so a test can replace its hooks without affecting
    // another run.
    Receipting::Operation operation();
    // Reads the number the next receipt will take from the options table; it moves from 41 to 42
    // only when a receipt is saved and committed.
    qint64 nextReceipt() { return m_data->scalar(QStringLiteral("SELECT nextreceipt FROM options")).toLongLong(); }

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_responder;
    // Every ref handed to the preview callback, in call order; it stays empty when no preview ran.
    QStringList m_previewed;
    // Owner id inserted in init and put on the income row by writeRows.
    qint64 m_owner = 0;
};

namespace {

// Both texts are matched exactly: Heading starts every refusal or failure warning, followed by one
// "\n - " line per reason, and Question is the text a successful run asks.
const QString Heading = QStringLiteral("The Thing cannot be received because:\n");
const QString Question = QStringLiteral("Click YES to Save this Thing OR click NO to Cancel.");

Money m(const char* text)
{
    // Dereferences the parse result without a check, so callers pass only text that parses.
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

void tst_Receipting::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_responder = std::make_unique<ScriptedResponder>();
    m_previewed.clear();
    TDM& dm = m_data->dm;
    dm.AgencyCompany = QStringLiteral("Harbour Rentals Pty Ltd");
    dm.AgencyNames = QStringLiteral("Pat and Sam Agent");
    dm.AgencySite = QStringLiteral("Harbour Rentals");
    dm.AgencyStreet = QStringLiteral("2 Quay Street");
    dm.AgencySuburb = QStringLiteral("Brisbane City");
    dm.AgencyCity = QStringLiteral("Brisbane");
    dm.AgencyState = QStringLiteral("QLD");
    dm.AgencyPostcode = QStringLiteral("4000");
    dm.AgencyABN = QStringLiteral("12 345 678 901");
    m_data->exec(QStringLiteral("UPDATE options SET nextreceipt = 41, phone = '07 3111 2222'"));
    m_owner = Fixture::insertOwner(m_data->db());
}

void tst_Receipting::cleanup()
{
    QCOMPARE(m_responder->unexpected, QStringList());
    m_responder.reset();
    m_data.reset();
}

// One income row and a one-line receipt.
Receipting::Operation tst_Receipting::operation()
{
    Receipting::Operation op;
    op.heading = Heading;
    op.question = Question;
    // Receives the receipt number being issued and stores it as the row's ref, so the row and the
    // receipt share one number.
    op.writeRows = [this](const QString& ref) {
        TransRow row;
        row.date = QDate(2024, 7, 15);
        row.ref = ref;
        row.detail = QStringLiteral("Bond");
        // 500 dollars; it reads back from trans as 5000000, four decimal places held as an
        // integer.
        row.gross = m("500");
        row.transtype = QStringLiteral("B");
        row.paymenttype = QStringLiteral("Cheque");
        row.propertyID = QStringLiteral("PROP1");
        row.ownerID = m_owner;
        TrustLedger(m_data->dm).insert(row);
    };
    // Ignores the ref it is given; the receipt's ref column still reads back as 41, so Receipting
    // fills it.
    op.receipt = [](const QString&) {
        ReceiptRow r;
        r.date = QDate(2024, 7, 15);
        r.lessors = QStringLiteral("Olive Owner");
        r.tenants = QStringLiteral("Tess Tenant");
        r.property = QStringLiteral("10 River Road, New Farm");
        // Only the first of seven line slots is set; the Yes test checks that slots 2 to 7 stay
        // null.
        r.lines[0] = ReceiptLine{QStringLiteral("Bond"), m("500"), QStringLiteral("Cheque")};
        r.comments = QStringLiteral("Thank you");
        r.receipttype = QStringLiteral("Bond");
        return r;
    };
    return op;
}

void tst_Receipting::yesKeepsRowsReceiptAndNextNumber()
{
    // One Yes is queued; any further dialog would show up in unexpected and fail cleanup.
    m_responder->answerQuestions({true});
    Receipting receipting(m_data->dm, [this](const QString& ref) {
        // The preview reads the receipt inside the open transaction.
        QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM receipt WHERE ref = '41'")).toInt(), 1);
        m_previewed << ref;
    });
    QCOMPARE(receipting.run(operation()), Receipting::Outcome::Saved);

    QCOMPARE(m_previewed, QStringList{QStringLiteral("41")});
    QCOMPARE(m_responder->texts(), QStringList{Question});
    QCOMPARE(receipting.lastRef(), QStringLiteral("41"));
    // 42 shows the counter was advanced and committed together with the rows.
    QCOMPARE(nextReceipt(), 42);
    QVERIFY(!m_data->db().InTransaction());
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT ref || ' ' || transtype || ' ' || gross FROM trans")).toString(),
             QStringLiteral("41 B 5000000"));

    // The COALESCE column is 1 only if every detail, amount and payment type in slots 2 to 7 is
    // null, and the last column is 1 only if void is null.
    Query q(m_data->db().connection(), QStringLiteral(R"(
SELECT ref, "date", lessors, tenants, property, details1, amount1, paymenttype1,
       company, agentnames, agent, agentaddress, agentABN, agentphone, comments, receipttype,
       COALESCE(details2, details3, details4, details5, details6, details7,
                amount2, amount3, amount4, amount5, amount6, amount7,
                paymenttype2, paymenttype3, paymenttype4, paymenttype5, paymenttype6, paymenttype7) IS NULL,
       void IS NULL
FROM receipt
)"));
    QVERIFY(q.execFirst());
    // The agent address is expected as street, suburb, state and postcode joined; the city value
    // does not appear in it.
    const QVariantList expected = {
        QStringLiteral("41"), QStringLiteral("2024-07-15"), QStringLiteral("Olive Owner"), QStringLiteral("Tess Tenant"),
        QStringLiteral("10 River Road, New Farm"), QStringLiteral("Bond"), qlonglong(5000000), QStringLiteral("Cheque"),
        QStringLiteral("Harbour Rentals Pty Ltd"), QStringLiteral("Pat and Sam Agent"), QStringLiteral("Harbour Rentals"),
        QStringLiteral("2 Quay Street, Brisbane City, QLD 4000"), QStringLiteral("12 345 678 901"),
        QStringLiteral("07 3111 2222"), QStringLiteral("Thank you"), QStringLiteral("Bond"), qlonglong(1), qlonglong(1)};
    // Each column is compared through toString, so an integer 5000000 and the text "5000000" count
    // as equal.
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(q.value(i).toString(), expected[i].toString());
    // Exactly one receipt row exists.
    QVERIFY(!q.next());
}

void tst_Receipting::noLeavesEverythingAndTheNumberIsTakenAgain()
{
    // Snapshot of every table before the run; a No must leave it identical row for row.
    const auto before = allTableRows(m_data->db());
    Receipting receipting(m_data->dm, [this](const QString& ref) { m_previewed << ref; });
    m_responder->answerQuestions({false});
    QCOMPARE(receipting.run(operation()), Receipting::Outcome::Declined);
    QCOMPARE(allTableRows(m_data->db()), before);
    QVERIFY(!m_data->db().InTransaction());

    // The declined run still previewed 41, and its rollback also undid the counter's advance, so
    // this run issues 41 again and trans ends with a single row.
    m_responder->answerQuestions({true});
    QCOMPARE(receipting.run(operation()), Receipting::Outcome::Saved);
    QCOMPARE(m_previewed, (QStringList{QStringLiteral("41"), QStringLiteral("41")}));
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT group_concat(ref) FROM trans")).toString(), QStringLiteral("41"));
    QCOMPARE(nextReceipt(), 42);
}

void tst_Receipting::failedChecksWriteNothing()
{
    const auto before = allTableRows(m_data->db());
    Receipting::Operation op = operation();
    // Two reasons from the check that runs before the transaction: the run stops before any write,
    // preview or question.
    op.check = [] { return QStringList{QStringLiteral("A Payment Type must be selected"), QStringLiteral("The Details must be entered")}; };
    Receipting receipting(m_data->dm, [this](const QString& ref) { m_previewed << ref; });
    QCOMPARE(receipting.run(op), Receipting::Outcome::Refused);
    QCOMPARE(m_responder->requests.size(), 1);
    QCOMPARE(m_responder->requests[0].kind, Dialogs::Kind::Warning);
    // The warning is the heading followed by one "\n - " line per reason, in the order check
    // returned them.
    QCOMPARE(m_responder->requests[0].text,
             Heading + QStringLiteral("\n - A Payment Type must be selected\n - The Details must be entered"));
    QVERIFY(m_previewed.isEmpty());
    QCOMPARE(allTableRows(m_data->db()), before);
}

void tst_Receipting::refusalInsideTheTransactionRollsBack_data()
{
    QTest::addColumn<bool>("fromRecheck");
    // recheck returns its reason from inside the transaction, while the other case throws
    // ReceiptRefused from afterReceipt after the receipt is written. Both must give Refused, the
    // same warning and no trace in the tables.
    QTest::newRow("recheck") << true;
    QTest::newRow("update after the receipt") << false;
}

void tst_Receipting::refusalInsideTheTransactionRollsBack()
{
    QFETCH(bool, fromRecheck);
    const auto before = allTableRows(m_data->db());
    const QString line = QStringLiteral("Another user has already taken it since you entered this screen!");
    Receipting::Operation op = operation();
    if (fromRecheck)
        op.recheck = [&] { return QStringList{line}; };
    else
        op.afterReceipt = [&](const QString&) { throw ReceiptRefused({line}); };
    Receipting receipting(m_data->dm, [this](const QString& ref) { m_previewed << ref; });
    QCOMPARE(receipting.run(op), Receipting::Outcome::Refused);
    QCOMPARE(m_responder->texts(), QStringList{Heading + QStringLiteral("\n - ") + line});
    QCOMPARE(m_responder->requests[0].kind, Dialogs::Kind::Warning);
    QCOMPARE(allTableRows(m_data->db()), before);
    QVERIFY(!m_data->db().InTransaction());
}

void tst_Receipting::failureAtEachStepRollsBack_data()
{
    QTest::addColumn<QString>("arrange");   // SQL that makes a step fail
    QTest::addColumn<QString>("step");      // or the step of the operation that raises
    QTest::addColumn<QString>("message");   // part of the warning shown

    // Template for a trigger that aborts the named statement on the named table with the text the
    // warning must contain.
    const QString trigger = QStringLiteral("CREATE TRIGGER injected BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    // With no options row there is no nextreceipt to read.
    QTest::newRow("no receipt number") << QStringLiteral("DELETE FROM options") << QString() << QStringLiteral("no receipt number");
    QTest::newRow("rows") << trigger.arg(QStringLiteral("INSERT"), QStringLiteral("trans")) << QString() << QStringLiteral("injected failure");
    QTest::newRow("before the receipt") << QString() << QStringLiteral("before") << QStringLiteral("injected failure");
    // A receipt already holding ref 41 makes the new receipt's insert break the unique ref
    // constraint.
    QTest::newRow("receipt number issued before") << QStringLiteral("INSERT INTO receipt (ref) VALUES ('41')") << QString()
                                                  << QStringLiteral("UNIQUE");
    QTest::newRow("preview") << QString() << QStringLiteral("preview") << QStringLiteral("injected failure");
    QTest::newRow("advancing the number") << trigger.arg(QStringLiteral("UPDATE"), QStringLiteral("options")) << QString()
                                          << QStringLiteral("injected failure");
    QTest::newRow("after the receipt") << QString() << QStringLiteral("after") << QStringLiteral("injected failure");
}

void tst_Receipting::failureAtEachStepRollsBack()
{
    QFETCH(QString, arrange);
    QFETCH(QString, step);
    QFETCH(QString, message);
    // The arranged SQL runs before the snapshot, so the planted trigger or receipt row is part of
    // the state the rollback must leave in place.
    if (!arrange.isEmpty())
        m_data->exec(arrange);
    const auto before = allTableRows(m_data->db());

    Receipting::Operation op = operation();
    // DbError thrown from a hook ends in Failed, with its message in the warning.
    auto fail = [](const QString&) { throw DbError(QStringLiteral("injected failure")); };
    if (step == QLatin1String("before"))
        op.beforeReceipt = fail;
    if (step == QLatin1String("after"))
        op.afterReceipt = fail;
    Receipting receipting(m_data->dm, [&](const QString& ref) {
        if (step == QLatin1String("preview"))
            throw std::runtime_error("injected failure");
        m_previewed << ref;
    });
    QCOMPARE(receipting.run(op), Receipting::Outcome::Failed);
    // Only the warning is raised and no answer is scripted, so each failing step must come before
    // the question would be asked.
    QCOMPARE(m_responder->requests.size(), 1);
    QCOMPARE(m_responder->requests[0].kind, Dialogs::Kind::Warning);
    QVERIFY2(m_responder->requests[0].text.contains(message), qPrintable(m_responder->requests[0].text));
    QCOMPARE(allTableRows(m_data->db()), before);
    QVERIFY(!m_data->db().InTransaction());
}

void tst_Receipting::operationWithoutReceiptTakesNoNumber()
{
    Receipting::Operation op = operation();
    // Without a receipt, no number is drawn. writeRows gets an empty ref, preview is skipped and
    // nextreceipt stays 41, but the question is still asked and Yes saves.
    op.receipt = nullptr;
    QString given = QStringLiteral("unset");
    op.writeRows = [&](const QString& ref) { given = ref; };
    m_responder->answerQuestions({true});
    Receipting receipting(m_data->dm, [this](const QString& ref) { m_previewed << ref; });
    QCOMPARE(receipting.run(op), Receipting::Outcome::Saved);
    QCOMPARE(given, QString());
    QVERIFY(m_previewed.isEmpty());
    QCOMPARE(nextReceipt(), 41);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM receipt")).toInt(), 0);
}

QTEST_APPLESS_MAIN(tst_Receipting)
#include "tst_receipting.moc"

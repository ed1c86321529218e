/*
 * Renders each of the program's report templates against one shared ReportFixture and compares the
 * engine's text dump of the prepared pages with a golden file for each data row. Each row of
 * displayLists_data carries a function that adds the extra data its report needs and then calls
 * the program's own entry point. displayLists installs a modal driver that captures the dump when
 * a dialog opens, so no user is needed. The fixture and the TReport behind the global Report
 * pointer last for the whole run, so rows see data that earlier rows added and must restore any
 * option they change.
 */
#include "support/ReportFixture.h"
#include "support/ScriptedResponder.h"

#include "platform/db/Query.h"
#include "platform/money/Money.h"
#include "platform/report/ReportEngine.h"
#include "reporting/OwnerStatement.h"
#include "reporting/ReportForm.h"
#include "support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

// The display lists of the program's templates on the report fixture, compared with the files in
// tests/reporting/golden. Run with QUORVALEN_UPDATE_GOLDEN=1 to write those files afresh after a
// deliberate change of a template or of the engine's layout, and review the difference; with
// QUORVALEN_REPORT_PDF_DIR set to a folder, each report is also written there as a PDF to look at.
namespace {

// Takes the period's first and last date as two bound text dates and leaves voided transactions
// out; transID breaks ties within a day, so the listing's order, and with it the dump, is the same
// on every run.
constexpr const char* SelectListing = R"(
SELECT * FROM trans
WHERE "date" >= ?
AND "date" <= ?
AND voidID IS NULL
ORDER BY "date", transID
)";

// With fillMonthly's rows this order gives Bruno Landlord's PROP3 first, then Olive Owner's PROP1
// and PROP7 together.
constexpr const char* SelectMonthly = R"(
SELECT * FROM monthly
ORDER BY ownersname, propertyID
)";

constexpr const char* SelectBankFile = R"(
SELECT * FROM bankfile
ORDER BY accname
)";

// Twenty-one placeholders: fillMonthly binds the property, the owner and the name, then the
// eighteen amounts of a Row in this column order. A column added here needs a value at the same
// place in every Row.
constexpr const char* InsertMonthly = R"(
INSERT INTO monthly (propertyID, ownerID, ownersname, chqamount, grossrent, comm, managementfees, userdefinedfees,
                     exp1, exp2, exp3, exp4, exp5, exp6, paymade, pandh, managerGST, ownerGST, ATS, ownerpayment,
                     ownersopeningbalance)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

// The transaction code is fixed in the statement, so only five values are bound: BSB, account,
// amount, name and reference, in that order.
constexpr const char* InsertBankFile = R"(
INSERT INTO bankfile (BSB, accno, transcode, credamount, accname, "desc")
VALUES (?, ?, '50', ?, ?, ?)
)";

// A month's statement: one owner with two properties (the second with every column in use and
// a large cheque amount), another with a single quiet property whose zeros print blank.
void fillMonthly(Database& db)
{
    struct Row {
        const char* property;
        qint64 owner;
        const char* name;
        QList<qint64> cents; // chqamount .. ownersopeningbalance, in the table's order
    };
    const QList<Row> rows = {
        {"PROP1", 1, "Olive Owner", {62850, 80000, 5500, 2200, 0, 0, 14850, 0, 0, 0, 0, 0, 0, 700, 1350, 1250, 0, 31000}},
        {"PROP7", 1, "Olive Owner",
         {12345678, 13000000, 71500, 28600, 11000, 2500, 4400, 6600, 8800, 9900, 12100, 50000, 660, 10000, 6000, 2500, 0, 0}},
        {"PROP3", 2, "Bruno Landlord", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4500}},
    };
    for (const Row& row : rows) {
        Query q(db.connection(), QString::fromLatin1(InsertMonthly));
        q.bind(QString::fromLatin1(row.property)).bind(row.owner).bind(QString::fromLatin1(row.name));
        // Each amount goes in as Money made from cents; 62850 is $628.50.
        for (qint64 cents : row.cents)
            q.bind(Money::fromCents(cents));
        q.exec();
    }
}

void fillBankFile(Database& db)
{
    struct Row {
        const char* bsb;
        const char* account;
        qint64 cents;
        const char* name;
        const char* reference;
    };
    // The second row's long company name and its 123456789 cents, $1,234,567.89, give the listing
    // its widest name and amount.
    const QList<Row> rows = {
        {"064-000", "10293847", 62850, "O Owner", "RENT JULY PROP1"},
        {"034-002", "556677", 123456789, "Bruno & Co Landlord Holdings Pty Ltd", "HARBOURSIDE RENT"},
    };
    for (const Row& row : rows)
        Query(db.connection(), QString::fromLatin1(InsertBankFile))
            .bind(QString::fromLatin1(row.bsb))
            .bind(QString::fromLatin1(row.account))
            .bind(Money::fromCents(row.cents))
            .bind(QString::fromLatin1(row.name))
            .bind(QString::fromLatin1(row.reference))
            .exec();
}

// The owner's month beyond the fixture's: a second property with rent and a refund, fees at the
// owner's rates, a balance carried from June and the agency's note to owners.
void fillOwnerStatement(ReportFixture& f)
{
    Database& db = f.db();
    // insertClosedMonth returns the new month's eomID, which the owner's carried balance below is
    // keyed on; the same 43125 cents is given to both.
    const qint64 june = Fixture::insertClosedMonth(db, QDate(2024, 6, 1), QDate(2024, 6, 30), Money::fromCents(43125));
    Query(db.connection(), QStringLiteral("INSERT INTO eomownerbalance (eomID, ownerID, balance) VALUES (?, ?, ?)"))
        .bind(june)
        .bind(f.ownerID)
        .bind(Money::fromCents(43125))
        .exec();
    // The rates use the same scale as gst, where 125000 reads as 12.50, so 68750 is 6.875% and
    // 27500 is 2.75%. On the $1100 rent that is $75.625 and $30.25, the 7563 and 3025 cents below;
    // on the $50 refund it is 344 and 138 cents.
    f.exec(QStringLiteral("UPDATE owner SET commission = 68750, managementfees = 27500, userdefinedfees = 0 WHERE ownerID = %1")
               .arg(f.ownerID));
    f.exec(QStringLiteral("UPDATE options SET ownerstatementtext = 'Thank you for choosing Harbourside. Rent is reviewed each "
                          "January; talk to us about the coming year.'"));
    // PROP2 belongs to f.ownerID, so every transaction below, all against PROP2, counts for that
    // owner.
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP2"), .ownerID = f.ownerID, .street = QStringLiteral("4/27 Brunswick Street"),
                                 .suburb = QStringLiteral("Fortitude Valley")});
    using T = Fixture::Trans;
    // Wraps a cents figure as the optional Money that Trans uses for fees; fee fields that a row
    // leaves out stay unset.
    const auto fee = [](qint64 cents) { return std::optional<Money>(Money::fromCents(cents)); };
    const QList<T> rows = {
        {.date = QDate(2024, 7, 4), .ref = QStringLiteral("1010"), .detail = QStringLiteral("Rent 4/07/2024 to 17/07/2024"),
         .gross = Money::fromDollars(1100), .comm = fee(7563), .comm_management = fee(3025), .propertyID = QStringLiteral("PROP2"),
         .ownerID = f.ownerID},
        {.date = QDate(2024, 7, 19), .ref = QStringLiteral("1011"), .detail = QStringLiteral("Rent overpaid, refunded"),
         .gross = Money::fromDollars(50), .comm = fee(344), .comm_management = fee(138), .transtype = QStringLiteral("RR"),
         .propertyID = QStringLiteral("PROP2"), .ownerID = f.ownerID},
        {.date = QDate(2024, 7, 22), .ref = QStringLiteral("INV88"), .detail = QStringLiteral("Smoke alarm service"),
         .tax = Money::fromCents(900), .gross = Money::fromCents(9900), .category = QStringLiteral("C"), .transtype = QStringLiteral("E"),
         .paymenttype = QStringLiteral("-"), .propertyID = QStringLiteral("PROP2"), .ownerID = f.ownerID},
    };
    for (const T& row : rows)
        Fixture::insertTrans(db, row);
    // Called after every insert above, so it runs with the closed June month already in the
    // database.
    f.dm().GetCurrentEOMDates();
}

// One .txt per data tag under the source tree named by QUORVALEN_SOURCE_DIR; the same path serves
// both reading and rewriting.
QString goldenPath(const QString& name)
{
    return qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/tests/reporting/golden/") + name + QStringLiteral(".txt");
}

} // namespace

// Data-driven: displayLists runs once for each row of displayLists_data, in order, against the
// single fixture built in initTestCase.
class tst_ReportTemplates : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void displayLists_data();
    void displayLists();

private:
    std::unique_ptr<ReportFixture> m_fixture;
    std::unique_ptr<TReport> m_report;
};

void tst_ReportTemplates::initTestCase()
{
    m_fixture = std::make_unique<ReportFixture>();
    m_report = std::make_unique<TReport>();
    // The row functions and the modal driver reach the report object through the global Report,
    // which points at this TReport until cleanupTestCase.
    Report = m_report.get();
}

void tst_ReportTemplates::cleanupTestCase()
{
    // Cleared before the object is destroyed, so the global never points at a freed TReport.
    Report = nullptr;
    m_report.reset();
    m_fixture.reset();
}

void tst_ReportTemplates::displayLists_data()
{
    QTest::addColumn<std::function<void(ReportFixture&)>>("produce");
    QTest::newRow("TrustAccountReceipt") << std::function<void(ReportFixture&)>(
        [](ReportFixture& f) { f.dm().PrintReceipt(QString::fromLatin1(ReportFixture::RentReceipt)); });
    QTest::newRow("TrustAccountReceipt_VoidedCopy") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        // Set before printing and not put back, so the rows after this one run with ReceiptCopy
        // true.
        f.dm().ReceiptCopy = true;
        f.dm().PrintReceipt(QString::fromLatin1(ReportFixture::VoidedReceipt));
    });
    QTest::newRow("LeaseAgreement") << std::function<void(ReportFixture&)>(
        [](ReportFixture& f) { Report->LeaseAgreementReport(nullptr, int(f.leaseID)); });
    QTest::newRow("LeaseAgreementNSW") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        // Switched to 'N' for this row only and set back to 'Q' afterwards, because the rows that
        // follow share the fixture's options.
        f.exec(QStringLiteral("UPDATE options SET leasetype = 'N'"));
        Report->LeaseAgreementReport(nullptr, int(f.leaseID));
        f.exec(QStringLiteral("UPDATE options SET leasetype = 'Q'"));
    });
    QTest::newRow("TransBy") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        Report->PreviewListing(QStringLiteral("TransBy"), QStringLiteral("Transactions By Date"),
                               QStringLiteral("Display transactions in date order"), QString::fromLatin1(SelectListing),
                               {QStringLiteral("2024-07-01"), QStringLiteral("2024-07-31")});
    });
    QTest::newRow("TrustReconciliation") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        // The monthly rows are inserted only here, just before the listing reads them.
        fillMonthly(f.db());
        // Called first, so it has run before the template's variables are answered.
        f.dm().GetExpenseTitle();
        Report->PreviewListing(QStringLiteral("TrustReconciliation"), QStringLiteral("Trust Account Reconciliation Statement"),
                               QStringLiteral("Trust account figures grouped by owner"), QString::fromLatin1(SelectMonthly), {});
    });
    QTest::newRow("OwnerPayments") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        fillBankFile(f.db());
        Report->PreviewListing(QStringLiteral("OwnerPayments"), QStringLiteral("Owner Payments List"),
                               QStringLiteral("Display owner payments list"), QString::fromLatin1(SelectBankFile), {});
    });
    QTest::newRow("OwnerStatement") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        fillOwnerStatement(f);
        // prepare must fill the report before showPrepared opens the preview, and the preview is
        // where the modal driver takes the dump.
        Report->RunReport([&] {
            OwnerStatement::prepare(*Report, f.dm(), f.ownerID);
            Report->frxReport1->showPrepared();
        });
    });
}

void tst_ReportTemplates::displayLists()
{
    QFETCH(std::function<void(ReportFixture&)>, produce);
    // The data tag names both the golden file and the optional PDF.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    ScriptedResponder responder;
    QString dump;
    // Answers any modal dialog in place of a user: it records the dump of the prepared pages,
    // exports a PDF named after the row if asked, and returns Accepted so produce can finish.
    responder.setModalDriver([&](QDialog*) {
        dump = Report->frxReport1->preparedPages().dump();
        if (qEnvironmentVariableIsSet("QUORVALEN_REPORT_PDF_DIR"))
            Report->frxReport1->exportPdf(QDir(qEnvironmentVariable("QUORVALEN_REPORT_PDF_DIR")).filePath(name + QStringLiteral(".pdf")));
        return int(QDialog::Accepted);
    });
    produce(*m_fixture);
    // A non-empty responder.requests fails the row, and responder.texts() is printed as the
    // message.
    QVERIFY2(responder.requests.isEmpty(), qPrintable(responder.texts().join(QLatin1Char('\n'))));
    // dump stays empty if the driver never ran.
    QVERIFY(!dump.isEmpty());

    QFile golden(goldenPath(name));
    // In update mode the golden file is rewritten from this dump and the comparison is skipped, so
    // the row passes whatever it rendered.
    if (qEnvironmentVariableIsSet("QUORVALEN_UPDATE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(dump.toUtf8());
        return;
    }
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName() + QStringLiteral(" is missing")));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    // Lines are compared one by one up to the shorter length, so a failure names the first
    // differing line with both texts. The size check after it catches output that only gained or
    // lost lines at the end.
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
        QVERIFY2(actual[i] == expected[i], qPrintable(QStringLiteral("line %1\n actual:   %2\n expected: %3").arg(i + 1).arg(actual[i], expected[i])));
    QCOMPARE(actual.size(), expected.size());
}

QTEST_MAIN(tst_ReportTemplates)
#include "tst_reporttemplates.moc"

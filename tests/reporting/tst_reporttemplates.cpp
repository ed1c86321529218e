#include "support/ReportFixture.h"
#include "support/ScriptedResponder.h"

#include "platform/report/ReportEngine.h"
#include "reporting/ReportForm.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <functional>

// The display lists of the program's templates on the report fixture, compared with the files in
// tests/reporting/golden. Run with QUORVALEN_UPDATE_GOLDEN=1 to write those files afresh after a
// deliberate change of a template or of the engine's layout, and review the difference; with
// QUORVALEN_REPORT_PDF_DIR set to a folder, each report is also written there as a PDF to look at.
namespace {

constexpr const char* SelectListing = R"(
SELECT * FROM trans
WHERE "date" >= ?
AND "date" <= ?
AND voidID IS NULL
ORDER BY "date", transID
)";

QString goldenPath(const QString& name)
{
    return qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/tests/reporting/golden/") + name + QStringLiteral(".txt");
}

} // namespace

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
    Report = m_report.get();
}

void tst_ReportTemplates::cleanupTestCase()
{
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
        f.dm().ReceiptCopy = true;
        f.dm().PrintReceipt(QString::fromLatin1(ReportFixture::VoidedReceipt));
    });
    QTest::newRow("LeaseAgreement") << std::function<void(ReportFixture&)>(
        [](ReportFixture& f) { Report->LeaseAgreementReport(nullptr, int(f.leaseID)); });
    QTest::newRow("LeaseAgreementNSW") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        f.exec(QStringLiteral("UPDATE options SET leasetype = 'N'"));
        Report->LeaseAgreementReport(nullptr, int(f.leaseID));
        f.exec(QStringLiteral("UPDATE options SET leasetype = 'Q'"));
    });
    QTest::newRow("TransBy") << std::function<void(ReportFixture&)>([](ReportFixture& f) {
        Report->PreviewListing(QStringLiteral("TransBy"), QStringLiteral("Transactions By Date"),
                               QStringLiteral("Display transactions in date order"), QString::fromLatin1(SelectListing),
                               {QStringLiteral("2024-07-01"), QStringLiteral("2024-07-31")});
    });
}

void tst_ReportTemplates::displayLists()
{
    QFETCH(std::function<void(ReportFixture&)>, produce);
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    ScriptedResponder responder;
    QString dump;
    responder.setModalDriver([&](QDialog*) {
        dump = Report->frxReport1->preparedPages().dump();
        if (qEnvironmentVariableIsSet("QUORVALEN_REPORT_PDF_DIR"))
            Report->frxReport1->exportPdf(QDir(qEnvironmentVariable("QUORVALEN_REPORT_PDF_DIR")).filePath(name + QStringLiteral(".pdf")));
        return int(QDialog::Accepted);
    });
    produce(*m_fixture);
    QVERIFY2(responder.requests.isEmpty(), qPrintable(responder.texts().join(QLatin1Char('\n'))));
    QVERIFY(!dump.isEmpty());

    QFile golden(goldenPath(name));
    if (qEnvironmentVariableIsSet("QUORVALEN_UPDATE_GOLDEN")) {
        QVERIFY(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write(dump.toUtf8());
        return;
    }
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName() + QStringLiteral(" is missing")));
    const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = dump.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i)
        QVERIFY2(actual[i] == expected[i], qPrintable(QStringLiteral("line %1\n actual:   %2\n expected: %3").arg(i + 1).arg(actual[i], expected[i])));
    QCOMPARE(actual.size(), expected.size());
}

QTEST_MAIN(tst_ReportTemplates)
#include "tst_reporttemplates.moc"

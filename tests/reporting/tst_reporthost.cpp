/*
 * Exercises the report host window TReport together with the data module's report queries: running
 * templates under the error convention, previewing listings, the progress bar, lease agreements
 * and rent receipts. One fixture database and one TReport live for the whole run, with the global
 * Report pointing at the host. Before each test, init resets the receipt-copy flag, the
 * application folder and the lease state. The shown helper answers the preview dialog through a
 * ScriptedResponder and captures the prepared pages' texts while it is open, so tests check what
 * was displayed as well as which queries were left open afterwards.
 */
#include "support/ReportFixture.h"
#include "support/ScriptedResponder.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/QueryModels.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPreview.h"
#include "reporting/ReportForm.h"
#include "tests/support/Fixture.h"

#include <QDir>
#include <QProcess>
#include <QProgressBar>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects the text items of every prepared page in page and item order, skipping other item
// kinds.
QStringList texts(const DisplayList& list)
{
    QStringList out;
    for (const DisplayPage& page : list.pages)
        for (const DisplayItem& item : page.items)
            if (item.kind == DisplayItem::Kind::Text)
                out << list.textOf(item);
    return out;
}

// Converts a PDF to text with the external pdftotext tool, keeping the layout and reading the
// result from standard output; it waits at most 20 seconds, and if the tool cannot run the result
// is empty, so the caller's checks fail.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A one-band template whose single text joins four host members with bars, so one string shows
// which members were filled; under the money format the balance shows as "$1,500.75".
const QString MembersTemplate = QStringLiteral(
    "<report format=\"quorvalen-report\"><band type=\"summary\" height=\"5\">"
    "<text left=\"0\" top=\"0\" width=\"150\" height=\"5\" format=\"money\">[ReportTitle]|[ReportDesc]|[ownerComment]|[ownerBalance]</text>"
    "</band></report>");

} // namespace

class tst_ReportHost : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void membersStartEmptyAndPersist();
    void runConvention_data();
    void runConvention();
    void previewListingClosesItsQueries();
    void progressOnlyWhileVisible();
    void leaseAgreement_data();
    void leaseAgreement();
    void receiptInTwoCopies();
    void receiptOfNoRowIsEmpty();
    void receiptCopyMarkClearedEvenOnFailure_data();
    void receiptCopyMarkClearedEvenOnFailure();
    void uncommittedReceiptPrints();
    void receiptAsPdf();

private:
    // Runs a producer with the preview captured: the texts it showed, or nothing when none showed.
    QStringList shown(const std::function<void()>& produce, ScriptedResponder& responder);

    std::unique_ptr<ReportFixture> m_fixture;
    std::unique_ptr<TReport> m_report;
};

void tst_ReportHost::initTestCase()
{
    // Report must point at the host before any test runs, since the tests and the receipt hook
    // restored below reach the host through it.
    m_fixture = std::make_unique<ReportFixture>();
    m_report = std::make_unique<TReport>();
    Report = m_report.get();
}

void tst_ReportHost::init()
{
    // The receipt tests change these three settings, so each test starts with no copy mark, the
    // fixture folder as application folder and Queensland leases.
    m_fixture->dm().ReceiptCopy = false;
    m_fixture->dm().AppDir = m_fixture->folder() + QLatin1Char('/');
    m_fixture->exec(QStringLiteral("UPDATE options SET leasetype = 'Q'"));
}

void tst_ReportHost::cleanupTestCase()
{
    // The global is cleared before the host it points at is destroyed, and the host goes before
    // the fixture.
    Report = nullptr;
    m_report.reset();
    m_fixture.reset();
}

QStringList tst_ReportHost::shown(const std::function<void()>& produce, ScriptedResponder& responder)
{
    QStringList result;
    bool previewed = false;
    // The pages are read inside the driver, while the dialog is open, and count only if that
    // dialog was the preview; any other modal dialog yields an empty list.
    responder.setModalDriver([&](QDialog* dialog) {
        previewed = qobject_cast<ReportPreview*>(dialog) != nullptr;
        result = texts(Report->frxReport1->preparedPages());
        return int(QDialog::Accepted);
    });
    produce();
    if (!previewed)
        result.clear();
    return result;
}

void tst_ReportHost::membersStartEmptyAndPersist()
{
    {
        TReport fresh;
        QCOMPARE(fresh.ReportTitle, QString());
        QCOMPARE(fresh.ownerComment, QString());
        QVERIFY(fresh.ownerBalance.isZero());
    }
    // The window took its hooks out of the data module when it went; a new host puts them back.
    m_report.reset();
    m_report = std::make_unique<TReport>();
    Report = m_report.get();

    ReportEngine& engine = *Report->frxReport1;
    Report->ReportTitle = QStringLiteral("Owner Statement");
    Report->ownerComment = QStringLiteral("Good month");
    Report->ownerBalance = Money::fromCents(150075);
    engine.loadFromText(MembersTemplate, QStringLiteral("Members"));
    engine.prepare();
    QCOMPARE(texts(engine.preparedPages()), QStringList{QStringLiteral("Owner Statement||Good month|$1,500.75")});

    // The next caller sets only the description: the rest is what the last caller left.
    Report->ReportDesc = QStringLiteral("Second");
    engine.loadFromText(MembersTemplate, QStringLiteral("Members"));
    engine.prepare();
    QCOMPARE(texts(engine.preparedPages()), QStringList{QStringLiteral("Owner Statement|Second|Good month|$1,500.75")});
}

void tst_ReportHost::runConvention_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("message");   // empty: the run succeeds
    // The two rows naming a missing template differ only in the heading passed to RunReport, which
    // must then start the warning text.
    QTest::newRow("success") << "SELECT * FROM trans" << "TransBy" << "" << "";
    QTest::newRow("SQL error") << "SELECT * FROM nosuchtable" << "TransBy" << "" << "no such table";
    QTest::newRow("missing template") << "SELECT * FROM trans" << "NoSuchReport" << "" << "NoSuchReport.fr3";
    QTest::newRow("own heading") << "SELECT * FROM trans" << "NoSuchReport" << "Error producing Reconciliation Statement\n\n"
                                 << "NoSuchReport.fr3";
}

void tst_ReportHost::runConvention()
{
    QFETCH(QString, sql);
    QFETCH(QString, templateName);
    QFETCH(QString, heading);
    QFETCH(QString, message);
    TDM& dm = m_fixture->dm();
    ScriptedResponder responder;
    bool ok = false;
    const QStringList showedTexts = shown([&] {
        // The steps open the three report queries and show the template; RunReport runs them and
        // turns a failure into a warning and a false result instead of letting it through.
        auto steps = [&] {
            QueryModels::open(dm.ReportQuery, dm.db(), sql);
            QueryModels::open(dm.ReportTwoQuery, dm.db(), QStringLiteral("SELECT * FROM lease"));
            QueryModels::open(dm.OptionsQuery);
            Report->ShowReport(templateName);
        };
        ok = heading.isEmpty() ? Report->RunReport(steps) : Report->RunReport(steps, heading);
    }, responder);

    QCOMPARE(ok, message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(!showedTexts.isEmpty());
        QVERIFY(responder.requests.isEmpty());
    } else {
        QCOMPARE(responder.requests.size(), 1);
        QCOMPARE(responder.requests.first().kind, Dialogs::Kind::Warning);
        const QString text = responder.requests.first().text;
        // Without a heading, the warning starts with "Error with Report" and two line breaks,
        // followed by the message of the failure.
        QVERIFY2(text.startsWith(heading.isEmpty() ? QStringLiteral("Error with Report\n\n") : heading), qPrintable(text));
        QVERIFY2(text.contains(message), qPrintable(text));
    }
    // Closed afterwards either way.
    QVERIFY(!QueryModels::isOpen(dm.ReportQuery));
    QVERIFY(!QueryModels::isOpen(dm.ReportTwoQuery));
    QVERIFY(!QueryModels::isOpen(dm.OptionsQuery));
    // Closing must not unbind the options query from its table.
    QCOMPARE(dm.OptionsQuery->tableName(), QStringLiteral("options"));
}

void tst_ReportHost::previewListingClosesItsQueries()
{
    TDM& dm = m_fixture->dm();
    ScriptedResponder responder;
    const QStringList listing = shown([&] {
        // The listing runs the template over the given SQL with its bound values, and both the
        // title and the total line appear in the preview.
        Report->PreviewListing(QStringLiteral("TransBy"), QStringLiteral("Listing"), QStringLiteral("All of it"),
                               QStringLiteral("SELECT * FROM trans WHERE ref = ? ORDER BY transID"), {QStringLiteral("1001")});
    }, responder);
    QVERIFY(listing.contains(QStringLiteral("Listing")));
    QVERIFY(listing.contains(QStringLiteral("Total of 2 transactions")));
    QVERIFY(!QueryModels::isOpen(dm.ReportQuery));
    QVERIFY(!QueryModels::isOpen(dm.OptionsQuery));

    // A failure reaches the caller, which shows it under its own heading; the queries close all the same.
    QVERIFY_THROWS_EXCEPTION(DbError, Report->PreviewListing(QStringLiteral("TransBy"), QString(), QString(),
                                                             QStringLiteral("SELECT * FROM nosuchtable"), {}));
    QVERIFY_THROWS_EXCEPTION(ReportError, Report->PreviewListing(QStringLiteral("Missing"), QString(), QString(),
                                                                 QStringLiteral("SELECT * FROM trans"), {}));
    QVERIFY(!QueryModels::isOpen(dm.ReportQuery));
    QVERIFY(!QueryModels::isOpen(dm.OptionsQuery));
    // Unlike RunReport, PreviewListing shows no warning of its own.
    QVERIFY(responder.requests.isEmpty());
}

void tst_ReportHost::progressOnlyWhileVisible()
{
    QProgressBar* bar = Report->ReportProgress;
    bar->setMaximum(100);
    bar->setValue(0);
    Report->ProgressUpdate(50, 100, true);   // hidden window: nothing changes
    QCOMPARE(bar->value(), 0);

    Report->show();
    QVERIFY(bar->isHidden());   // every show hides it
    Report->ProgressUpdate(30, 60, true);
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->maximum(), 60);
    QCOMPARE(bar->value(), 30);
    // A false third argument hides the bar again.
    Report->ProgressUpdate(60, 60, false);
    QVERIFY(bar->isHidden());
    // Cancel closes the host window.
    Report->CancelBtnClick();
    QVERIFY(!Report->isVisible());
}

void tst_ReportHost::leaseAgreement_data()
{
    QTest::addColumn<QVariant>("leasetype");
    QTest::addColumn<QString>("shows");   // a text of the agreement, or empty for the refusal
    // Only the upper-case codes Q and N print an agreement; any other code, lower case or a null
    // value gets the refusal message instead.
    QTest::newRow("Queensland") << QVariant(QStringLiteral("Q")) << "Queensland";
    QTest::newRow("New South Wales") << QVariant(QStringLiteral("N")) << "New South Wales";
    QTest::newRow("lower case refused") << QVariant(QStringLiteral("q")) << "";
    QTest::newRow("other state") << QVariant(QStringLiteral("V")) << "";
    QTest::newRow("no state") << QVariant(QMetaType(QMetaType::QString)) << "";
}

void tst_ReportHost::leaseAgreement()
{
    QFETCH(QVariant, leasetype);
    QFETCH(QString, shows);
    // The code is bound rather than spliced into the SQL, so the null row stores a real NULL.
    Query(m_fixture->dm().db(), QStringLiteral("UPDATE options SET leasetype = ?")).bind(leasetype).exec();
    ScriptedResponder responder;
    // The agreement shows the state wording, both tenants and the bond of the fixture lease.
    const QStringList agreement = shown([&] { Report->LeaseAgreementReport(nullptr, int(m_fixture->leaseID)); }, responder);
    if (shows.isEmpty()) {
        QVERIFY(agreement.isEmpty());
        QCOMPARE(responder.texts(), QStringList{QStringLiteral("Lease Agreements can only be printed for QLD and NSW")});
    } else {
        QVERIFY(responder.requests.isEmpty());
        QVERIFY(agreement.contains(shows));
        QVERIFY(agreement.contains(QStringLiteral("Tess Tenant")));
        QVERIFY(agreement.contains(QStringLiteral("Sam Sharer")));
        QVERIFY(agreement.contains(QStringLiteral("$1,600.00")));   // the bond
    }
    QVERIFY(!QueryModels::isOpen(m_fixture->dm().ReportQuery));
    QVERIFY(!QueryModels::isOpen(m_fixture->dm().OptionsQuery));
}

void tst_ReportHost::receiptInTwoCopies()
{
    ScriptedResponder responder;
    // One receipt prints its number and total twice on a single page, with no copy mark while the
    // flag is off.
    const QStringList receipt = shown([&] { m_fixture->dm().PrintReceipt(QString::fromLatin1(ReportFixture::RentReceipt)); }, responder);
    QCOMPARE(receipt.count(QStringLiteral("Receipt No. 1001")), 2);
    QCOMPARE(receipt.count(QStringLiteral("$812.50")), 2);
    QCOMPARE(receipt.count(QStringLiteral("COPY")), 0);
    QCOMPARE(receipt.count(QStringLiteral("VOID - CANCELLED")), 0);
    QCOMPARE(Report->frxReport1->preparedPages().pageCount(), 1);   // both copies on one page
    QVERIFY(!QueryModels::isOpen(m_fixture->dm().ReportQuery));
    QVERIFY(!QueryModels::isOpen(m_fixture->dm().OptionsQuery));
}

void tst_ReportHost::receiptOfNoRowIsEmpty()
{
    ScriptedResponder responder;
    // A reference with no receipt row still prepares one page, but that page holds no text.
    const QStringList receipt = shown([&] { m_fixture->dm().PrintReceipt(QStringLiteral("9999")); }, responder);
    QVERIFY(receipt.isEmpty());
    QCOMPARE(Report->frxReport1->preparedPages().pageCount(), 1);
}

void tst_ReportHost::receiptCopyMarkClearedEvenOnFailure_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("printed") << 0;
    QTest::newRow("template missing") << 1;
    QTest::newRow("no report window") << 2;
}

void tst_ReportHost::receiptCopyMarkClearedEvenOnFailure()
{
    // Failure 1 points the application folder at an empty directory so the template is not found,
    // and failure 2 removes the data module's report hook.
    QFETCH(int, failure);
    TDM& dm = m_fixture->dm();
    QTemporaryDir empty;
    if (failure == 1)
        dm.AppDir = empty.path() + QLatin1Char('/');
    if (failure == 2)
        dm.setReportShow({});
    ScriptedResponder responder;
    // Each run starts with the copy mark on; success prints COPY on both copies, and in all three
    // cases the mark is off afterwards.
    dm.ReceiptCopy = true;
    const QStringList receipt = shown([&] {
        try {
            dm.PrintReceipt(QString::fromLatin1(ReportFixture::RentReceipt));
            // QCOMPARE inside the lambda only returns from the lambda, but QTest still records the
            // failure.
            QCOMPARE(failure, 0);
        } catch (const ReportError& e) {
            QVERIFY2(failure != 0, qPrintable(e.message()));
        }
    }, responder);
    QCOMPARE(receipt.count(QStringLiteral("COPY")), failure == 0 ? 2 : 0);
    QCOMPARE(dm.ReceiptCopy, false);
    QVERIFY(!QueryModels::isOpen(dm.ReportQuery));
    QVERIFY(!QueryModels::isOpen(dm.OptionsQuery));
    // The hook is put back so that later tests still reach the host.
    if (failure == 2)
        dm.setReportShow([](const QString& name) { Report->ShowReport(name); });
}

void tst_ReportHost::uncommittedReceiptPrints()
{
    TDM& dm = m_fixture->dm();
    ScriptedResponder responder;
    QStringList receipt;
    {
        // The receipt is inserted inside a transaction that is never committed, so the print shows
        // it without a commit, and the count afterwards proves the rollback.
        TransactionGuard transaction(dm.QuorvalenDatabase);
        Fixture::insertReceipt(dm.QuorvalenDatabase, {.ref = QStringLiteral("2001"), .tenants = QStringLiteral("Nina New")});
        receipt = shown([&] { dm.PrintReceipt(QStringLiteral("2001")); }, responder);
    }   // rolled back
    QCOMPARE(receipt.count(QStringLiteral("Nina New")), 2);
    QCOMPARE(m_fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM receipt WHERE ref = '2001'")).toInt(), 0);
}

void tst_ReportHost::receiptAsPdf()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receipt.pdf"));
    ScriptedResponder responder;
    // The responder answers the save dialog with the temporary path, and the driver exports the
    // preview to PDF before accepting it.
    responder.choosePaths({path});
    responder.setModalDriver([&](QDialog* dialog) {
        if (auto* preview = qobject_cast<ReportPreview*>(dialog))
            preview->exportAs(int(ReportEngine::ExportFormat::Pdf));
        return int(QDialog::Accepted);
    });
    m_fixture->dm().ReceiptCopy = true;
    m_fixture->dm().PrintReceipt(QString::fromLatin1(ReportFixture::RentReceipt));
    // Any dialog the responder was not scripted for fails the test.
    QVERIFY(responder.unexpected.isEmpty());

    const QString text = pdfText(path);
    QVERIFY2(text.count(QStringLiteral("Receipt No. 1001")) == 2, qPrintable(text));
    // The fixture receipt's tenants, rent period, amounts, total, copy mark and date must all
    // reach the file.
    for (const QString& expected : {QStringLiteral("Tess Tenant, Sam Sharer"), QStringLiteral("Rent 1/07/2024 to 14/07/2024"),
                                    QStringLiteral("$800.00"), QStringLiteral("$12.50"), QStringLiteral("$812.50"),
                                    QStringLiteral("COPY"), QStringLiteral("15 July 2024")})
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QVERIFY(!text.contains(QStringLiteral("VOID")));
}

QTEST_MAIN(tst_ReportHost)
#include "tst_reporthost.moc"

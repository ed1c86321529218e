/*
 * Drives the owner statements window end to end. Each test fills the grid of owner rows through
 * SetOwners or the end-of-month wizard, clicks the run button, and checks the messages the mailer
 * sent, the prints the PrintStatement hook made, the outcome cells and marks, and the questions
 * the scripted responder answered. init builds a fresh report fixture, responder, report and
 * window for each test, installs a PickyMailer in the data module and points PrintStatement at a
 * PDF file while logging each print; cleanup tears these down and clears the Report and EndOfMonth
 * globals. One test runs the statement SQL on its own to check the balance arithmetic, and one
 * sends through a local SMTP server.
 */
#include "tests/support/FakeMailer.h"
#include "tests/support/Fixture.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/SmtpTestServer.h"

#include "accounting/EndOfMonthForm.h"
#include "accounting/ProcessOwnerStatementsForm.h"
#include "platform/db/Query.h"
#include "platform/report/ReportEngine.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/RadioGroup.h"
#include "reporting/OwnerStatement.h"
#include "reporting/ReportForm.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <set>

// The owner statements window on the report fixture's agency, with a mailer that fails for
// chosen addresses and the report engine's printer writing a PDF: what each run sends, prints
// and shows, and what it tells the wizard.
namespace {

using Row = OwnerStatementModel::Row;

// A fake mailer that throws MailError for any message whose comma-joined recipients are in
// refused, and passes every other message to FakeMailer, which records it in sent.
class PickyMailer : public FakeMailer {
public:
    void send(const SmtpSettings& server, const MailMessage& message) override
    {
        if (refused.count(message.to.join(QLatin1Char(','))))
            throw MailError(QStringLiteral("550 mailbox unavailable"));
        FakeMailer::send(server, message);
    }
    std::set<QString> refused;
};

// Extracts a PDF's text with the external pdftotext tool, keeping the layout, writing to standard
// output and waiting at most 30 seconds; if the tool cannot run the result is empty and the
// contains checks fail.
QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Builds a grid row with only the owner, address and both tick states set; tests change other
// fields, such as hasBoxes, afterwards.
Row row(qint64 id, const QString& owner, const QString& address, bool print, bool email)
{
    Row r;
    r.ownerID = id;
    r.owner = owner;
    r.address = address;
    r.print = print;
    r.email = email;
    return r;
}

} // namespace

class tst_ProcessOwnerStatements : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statementRows();
    void statementPdfShowsTheMonth();
    void ownerWithoutRowsClosesOnTheOpeningBalance();
    void emailGoesBeforePrintAndEveryOutcomeShows();
    void failedEmailsCountedAndAsked();
    void failureBeforeSendingNeverShowsTheLastOutcome();
    void emptySubjectProcessesNothing();
    void selectAllAndTheEditRule();
    void printDialogOnlyOnTheFirstRow_data();
    void printDialogOnlyOnTheFirstRow();
    void previewChangesNothing();
    void approvalTellsTheWizard_data();
    void approvalTellsTheWizard();
    void declinedRunUnticksWhatWentOut();
    void sendsThroughARealServer();
    void wizardFillsTheGridAndTakesTheAcceptedRun();

private:
    // Looks a control up by object name and aborts the whole run with qFatal if it is missing, so
    // a renamed control fails loudly rather than through a null pointer.
    template <class W>
    W* child(const char* name)
    {
        W* widget = window->findChild<W*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    void runStatements() { child<QPushButton>("PrintEmailOwnerStatementsBtn")->click(); }
    // Display text of one grid cell, as the outcome columns show it.
    QString cell(int r, int column) { return window->model()->index(r, column).data().toString(); }
    qint64 addOwner(const QString& first, const QString& last, const QString& property, Money rent);

    std::unique_ptr<ReportFixture> fixture;
    std::unique_ptr<ScriptedResponder> responder;
    std::unique_ptr<TReport> report;
    std::unique_ptr<TProcessOwnerStatements> window;
    // Owned by the data module once init hands it over; this pointer only lets tests set refused
    // and read sent.
    PickyMailer* mailer = nullptr;
    // One temporary folder for the whole test object: printed.pdf and sent.pdf are overwritten on
    // each use rather than accumulated.
    QTemporaryDir printed;
    QStringList printLog;   // per print: the owner's name on the page and the e-mails sent by then
};

void tst_ProcessOwnerStatements::init()
{
    // Everything is rebuilt per test, and the global Report points at this test's report before
    // the window is made.
    fixture = std::make_unique<ReportFixture>();
    responder = std::make_unique<ScriptedResponder>();
    report = std::make_unique<TReport>();
    Report = report.get();
    // Loads the current period dates into the data module before the window is built.
    fixture->dm().GetCurrentEOMDates();
    auto owned = std::make_unique<PickyMailer>();
    mailer = owned.get();
    fixture->dm().setMailer(std::move(owned));
    window = std::make_unique<TProcessOwnerStatements>();
    // The report engine's printer writes a PDF instead of reaching a device.
    QPrinter& printer = report->frxReport1->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printLog.clear();
    // Replaces real printing: each statement goes to printed.pdf, and a successful print appends
    // the owner's name and the number of e-mails sent so far, which lets tests check the order of
    // e-mail and print. A failed print returns false and logs nothing.
    window->PrintStatement = [this](ReportEngine& engine) {
        engine.printer().setOutputFileName(printed.filePath(QStringLiteral("printed.pdf")));
        if (!engine.print())
            return false;
        // The first line of the address block is the owner's name.
        printLog << QStringLiteral("%1 after %2 sent").arg(report->ReportExtra.section(QLatin1Char('\n'), 0, 0)).arg(mailer->sent.size());
        return true;
    };
}

void tst_ProcessOwnerStatements::cleanup()
{
    // The window goes first, and both globals are cleared before the objects they point at are
    // destroyed, so no later test sees a stale pointer.
    window.reset();
    EndOfMonth = nullptr;
    Report = nullptr;
    report.reset();
    // Any dialog or question the test did not script fails here, listing each one.
    QVERIFY2(responder->unexpected.isEmpty(), qPrintable(responder->unexpected.join(QLatin1Char('\n'))));
    responder.reset();
    fixture.reset();
}

// Adds an owner whose e-mail is the lower-cased first name at example.com, one property, and a
// rent row dated 10 July 2024 for the given amount.
qint64 tst_ProcessOwnerStatements::addOwner(const QString& first, const QString& last, const QString& property, Money rent)
{
    const qint64 id = Fixture::insertOwner(fixture->db(), {.firstname = first, .lastname = last,
                                                           .email = first.toLower() + QStringLiteral("@example.com")});
    Fixture::insertProperty(fixture->db(), {.propertyID = property, .ownerID = id});
    Fixture::insertTrans(fixture->db(), {.date = QDate(2024, 7, 10), .ref = property, .gross = rent, .propertyID = property, .ownerID = id});
    return id;
}

void tst_ProcessOwnerStatements::statementRows()
{
    Database& db = fixture->db();
    const qint64 olive = fixture->ownerID;
    // June 2024 is closed with Olive's balance stored as 1000000, that is $100.00 in
    // ten-thousandths, which OpeningOwnerBalance brings forward.
    const qint64 june = Fixture::insertClosedMonth(db, QDate(2024, 6, 1), QDate(2024, 6, 30));
    fixture->exec(QStringLiteral("INSERT INTO eomownerbalance (eomID, ownerID, balance) VALUES (%1, %2, 1000000)").arg(june).arg(olive));
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP2"), .ownerID = olive});
    const qint64 bruno = Fixture::insertOwner(db, {.firstname = QStringLiteral("Bruno")});
    using T = Fixture::Trans;
    const auto fee = [](qint64 cents) { return std::optional<Money>(Money::fromCents(cents)); };
    // Only LATE, RR1 and JD1 should reach the statement: BEFORE and AFTER lie outside July, CLOSED
    // carries June's eomID, BRUNO belongs to another owner, and BONDOUT is a BP bond row.
    const QList<T> rows = {
        {.date = QDate(2024, 6, 30), .ref = QStringLiteral("BEFORE"), .ownerID = olive},
        {.date = QDate(2024, 8, 1), .ref = QStringLiteral("AFTER"), .ownerID = olive},
        {.date = QDate(2024, 7, 20), .ref = QStringLiteral("CLOSED"), .ownerID = olive, .eomID = june},
        {.date = QDate(2024, 7, 20), .ref = QStringLiteral("BRUNO"), .ownerID = bruno},
        {.date = QDate(2024, 7, 21), .ref = QStringLiteral("BONDOUT"), .transtype = QStringLiteral("BP"), .ownerID = olive},
        {.date = QDate(2024, 7, 31), .ref = QStringLiteral("LATE"), .gross = Money::fromDollars(10), .ownerID = olive},
        {.date = QDate(2024, 7, 19), .ref = QStringLiteral("RR1"), .gross = Money::fromDollars(50), .comm = fee(344),
         .comm_management = fee(138), .transtype = QStringLiteral("RR"), .propertyID = QStringLiteral("PROP2"), .ownerID = olive},
        {.date = QDate(2024, 7, 5), .ref = QStringLiteral("JD1"), .gross = Money::fromDollars(20), .transtype = QStringLiteral("JD"),
         .propertyID = QStringLiteral("PROP2"), .ownerID = olive},
    };
    for (const T& r : rows)
        Fixture::insertTrans(db, r);
    // Entered with a time of day: still the period's last day.
    fixture->exec(QStringLiteral("UPDATE trans SET \"date\" = '2024-07-31 15:30:00' WHERE ref = 'LATE'"));

    // The query takes its parameters in this order: owner, period start, period end, opening
    // balance.
    const Money opening = fixture->dm().OpeningOwnerBalance(olive);
    Query q(db.connection(), OwnerStatement::sql());
    q.bind(olive).bind(QDate(2024, 7, 1)).bind(QDate(2024, 7, 31)).bind(opening);
    q.exec();
    // A NULL column becomes an empty field, so blank fields in the expected rows are NULLs, while
    // 0.00 is a stored zero.
    const auto money = [&q](const char* column) { return q.isNull(QString::fromLatin1(column)) ? QString() : q.money(QString::fromLatin1(column)).toString2(); };
    // Rows come grouped by property, and each balance is the previous one plus income less fees
    // and expense: 100.00 + 800.00 − 77.00 = 823.00. RR1's income and fees are negative, so its
    // balance is 76.00 − 50.00 + 4.82 = 30.82, the fees being 3.44 + 1.38.
    QStringList got;
    while (q.next()) {
        got << QStringList{q.text(QStringLiteral("ref")), q.text(QStringLiteral("propertyID")), money("income"), money("fees"),
                           money("expense"), money("balance")}
                   .join(QLatin1Char('|'));
    }
    // ref | property | income | fees | expenses | balance, from 100.00 brought forward
    QCOMPARE(got, (QStringList{
                      "1001|PROP1|800.00|77.00||823.00",
                      "INV2231|PROP1|||148.50|674.50",
                      "OP240731|PROP1|||628.50|46.00",
                      "LATE|PROP1|10.00|0.00||56.00",
                      "JD1|PROP2|20.00|||76.00",
                      "RR1|PROP2|-50.00|-4.82||30.82",
                  }));
}

void tst_ProcessOwnerStatements::statementPdfShowsTheMonth()
{
    // The body stored in options follows a greeting built from the row's owner name; the subject
    // stays at the window's default.
    fixture->exec(QStringLiteral("UPDATE options SET email_body = 'Your statement for July is attached.'"));
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), false, true)});
    // Answers No to the approval question asked after the run.
    responder->answerQuestions({false});
    runStatements();

    QCOMPARE(mailer->sent.size(), 1);
    const MailMessage& message = mailer->sent[0].message;
    QCOMPARE(message.to, QStringList{"olive@example.com"});
    QCOMPARE(message.subject, QStringLiteral("Owners Statement"));
    QCOMPARE(message.body, QStringLiteral("Dear Olive Owner,\n\nYour statement for July is attached."));
    QCOMPARE(QFileInfo(message.attachmentPath).fileName(), QStringLiteral("owner_statement.pdf"));
    // The attachment's bytes are written to a file so pdftotext can read them.
    QFile pdf(printed.filePath(QStringLiteral("sent.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write(mailer->sent[0].attachment);
    pdf.close();

    const QString text = pdfText(pdf.fileName());
    for (const char* expected : {"Owner Statement", "Olive Owner", "1 July 2024 to 31 July 2024", "Opening balance", "Rent 1/07/2024 to 14/07/2024",
                                 "Plumber: replace kitchen tap washer", "Payment to Owner", "Closing balance", "-$54.00"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // Bonds, collected tenant charges and voided rows are not the owner's statement.
    for (const char* absent : {"Bond", "Water usage"})
        QVERIFY2(!text.contains(QLatin1String(absent)), absent);
}

void tst_ProcessOwnerStatements::ownerWithoutRowsClosesOnTheOpeningBalance()
{
    Database& db = fixture->db();
    const qint64 bea = Fixture::insertOwner(db, {.firstname = QStringLiteral("Bea"), .lastname = QStringLiteral("Baxter")});
    const qint64 june = Fixture::insertClosedMonth(db, QDate(2024, 6, 1), QDate(2024, 6, 30));
    // 3000000 in ten-thousandths is $300.00, brought forward from the closed June.
    fixture->exec(QStringLiteral("INSERT INTO eomownerbalance (eomID, ownerID, balance) VALUES (%1, %2, 3000000)").arg(june).arg(bea));
    // A bond taken and paid out is the owner's only open business, and it is not on the statement.
    for (const char* type : {"B", "BP"})
        Fixture::insertTrans(db, {.date = QDate(2024, 7, 8), .ref = QStringLiteral("BOND"), .gross = Money::fromDollars(500),
                                  .transtype = QString::fromLatin1(type), .ownerID = bea});
    window->SetOwners({row(bea, QStringLiteral("Bea Baxter"), QStringLiteral("bea@example.com"), false, true)});
    responder->answerQuestions({false});
    runStatements();

    // A statement is still sent when the owner has nothing on it for the month.
    QCOMPARE(mailer->sent.size(), 1);
    QFile pdf(printed.filePath(QStringLiteral("sent.pdf")));
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write(mailer->sent[0].attachment);
    pdf.close();
    const QString text = pdfText(pdf.fileName());
    // The opening balance in the heading and in the summary, and the closing balance.
    QCOMPARE(text.count(QLatin1String("$300.00")), 3);
}

void tst_ProcessOwnerStatements::emailGoesBeforePrintAndEveryOutcomeShows()
{
    const qint64 bea = addOwner(QStringLiteral("Bea"), QStringLiteral("Baxter"), QStringLiteral("BEA1"), Money::fromDollars(300));
    const qint64 cy = addOwner(QStringLiteral("Cy"), QStringLiteral("Cole"), QStringLiteral("CY1"), Money::fromDollars(200));
    // Olive has both ticks, Bea none, and Cy print only.
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), true, true),
                       row(bea, QStringLiteral("Bea Baxter"), QStringLiteral("bea@example.com"), false, false),
                       row(cy, QStringLiteral("Cy Cole"), QStringLiteral("cy@example.com"), true, false)});
    responder->answerQuestions({false});
    runStatements();

    // Olive printed after one e-mail had gone, her own, so a row's e-mail goes before its print;
    // Bea's unticked row is skipped and shows '-' in both outcome cells.
    QCOMPARE(printLog, (QStringList{"Olive Owner after 1 sent", "Cy Cole after 1 sent"}));
    QCOMPARE(mailer->sent.size(), 1);
    const QList<QStringList> outcomes = {{"Sent OK", "Printed"}, {"-", "-"}, {"-", "Printed"}};
    for (int r = 0; r < outcomes.size(); ++r) {
        QCOMPARE((QStringList{cell(r, OwnerStatementModel::ColEmailed), cell(r, OwnerStatementModel::ColPrinted)}), outcomes[r]);
        // With no failures, no e-mail cell is marked.
        QVERIFY(!GridMarks::isMarked(window->model()->index(r, OwnerStatementModel::ColEmail)));
    }
    // A row's balloon names the owner and both of its outcomes.
    QCOMPARE(window->PostEmailGridCellBalloon(0), QStringLiteral("Owner: Olive Owner\n\nEmail: Sent OK\nPrint: Printed"));
    QCOMPARE(child<QLabel>("ErrorLabel")->text(), QStringLiteral("Errors: 0"));
}

void tst_ProcessOwnerStatements::failedEmailsCountedAndAsked()
{
    const qint64 bea = addOwner(QStringLiteral("Bea"), QStringLiteral("Baxter"), QStringLiteral("BEA1"), Money::fromDollars(300));
    const qint64 cy = addOwner(QStringLiteral("Cy"), QStringLiteral("Cole"), QStringLiteral("CY1"), Money::fromDollars(200));
    // Refused addresses make the mailer throw MailError, and its text follows 'Error:' in the
    // outcome cell.
    mailer->refused = {QStringLiteral("olive@example.com"), QStringLiteral("cy@example.com")};
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), true, true),
                       row(bea, QStringLiteral("Bea Baxter"), QStringLiteral("bea@example.com"), false, true),
                       row(cy, QStringLiteral("Cy Cole"), QStringLiteral("cy@example.com"), false, true)});
    responder->answerQuestions({false});
    runStatements();

    // Each refused e-mail counts as one error, and the same count appears in the approval
    // question.
    QCOMPARE(child<QLabel>("ErrorLabel")->text(), QStringLiteral("Errors: 2"));
    QCOMPARE(responder->texts(), QStringList{"There where 2 Errors found.\n\nClick YES if your happy the Email/Owner statements where "
                                             "processed\nOR click NO to reselect and process again."});
    const QStringList emailed = {"Error:550 mailbox unavailable", "Sent OK", "Error:550 mailbox unavailable"};
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(cell(r, OwnerStatementModel::ColEmailed), emailed[r]);
        // Only the rows whose e-mail failed are marked.
        QCOMPARE(GridMarks::isMarked(window->model()->index(r, OwnerStatementModel::ColEmail)), r != 1);
    }
    // The failed e-mail does not stop the row's printing.
    QCOMPARE(printLog, QStringList{"Olive Owner after 0 sent"});
    QCOMPARE(cell(0, OwnerStatementModel::ColPrinted), QStringLiteral("Printed"));
    // The run button stays enabled after a declined run with errors.
    QVERIFY(child<QPushButton>("PrintEmailOwnerStatementsBtn")->isEnabled());
}

void tst_ProcessOwnerStatements::failureBeforeSendingNeverShowsTheLastOutcome()
{
    const qint64 bea = addOwner(QStringLiteral("Bea"), QStringLiteral("Baxter"), QStringLiteral("BEA1"), Money::fromDollars(300));
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), true, true),
                       row(bea, QStringLiteral("Bea Baxter"), QStringLiteral("bea@example.com"), true, true)});
    // After the first statement is out, the templates can no longer be found.
    const QString programFolder = fixture->dm().AppDir;
    // The wrapper keeps init's hook and moves AppDir on each print, so Olive's statement is built,
    // sent and printed while Bea's can no longer be built.
    const auto print = window->PrintStatement;
    window->PrintStatement = [&](ReportEngine& engine) {
        fixture->dm().AppDir = programFolder + QStringLiteral("moved/");
        return print(engine);
    };
    responder->answerQuestions({false});
    runStatements();
    // AppDir is restored so that the rest of the test and cleanup use the real folder again.
    fixture->dm().AppDir = programFolder;

    QCOMPARE(mailer->sent.size(), 1);
    QCOMPARE(cell(0, OwnerStatementModel::ColEmailed), QStringLiteral("Sent OK"));
    // Bea's cell shows her own failure rather than Olive's 'Sent OK', and a statement that cannot
    // be built skips that row's print as well.
    QCOMPARE(cell(1, OwnerStatementModel::ColEmailed), QStringLiteral("Error:The statement could not be produced."));
    QVERIFY(GridMarks::isMarked(window->model()->index(1, OwnerStatementModel::ColEmail)));
    QCOMPARE(cell(1, OwnerStatementModel::ColPrinted), QStringLiteral("-"));
    // Two questions: the report error, then the approval question counting that one failure.
    QCOMPARE(responder->texts().size(), 2);
    QVERIFY(responder->texts()[0].startsWith(QLatin1String("Error with Report\n\n")));
    QCOMPARE(responder->texts()[1], OwnerStatementModel::approvalQuestion(1));
}

void tst_ProcessOwnerStatements::emptySubjectProcessesNothing()
{
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), true, false)});
    // A subject that is blank after trimming counts as empty.
    child<QLineEdit>("emailSubjectEdit")->setText(QStringLiteral("   "));
    runStatements();
    // The subject warning is the only question: nothing is printed, sent or marked, and the
    // approval question never comes.
    QCOMPARE(responder->texts(), QStringList{"A subject line must be entered."});
    QVERIFY(printLog.isEmpty());
    QVERIFY(mailer->sent.isEmpty());
    QCOMPARE(cell(0, OwnerStatementModel::ColPrinted), QStringLiteral("-"));
}

void tst_ProcessOwnerStatements::selectAllAndTheEditRule()
{
    Row none = row(3, QStringLiteral("Nell None"), QStringLiteral("nell@example.com"), false, false);
    // A row without boxes offers no check state and no editable cell.
    none.hasBoxes = false;
    window->SetOwners({row(1, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), false, false),
                       row(2, QStringLiteral("Pat Post"), QString(), true, false), none});
    window->show();
    OwnerStatementModel* model = window->model();
    const auto ticks = [model](int column) {
        QList<QVariant> states;
        for (int r = 0; r < model->rowCount(); ++r)
            states << model->index(r, column).data(Qt::CheckStateRole);
        return states;
    };
    const QVariant on = Qt::Checked, off = Qt::Unchecked;
    // Select-all for e-mail ticks only rows that have an address; rows without boxes return no
    // check state at all.
    QTest::mouseClick(child<QCheckBox>("SelectAllEmail"), Qt::LeftButton);
    QCOMPARE(ticks(OwnerStatementModel::ColEmail), (QList<QVariant>{on, off, QVariant()}));
    QTest::mouseClick(child<QCheckBox>("SelectAllPrint"), Qt::LeftButton);
    QCOMPARE(ticks(OwnerStatementModel::ColPrint), (QList<QVariant>{on, on, QVariant()}));
    // A second click clears every print tick again.
    QTest::mouseClick(child<QCheckBox>("SelectAllPrint"), Qt::LeftButton);
    QCOMPARE(ticks(OwnerStatementModel::ColPrint), (QList<QVariant>{off, off, QVariant()}));

    // Only the two boxes, and "Email" only with an address.
    for (int column = 0; column < OwnerStatementModel::ColumnCount; ++column) {
        const bool box = column == OwnerStatementModel::ColPrint || column == OwnerStatementModel::ColEmail;
        QCOMPARE(window->PostEmailGridCanEditCell(0, column), box);
        QCOMPARE(window->PostEmailGridCanEditCell(1, column), column == OwnerStatementModel::ColPrint);
        QVERIFY(!window->PostEmailGridCanEditCell(2, column));
    }
    // The model itself refuses an e-mail tick on a row without an address, not only the grid.
    QVERIFY(!model->setData(model->index(1, OwnerStatementModel::ColEmail), Qt::Checked, Qt::CheckStateRole));

    // Showing again clears the select-all boxes but keeps the grid.
    window->hide();
    window->show();
    QVERIFY(!child<QCheckBox>("SelectAllEmail")->isChecked());
    QCOMPARE(ticks(OwnerStatementModel::ColEmail), (QList<QVariant>{on, off, QVariant()}));
    window->hide();
}

void tst_ProcessOwnerStatements::printDialogOnlyOnTheFirstRow_data()
{
    QTest::addColumn<bool>("firstTicked");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QStringList>("prints");
    // Only row 0 gets a print dialog, and only when it is ticked for print; later rows print
    // without one.
    QTest::newRow("first row printed: its dialog only") << true << 1 << QStringList{"Olive Owner after 0 sent", "Bea Baxter after 0 sent", "Cy Cole after 0 sent"};
    QTest::newRow("first row not ticked: no dialog at all") << false << 0 << QStringList{"Bea Baxter after 0 sent", "Cy Cole after 0 sent"};
}

void tst_ProcessOwnerStatements::printDialogOnlyOnTheFirstRow()
{
    QFETCH(bool, firstTicked);
    QFETCH(int, dialogs);
    QFETCH(QStringList, prints);
    const qint64 bea = addOwner(QStringLiteral("Bea"), QStringLiteral("Baxter"), QStringLiteral("BEA1"), Money::fromDollars(300));
    const qint64 cy = addOwner(QStringLiteral("Cy"), QStringLiteral("Cole"), QStringLiteral("CY1"), Money::fromDollars(200));
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QString(), firstTicked, false),
                       row(bea, QStringLiteral("Bea Baxter"), QString(), true, false), row(cy, QStringLiteral("Cy Cole"), QString(), true, false)});
    responder->answerQuestions({false});
    runStatements();
    QCOMPARE(responder->printDialogs, dialogs);
    QCOMPARE(printLog, prints);
}

void tst_ProcessOwnerStatements::previewChangesNothing()
{
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), true, true)});
    QString shown;
    // The preview runs modally; the driver reads the prepared pages' text and accepts.
    responder->setModalDriver([&](QDialog*) {
        shown = reportTexts(report->frxReport1->preparedPages()).join(QLatin1Char('\n'));
        return int(QDialog::Accepted);
    });
    // Double-clicking a row previews that owner's statement.
    window->PostEmailGridDblClickCell(0);
    QVERIFY(shown.contains(QLatin1String("Olive Owner")));
    QVERIFY(shown.contains(QLatin1String("Payment to Owner")));
    QCOMPARE(responder->printDialogs, 0);
    QVERIFY(printLog.isEmpty());
    QVERIFY(mailer->sent.isEmpty());
    QCOMPARE(cell(0, OwnerStatementModel::ColEmailed), QStringLiteral("-"));
    QCOMPARE(cell(0, OwnerStatementModel::ColPrinted), QStringLiteral("-"));
    // No question is asked either.
    QVERIFY(responder->requests.isEmpty());
}

void tst_ProcessOwnerStatements::approvalTellsTheWizard_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("choiceEnabled");
    QTest::addColumn<bool>("laterButtonEnabled");
    // Approval from the statements step leaves the wizard's choice widgets disabled and the later
    // button enabled; from the lock step, Step12, the reverse holds.
    QTest::newRow("from the statements step") << int(EndOfMonthSteps::Step9) << false << true;
    QTest::newRow("on completion, from the lock step") << int(EndOfMonthSteps::Step12) << true << false;
}

void tst_ProcessOwnerStatements::approvalTellsTheWizard()
{
    QFETCH(int, page);
    QFETCH(bool, choiceEnabled);
    QFETCH(bool, laterButtonEnabled);
    TEndOfMonth wizard;
    // The window reports to the wizard through the global EndOfMonth, set only around the run
    // because the wizard lives on this stack.
    EndOfMonth = &wizard;
    wizard.findChild<QStackedWidget*>(QStringLiteral("EOMPageControl"))->setCurrentIndex(page);
    wizard.ProcessWhenRadioGroup->setEnabled(true);
    wizard.ContinueOwnerStatementsBtn->setEnabled(true);
    wizard.ProcessOwnerStatementsBtn->setEnabled(true);
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QString(), false, false)});
    window->show();

    // Yes approves the run: the wizard records StatementsProcessed and the window closes with
    // Accepted.
    responder->answerQuestions({true});
    runStatements();
    EndOfMonth = nullptr;
    QVERIFY(wizard.StatementsProcessed);
    QCOMPARE(wizard.ProcessWhenRadioGroup->isEnabled(), choiceEnabled);
    QCOMPARE(wizard.ContinueOwnerStatementsBtn->isEnabled(), choiceEnabled);
    QCOMPARE(wizard.ProcessOwnerStatementsBtn->isEnabled(), laterButtonEnabled);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
}

void tst_ProcessOwnerStatements::declinedRunUnticksWhatWentOut()
{
    const qint64 bea = addOwner(QStringLiteral("Bea"), QStringLiteral("Baxter"), QStringLiteral("BEA1"), Money::fromDollars(300));
    const qint64 cy = addOwner(QStringLiteral("Cy"), QStringLiteral("Cole"), QStringLiteral("CY1"), Money::fromDollars(200));
    // Cy's e-mail will fail, and the cancelled print dialog keeps Olive's statement from printing.
    mailer->refused = {QStringLiteral("cy@example.com")};
    TEndOfMonth wizard;
    EndOfMonth = &wizard;
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QString(), true, false),
                       row(bea, QStringLiteral("Bea Baxter"), QStringLiteral("bea@example.com"), true, true),
                       row(cy, QStringLiteral("Cy Cole"), QStringLiteral("cy@example.com"), false, true)});
    // The first row's print dialog is cancelled: that statement is not printed.
    responder->setPrintDialogAnswer(false);
    responder->answerQuestions({false});
    runStatements();
    EndOfMonth = nullptr;
    // Declining leaves StatementsProcessed unset.
    QVERIFY(!wizard.StatementsProcessed);
    QCOMPARE(cell(0, OwnerStatementModel::ColPrinted), QStringLiteral("-"));
    QCOMPARE(printLog, QStringList{"Bea Baxter after 1 sent"});

    const QList<Row>& rows = window->model()->rows();
    // Declining unticks what went out, Bea's print and e-mail, and keeps Olive's unprinted tick
    // and Cy's failed e-mail tick.
    QCOMPARE((QList<bool>{rows[0].print, rows[1].print, rows[1].email, rows[2].email}), (QList<bool>{true, false, false, true}));

    // Running again redoes only what is still ticked.
    mailer->refused.clear();
    responder->setPrintDialogAnswer(true);
    responder->answerQuestions({false});
    // The rerun does only the ticked work, in row order: Olive's print, with row 0's dialog now
    // answered, comes after Bea's earlier e-mail; Cy's e-mail follows it.
    runStatements();
    QCOMPARE(printLog, (QStringList{"Bea Baxter after 1 sent", "Olive Owner after 1 sent"}));
    QCOMPARE(mailer->sent.size(), 2);
    QCOMPARE(mailer->sent[1].message.to, QStringList{"cy@example.com"});
    // Bea's row was not redone, and its outcome reads '-' again.
    QCOMPARE(cell(1, OwnerStatementModel::ColEmailed), QStringLiteral("-"));
}

void tst_ProcessOwnerStatements::sendsThroughARealServer()
{
    // A local SMTP server that reports each received message as a JSON object with its recipients
    // and saved attachments.
    SmtpTestServer server;
    QVERIFY2(server.isRunning(), qPrintable(server.startError()));
    // Without the fake mailer, the data module sends with the SMTP settings read from its ini
    // file.
    fixture->dm().setMailer(nullptr);
    {
        // The QSettings scope ends before the run, so the values are written to the file first.
        QSettings ini(fixture->dm().IniPath(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Options/ledHost"), QStringLiteral("127.0.0.1"));
        ini.setValue(QStringLiteral("Options/Port"), server.port());
        ini.setValue(QStringLiteral("Options/ledFrom"), QStringLiteral("rentals@harbourside.example"));
        ini.setValue(QStringLiteral("Options/Authentication"), 0);
    }
    window->SetOwners({row(fixture->ownerID, QStringLiteral("Olive Owner"), QStringLiteral("olive@example.com"), false, true)});
    responder->answerQuestions({true});
    runStatements();

    QCOMPARE(cell(0, OwnerStatementModel::ColEmailed), QStringLiteral("Sent OK"));
    const QList<QJsonObject> received = server.messages();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received[0].value("rcpt_tos").toArray(), QJsonArray({"olive@example.com"}));
    const QJsonArray attachments = received[0].value("attachments").toArray();
    QCOMPARE(attachments.size(), 1);
    QCOMPARE(attachments[0]["filename"].toString(), QStringLiteral("owner_statement.pdf"));
    const QString file = attachments[0]["file"].toString();
    QFile decoded(file);
    QVERIFY(decoded.open(QIODevice::ReadOnly));
    // The saved attachment starts with the PDF signature.
    QVERIFY(decoded.read(5) == "%PDF-");
    QVERIFY(pdfText(file).contains(QLatin1String("Olive Owner")));
}

void tst_ProcessOwnerStatements::wizardFillsTheGridAndTakesTheAcceptedRun()
{
    Database& db = fixture->db();
    const auto owner = [&db](const char* first, const char* last, const char* how, const char* email) {
        return Fixture::insertOwner(db, {.firstname = QString::fromLatin1(first), .lastname = QString::fromLatin1(last),
                                         .email = QString::fromLatin1(email), .postoremail = QString::fromLatin1(how)});
    };
    // postoremail B gives both ticks, E e-mail only and P print only; Max, with neither a method
    // nor an e-mail, gets no boxes.
    const qint64 zoe = owner("Zoe", "Zimmer", "B", "zoe@example.com");
    const qint64 abe = owner("Abe", "Abbott", "E", "abe@example.com");
    const qint64 max = owner("Max", "Miller", "", "");
    const qint64 vic = owner("Vic", "Voided", "P", "");
    const qint64 cal = owner("Cal", "Closed", "P", "");
    // Vic's only row is voided, Cal's lies in a closed month and Nia has none, so none of the
    // three is listed.
    owner("Nia", "Nothing", "P", "");
    for (qint64 id : {zoe, abe, max})
        Fixture::insertTrans(db, {.date = QDate(2024, 6, 2), .ownerID = id});   // open, whatever its date
    Fixture::insertTrans(db, {.ownerID = vic, .voidID = QDateTime(QDate(2024, 7, 3), QTime(9, 0))});
    Fixture::insertTrans(db, {.ownerID = cal, .eomID = Fixture::insertClosedMonth(db, QDate(2024, 6, 1), QDate(2024, 6, 30))});

    // The wizard reaches the window through the registry, which creates the global
    // ProcessOwnerStatements; the callbacks passed to createAll do nothing.
    WindowRegistry windows;
    windows.add(QStringLiteral("Process Owner Statements"), QStringLiteral("ProcessOwnerStatements"), 100,
                WindowRegistry::create(ProcessOwnerStatements));
    windows.createAll(nullptr, [](const QString&) {}, [](int) {});
    TEndOfMonth wizard;
    wizard.Windows = &windows;
    // Setting up the statements step fills the grid sorted by owner name, with each owner's
    // address shown even where only print is ticked.
    wizard.SetupStep(EndOfMonthSteps::Step9);

    QStringList got;
    for (const Row& r : ProcessOwnerStatements->model()->rows())
        got << QStringLiteral("%1|%2|%3|%4|%5").arg(r.ownerID).arg(r.owner).arg(r.hasBoxes ? QStringLiteral("boxes") : QStringLiteral("none"))
                   .arg(QString::fromLatin1(r.print ? "P" : "-") + QString::fromLatin1(r.email ? "E" : "-")).arg(r.address);
    QCOMPARE(got, (QStringList{QStringLiteral("%1|Abe Abbott|boxes|-E|abe@example.com").arg(abe),
                               QStringLiteral("%1|Max Miller|none|--|").arg(max),
                               QStringLiteral("%1|Olive Owner|boxes|P-|olive@example.com").arg(fixture->ownerID),
                               QStringLiteral("%1|Zoe Zimmer|boxes|PE|zoe@example.com").arg(zoe)}));

    // "Now" opens the window from the wizard; an accepted run, here with nothing ticked, ends the choice.
    EndOfMonth = &wizard;
    wizard.findChild<QStackedWidget*>(QStringLiteral("EOMPageControl"))->setCurrentIndex(EndOfMonthSteps::Step9);
    wizard.ProcessWhenRadioGroup->setValue(QStringLiteral("Now"));
    // Continuing with 'Now' opens the window modally; the driver unticks everything, runs it and
    // hands back its result, which the wizard takes as accepted.
    responder->setModalDriver([this](QDialog* dialog) {
        auto* statements = qobject_cast<TProcessOwnerStatements*>(dialog);
        statements->model()->selectAllPrint(false);
        statements->model()->selectAllEmail(false);
        statements->findChild<QPushButton*>(QStringLiteral("PrintEmailOwnerStatementsBtn"))->click();
        return statements->result();
    });
    responder->answerQuestions({true});
    wizard.ContinueOwnerStatementsBtn->click();
    QVERIFY(wizard.StatementsProcessed);
    QVERIFY(!wizard.ProcessWhenRadioGroup->isEnabled());
    QVERIFY(!wizard.ContinueOwnerStatementsBtn->isEnabled());
    // The only question is the approval question for zero errors.
    QCOMPARE(responder->texts(), QStringList{OwnerStatementModel::approvalQuestion(0)});
    // The registry's windows are destroyed here, before cleanup runs.
    windows.destroyAll();
}

QTEST_MAIN(tst_ProcessOwnerStatements)
#include "tst_processownerstatements.moc"

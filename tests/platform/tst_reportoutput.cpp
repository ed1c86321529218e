/*
 * Checks that a prepared two-page report of sixty payment rows comes out right as PDF, CSV, HTML,
 * RTF, XLSX, per-page PNG images, on the printer and in the interactive preview. Before each test,
 * init builds the same model and engine, loads the inline template and prepares it, so every test
 * works on identical prepared pages. The PDF results are read back through external command-line
 * tools called by run. ScriptedResponder stands in for the print dialog, file choosers, message
 * boxes and modal dialogs, so no test waits for a user.
 */
#include "tests/support/ScriptedResponder.h"

#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportPreview.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The master-data band repeats once per model row, and the page header and footer repeat on each
// page; sixty rows of height 5 on A5 prepare into two pages, which init asserts. The header text
// holds a semicolon, so the CSV export has to quote it. The footer's [Page] and [TotalPages]
// fields produce the "Page 2 of 2" the tests look for.
const QString Template = QStringLiteral(R"(<report format="quorvalen-report" version="1">
  <page paper="A5"/>
  <print copies="2" dialog="false"/>
  <preview zoom="whole-page"/>
  <band type="page-header" height="6"><text left="0" top="0" width="60" height="5">Tenant; name</text><text left="60" top="0" width="40" height="5" align="right">Paid</text></band>
  <band type="master-data" dataset="D" height="5">
    <text left="0" top="0" width="60" height="5">[D."name"]</text>
    <text left="60" top="0" width="40" height="5" align="right" format="money">[D."paid"]</text>
  </band>
  <band type="page-footer" height="6"><text left="0" top="0" width="100" height="5">Page [Page] of [TotalPages]</text></band>
</report>)");

// Returns the tool's standard output. A tool that cannot start, runs past 20 seconds or exits
// non-zero yields a marker string holding the program name and its stderr instead, so the
// contains() checks fail and print that text rather than hanging.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Decodes the file as UTF-8, or returns an empty string when it cannot be opened, so a missing
// export shows up as failed comparisons.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class tst_ReportOutput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pdfExport();
    void textExports();
    void pictureExport();
    void printing();
    void templateSettingsReplaceTheEngines();
    void preview();

private:
    // The model and engine are rebuilt by init before each test, while m_dir lives as long as the
    // test object; each test therefore writes under file names of its own.
    std::unique_ptr<QStandardItemModel> m_model;
    std::unique_ptr<ReportEngine> m_engine;
    QTemporaryDir m_dir;
};

void tst_ReportOutput::init()
{
    // The model starts with no rows and two columns; the header labels are the names the
    // template's [D."name"] and [D."paid"] fields look up.
    m_model = std::make_unique<QStandardItemModel>(0, 2);
    m_model->setHorizontalHeaderLabels({QStringLiteral("name"), QStringLiteral("paid")});
    // Names cycle with i % 3, so row 0 holds quotes, row 1 markup characters and row 2 a non-ASCII
    // letter; each export test checks how one of these is escaped.
    const QStringList names{QStringLiteral("Kim \"KJ\" Lee"), QStringLiteral("<Ann & Bo>"), QStringLiteral("Zoë Ng")};
    for (int i = 0; i < 60; ++i) {
        auto* name = new QStandardItem;
        name->setData(names[i % 3], Qt::EditRole);
        auto* paid = new QStandardItem;
        // The money format shows these values as dollars divided by 10000, so 1234500 prints as
        // $123.45; the largest value, 1234559, still prints as $123.45, so every row shows the
        // same amount.
        paid->setData(QVariant::fromValue<qlonglong>(1234500 + i), Qt::EditRole);
        m_model->appendRow({name, paid});
    }
    m_engine = std::make_unique<ReportEngine>();
    m_engine->setDataset(QStringLiteral("D"), m_model.get());
    m_engine->loadFromText(Template, QStringLiteral("Payments"));
    // prepare needs the dataset set and the template loaded first; every export below works from
    // the pages it produces.
    m_engine->prepare();
    QCOMPARE(m_engine->preparedPages().pageCount(), 2);
}

void tst_ReportOutput::pdfExport()
{
    const QString path = m_dir.filePath(QStringLiteral("payments.pdf"));
    m_engine->exportPdf(path);
    // With "-" as the output file, pdftotext writes the text to stdout, which run returns; -layout
    // keeps each row's name and amount on one line.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Zoë Ng")) && text.contains(QStringLiteral("$123.45")), qPrintable(text.left(300)));
    QVERIFY(text.contains(QStringLiteral("Page 2 of 2")));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Author:\\s+Quorvalen"))), qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Quorvalen"))));

    // Exporting into a folder that does not exist makes QPainter::begin fail. The warning is
    // declared as expected so it is not counted as a failure, and the engine must report the
    // failure by throwing ReportError.
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY_THROWS_EXCEPTION(ReportError, m_engine->exportPdf(QStringLiteral("/nonexistent/folder/x.pdf")));
}

void tst_ReportOutput::textExports()
{
    const QString csv = m_dir.filePath(QStringLiteral("p.csv"));
    m_engine->exportTo(ReportEngine::ExportFormat::Csv, csv);
    // Records are separated by CRLF and fields by semicolons. A field holding a semicolon or a
    // quote is enclosed in quotes with inner quotes doubled, while "<Ann & Bo>" is written bare.
    const QStringList lines = readAll(csv).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.value(0), QStringLiteral("\"Tenant; name\";Paid"));
    QCOMPARE(lines.value(1), QStringLiteral("\"Kim \"\"KJ\"\" Lee\";$123.45"));
    QCOMPARE(lines.value(2), QStringLiteral("<Ann & Bo>;$123.45"));
    // The footer row has a single text object, so its line ends with the separator followed by an
    // empty second field.
    QVERIFY(lines.contains(QStringLiteral("Page 2 of 2;")));

    const QString html = m_dir.filePath(QStringLiteral("p.html"));
    m_engine->exportTo(ReportEngine::ExportFormat::Html, html);
    const QString page = readAll(html);
    // Markup characters in the data must come out as entities, and each prepared page becomes one
    // element of class "page".
    QVERIFY(page.contains(QStringLiteral("&lt;Ann &amp; Bo&gt;")));
    QVERIFY(!page.contains(QStringLiteral("<Ann")));
    QCOMPARE(page.count(QStringLiteral("class=\"page\"")), 2);

    const QString rtf = m_dir.filePath(QStringLiteral("p.rtf"));
    m_engine->exportTo(ReportEngine::ExportFormat::Rtf, rtf);
    const QString doc = readAll(rtf);
    QVERIFY(doc.startsWith(QStringLiteral("{\\rtf1")));
    QVERIFY(doc.contains(QStringLiteral("Zo\\u235?")));
    QCOMPARE(doc.count(QStringLiteral("\\page")), 1);

    const QString xlsx = m_dir.filePath(QStringLiteral("p.xlsx"));
    m_engine->exportTo(ReportEngine::ExportFormat::Xlsx, xlsx);
    QFile book(xlsx);
    QVERIFY(book.open(QIODevice::ReadOnly));
    // An XLSX file is a ZIP archive, so its first two bytes must be the ZIP signature "PK".
    QCOMPARE(book.read(2), QByteArray("PK"));
}

void tst_ReportOutput::pictureExport()
{
    const QString path = m_dir.filePath(QStringLiteral("pages.png"));
    // Image export writes one PNG per page, inserting _1, _2 and so on before the extension of the
    // given path.
    m_engine->exportTo(ReportEngine::ExportFormat::Image, path);
    for (int p = 1; p <= 2; ++p) {
        QImage image(m_dir.filePath(QStringLiteral("pages_%1.png").arg(p)));
        QVERIFY(!image.isNull());
        // 148 mm at 150 dpi is 874.02 pixels; adding 0.5 before qRound gives 875, so the engine is
        // expected to round the width up.
        QCOMPARE(image.width(), qRound(148 * 150 / 25.4 + 0.5));   // A5 at 150 dots per inch
    }
}

void tst_ReportOutput::printing()
{
    // While it lives, the responder intercepts the print dialog, counts each time it is shown and
    // answers as scripted.
    ScriptedResponder responder;
    QPrinter& printer = m_engine->printer();
    // Printing to a PDF file lets the test read back what was printed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString first = m_dir.filePath(QStringLiteral("printed.pdf"));
    printer.setOutputFileName(first);

    // The template turned the dialog off; the caller may turn it on again.
    QCOMPARE(m_engine->printOptions().showDialog, false);
    // With showDialog false, print goes straight to the printer: no dialog is counted, and the
    // file holds both pages.
    QVERIFY(m_engine->print());
    QCOMPARE(responder.printDialogs, 0);
    QVERIFY(run(QStringLiteral("pdftotext"), {first, QStringLiteral("-")}).contains(QStringLiteral("Page 2 of 2")));

    m_engine->printOptions().showDialog = true;
    responder.setPrintDialogAnswer(false);
    QFile::remove(first);
    // A cancelled dialog makes print return false and print nothing; the file was removed
    // beforehand, so its absence proves this.
    QVERIFY(!m_engine->print());
    QCOMPARE(responder.printDialogs, 1);
    QVERIFY(!QFile::exists(first));

    // What the dialog chose stays with the engine for the next print.
    responder.setPrintDialogAnswer(true);
    QVERIFY(m_engine->print());
    // The engine keeps the very same QPrinter object, so the output file name set before the
    // dialogs is still in effect.
    QCOMPARE(&m_engine->printer(), &printer);
    QCOMPARE(m_engine->printer().outputFileName(), first);
    QVERIFY(QFile::exists(first));
}

void tst_ReportOutput::templateSettingsReplaceTheEngines()
{
    QCOMPARE(m_engine->printOptions().copies, 2);
    QVERIFY(m_engine->previewOptions().zoom == ReportEngine::PreviewOptions::Zoom::WholePage);
    // A template with no print or preview elements resets the options to one copy, dialog shown
    // and page-width zoom, instead of keeping the previous template's settings.
    m_engine->loadFromText(QStringLiteral("<report format=\"quorvalen-report\"/>"), QStringLiteral("Plain"));
    QCOMPARE(m_engine->printOptions().copies, 1);
    QCOMPARE(m_engine->printOptions().showDialog, true);
    QVERIFY(m_engine->previewOptions().zoom == ReportEngine::PreviewOptions::Zoom::PageWidth);
}

void tst_ReportOutput::preview()
{
    ScriptedResponder responder;
    const QString exported = m_dir.filePath(QStringLiteral("from-preview.csv"));
    // The preview's export asks for a file name, and the responder hands out this path.
    responder.choosePaths({exported});
    int shown = 0;
    QStringList seen;   // what the preview showed, checked below
    // Replaces the user at the modal preview and records each step in seen; any dialog that is not
    // a ReportPreview is rejected.
    responder.setModalDriver([&](QDialog* dialog) {
        ++shown;
        auto* preview = qobject_cast<ReportPreview*>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        auto* spin = preview->findChild<QSpinBox*>(QStringLiteral("PageSpin"));
        // The page spin box's maximum equals the number of prepared pages.
        seen << QStringLiteral("pages %1").arg(spin->maximum());
        preview->findChild<QPushButton*>(QStringLiteral("NextPageButton"))->click();
        // currentPage counts from 0 while the spin box shows page numbers from 1, so after Next
        // they read 1 and 2.
        seen << QStringLiteral("next %1 %2").arg(preview->currentPage()).arg(spin->value());
        preview->findChild<QPushButton*>(QStringLiteral("FirstPageButton"))->click();
        seen << QStringLiteral("first %1").arg(preview->currentPage());
        // findNext ignores case and moves to the page holding the match, here index 1 with "Page 2
        // of 2"; with no match it returns false.
        const bool found = preview->findNext(QStringLiteral("page 2 OF"));   // any case
        seen << QStringLiteral("found %1 on %2").arg(found).arg(preview->currentPage());
        seen << QStringLiteral("missing found %1").arg(preview->findNext(QStringLiteral("nobody")));
        preview->exportAs(int(ReportEngine::ExportFormat::Csv));
        preview->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
        // Close sets the dialog's result, which the driver returns as the result of exec;
        // showReport then reports success.
        return preview->result();
    });
    QVERIFY(m_engine->showReport());
    QCOMPARE(shown, 1);
    QCOMPARE(seen, (QStringList{QStringLiteral("pages 2"), QStringLiteral("next 1 2"), QStringLiteral("first 0"),
                                QStringLiteral("found 1 on 1"), QStringLiteral("missing found 0")}));
    QVERIFY(readAll(exported).contains(QStringLiteral("Zoë Ng;$123.45")));
    // unexpected collects every dialog nobody scripted, so it must stay empty.
    QVERIFY(responder.unexpected.isEmpty());

    // A template error is shown by the engine itself, with no preview.
    m_engine->loadFromText(QStringLiteral("<report format=\"quorvalen-report\"><band type=\"summary\" height=\"5\">"
                                          "<text left=\"0\" top=\"0\" width=\"9\" height=\"5\">[D.\"nosuchfield\"]</text></band></report>"),
                           QStringLiteral("Broken"));
    // The count of shown dialogs stays at 1, so no preview was opened, and the last message text
    // must name the field that dataset D lacks.
    QVERIFY(!m_engine->showReport());
    QCOMPARE(shown, 1);
    QVERIFY(responder.texts().last().contains(QStringLiteral("nosuchfield")));
}

QTEST_MAIN(tst_ReportOutput)
#include "tst_reportoutput.moc"

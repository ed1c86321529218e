/*
 * Tests a report layout engine end to end by building in-memory item models as named datasets,
 * wrapping band XML in a report root, loading it into a ReportEngine and reading back the prepared
 * DisplayList as per-page texts, rectangles or markup. Every engine test follows the same order:
 * register datasets with setDataset, load a template, call prepare, then read preparedPages. Most
 * tests go through the shared Listing template, which has titles, page bands, a day group, running
 * sums and totals. The rest build small templates of their own for escaping, master-detail joins,
 * splitting, growth, lazy opening and visibility, and one test drives ValueFormat directly.
 */
#include "platform/money/Money.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ValueFormat.h"

#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A model with named columns and the given rows, as a query would give them.
std::unique_ptr<QStandardItemModel> table(const QStringList& columns, const QList<QVariantList>& rows)
{
    // The model starts with no rows and one column per name, and each appended row adds items that
    // the model then owns. A null QVariant in a row leaves that cell without a value, which the
    // totals and visibility tests rely on.
    auto model = std::make_unique<QStandardItemModel>(0, int(columns.size()));
    model->setHorizontalHeaderLabels(columns);
    for (const QVariantList& row : rows) {
        QList<QStandardItem*> items;
        for (const QVariant& v : row) {
            auto* item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        model->appendRow(items);
    }
    return model;
}

// QString::arg with two arguments puts the page element in %1 and the bands in %2, so the page
// always comes first. The small A5 default makes a few dozen rows enough to force page breaks.
QString report(const QString& bands, const QString& page = QStringLiteral("<page paper=\"A5\"/>"))
{
    return QStringLiteral("<report format=\"quorvalen-report\" version=\"1\">%1%2</report>").arg(page, bands);
}

// The texts of each page, in drawing order.
QList<QStringList> pageTexts(const DisplayList& list)
{
    // Only Text items are collected, through the list's textOf. Items of any other kind, such as
    // rich-text boxes, leave no entry, so page lists hold printed plain text in drawing order.
    QList<QStringList> pages;
    for (const DisplayPage& page : list.pages) {
        QStringList texts;
        for (const DisplayItem& item : page.items)
            if (item.kind == DisplayItem::Kind::Text)
                texts << list.textOf(item);
        pages << texts;
    }
    return pages;
}

// Page boundaries are lost here, so this suits tests that check only the order in which texts
// appear.
QStringList allTexts(const DisplayList& list)
{
    QStringList out;
    for (const QStringList& page : pageTexts(list))
        out += page;
    return out;
}

// The shared template has a title printed once, a header and footer on every page, and a group
// keyed by the day column. Each row prints the amount, a running sum over the whole report and one
// that restarts for each Day group. A group footer and a final summary print SUM and COUNT.
// Bracketed parts are expressions, so D."amount" reads column amount of dataset D.
const QString Listing = QStringLiteral(R"(
  <band type="report-title" height="10"><text left="0" top="0" width="100" height="6">Title</text></band>
  <band type="page-header" height="6"><text left="0" top="0" width="100" height="5">Header</text></band>
  <band type="group-header" name="Day" condition='[D."day"]' height="6"><text left="0" top="0" width="100" height="5">Day [D."day"]</text></band>
  <band type="master-data" dataset="D" height="5">
    <text left="0" top="0" width="60" height="5">Row [D."n"]</text>
    <text left="60" top="0" width="40" height="5" format="money">[D."amount"] [RUNNINGSUM(D."amount")] [RUNNINGSUM(D."amount", Day)]</text>
  </band>
  <band type="group-footer" group="Day" height="6"><text left="0" top="0" width="120" height="5" format="money">Day total [SUM(D."amount")] of [COUNT(D)]</text></band>
  <band type="summary" height="6"><text left="0" top="0" width="120" height="5" format="money">Total [SUM(D."amount")] of [COUNT(D)]</text></band>
  <band type="page-footer" height="6"><text left="0" top="0" width="100" height="5">Page [Page] of [TotalPages]</text></band>
)");

// The listing laid out over rows of (n, day, amount).
DisplayList listing(const QList<QVariantList>& rows)
{
    // The engine keeps only a pointer to the model, so the model must live until prepare has run.
    // The returned DisplayList is built before both locals are destroyed.
    auto model = table({QStringLiteral("n"), QStringLiteral("day"), QStringLiteral("amount")}, rows);
    ReportEngine engine;
    engine.setDataset(QStringLiteral("D"), model.get());
    engine.loadFromText(report(Listing), QStringLiteral("Listing"));
    engine.prepare();
    return engine.preparedPages();
}

} // namespace

// QTest runs the private slots as test functions, and each name_data slot supplies table rows to
// the slot of the same name.
class tst_ReportLayout : public QObject {
    Q_OBJECT
private slots:
    void pageBandsRepeat();
    void groupHeaderNeverStranded();
    void totals_data();
    void totals();
    void appendedReportsKeepEarlierPages();
    void missingTemplate_data();
    void missingTemplate();
    void malformedTemplates_data();
    void malformedTemplates();
    void formats_data();
    void formats();
    void variables();
    void dataIsEscapedInRichText();
    void detailRowsFollowTheirMaster();
    void tallTextSplitsAcrossPages();
    void grownTextPushesObjectsBelow();
    void datasetOpenedWhenFirstRead();
    void visibility();
};

void tst_ReportLayout::pageBandsRepeat()
{
    QList<QVariantList> rows;
    // Amounts of 10000 are one dollar each. The day string changes every 20 rows (i / 20 runs 0 to
    // 4), which gives five groups.
    for (int i = 0; i < 100; ++i)
        rows << QVariantList{i, QStringLiteral("2024-01-0%1").arg(1 + i / 20), qlonglong(10000)};
    const QList<QStringList> pages = pageTexts(listing(rows));
    // More than two pages means the loop checks a first, a middle and a last page.
    QVERIFY(pages.size() > 2);
    for (int p = 0; p < pages.size(); ++p) {
        QCOMPARE(pages[p].count(QStringLiteral("Title")), p == 0 ? 1 : 0);
        QCOMPARE(pages[p].count(QStringLiteral("Header")), 1);
        // The page footer must be the last text drawn on each page, and TotalPages must equal the
        // final page count even on pages laid out before the count was known.
        QCOMPARE(pages[p].last(), QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size()));
    }
    // The page header stands above every row of its page.
    for (const QStringList& page : pages) {
        // indexOf gives -1 on a page without rows, such as one that only carries the summary, and
        // the check lets that pass.
        const qsizetype row = page.indexOf(QRegularExpression(QStringLiteral("^Row")));
        QVERIFY(row < 0 || page.indexOf(QStringLiteral("Header")) < row);
    }
}

void tst_ReportLayout::groupHeaderNeverStranded()
{
    // Many small groups: whatever the page length, some header falls near a page foot.
    QList<QVariantList> rows;
    // Three rows share each day (1 + i / 3 runs 1 to 30, zero-padded to two digits), giving 30
    // small groups spread over several pages.
    for (int i = 0; i < 90; ++i)
        rows << QVariantList{i, QStringLiteral("2024-02-%1").arg(1 + i / 3, 2, 10, QLatin1Char('0')), qlonglong(10000)};
    const QList<QStringList> pages = pageTexts(listing(rows));
    QVERIFY(pages.size() > 1);
    int headers = 0;
    for (const QStringList& page : pages)
        for (int i = 0; i < page.size(); ++i)
            if (page[i].startsWith(QLatin1String("Day 2024"))) {
                ++headers;
                // A group header's text starts with the day, while its footer starts with "Day
                // total", so only headers match here. Each header must be followed directly by its
                // first row on the same page, which means a header with no room for a row below it
                // moves to the next page.
                QVERIFY2(i + 1 < page.size() && page[i + 1].startsWith(QLatin1String("Row")), qPrintable(page[i]));
            }
    // Thirty matches means each group header was printed exactly once, never dropped and never
    // repeated on a continuation page.
    QCOMPARE(headers, 30);
}

void tst_ReportLayout::totals_data()
{
    QTest::addColumn<QList<QVariantList>>("rows");
    QTest::addColumn<QStringList>("expected");   // texts that must appear, in order

    // amounts are stored ten-thousandths: 12345 is $1.2345
    QTest::newRow("two groups") << QList<QVariantList>{{1, QStringLiteral("A"), qlonglong(12345)},
                                                        {2, QStringLiteral("A"), qlonglong(10000)},
                                                        {3, QStringLiteral("B"), qlonglong(-5000)}}
                                << QStringList{QStringLiteral("$1.23 $1.23 $1.23"), QStringLiteral("$1.00 $2.23 $2.23"),
                                               QStringLiteral("Day total $2.23 of 2"), QStringLiteral("-$0.50 $1.73 -$0.50"),
                                               QStringLiteral("Day total -$0.50 of 1"), QStringLiteral("Total $1.73 of 3")};
    // 30 rows of 3333 make 99990, that is 9.999, shown as $10.00. Rounding each row to $0.33
    // before adding would give $9.90 instead.
    QTest::newRow("exact over many rows") << [] {
        QList<QVariantList> rows;
        for (int i = 0; i < 30; ++i)
            rows << QVariantList{i, QStringLiteral("A"), qlonglong(3333)};   // 0.3333 each
        return rows;
    }() << QStringList{QStringLiteral("Day total $10.00 of 30"), QStringLiteral("Total $10.00 of 30")};
    // The null amount adds nothing to SUM, but its row still counts, so the footer shows 2.
    QTest::newRow("null amounts add nothing") << QList<QVariantList>{{1, QStringLiteral("A"), QVariant()}, {2, QStringLiteral("A"), qlonglong(20000)}}
                                              << QStringList{QStringLiteral("Day total $2.00 of 2")};
    // With no rows, no group header or footer appears, yet the summary still prints a zero sum and
    // a count of 0.
    QTest::newRow("no rows") << QList<QVariantList>{} << QStringList{QStringLiteral("Total $0.00 of 0")};
}

void tst_ReportLayout::totals()
{
    QFETCH(QList<QVariantList>, rows);
    QFETCH(QStringList, expected);
    const QStringList texts = allTexts(listing(rows));
    // from moves past each match, so the expected texts must appear in this order, although other
    // texts may lie between them.
    int from = 0;
    for (const QString& e : expected) {
        const int at = int(texts.indexOf(e, from));
        // On a miss at the first entry, from - 1 is -1, and QList::value returns an empty string
        // instead of failing.
        QVERIFY2(at >= 0, qPrintable(e + QStringLiteral(" not found after ") + texts.value(from - 1)));
        from = at + 1;
    }
}

void tst_ReportLayout::appendedReportsKeepEarlierPages()
{
    auto first = table({QStringLiteral("n"), QStringLiteral("day"), QStringLiteral("amount")}, {{1, QStringLiteral("A"), qlonglong(10000)}});
    ReportEngine engine;
    engine.setDataset(QStringLiteral("D"), first.get());
    engine.loadFromText(report(Listing), QStringLiteral("Listing"));
    // prepare(true) starts from an empty page list. The dump of this first run is kept to compare
    // against a later fresh run.
    engine.prepare(true);
    const QString firstDump = engine.preparedPages().dump();

    auto second = table({QStringLiteral("n"), QStringLiteral("day"), QStringLiteral("amount")}, {{7, QStringLiteral("B"), qlonglong(20000)}});
    // The dataset D is pointed at another model between runs, and prepare(false) appends the new
    // run's pages after the earlier ones.
    engine.setDataset(QStringLiteral("D"), second.get());
    engine.prepare(false);

    const QList<QStringList> pages = pageTexts(engine.preparedPages());
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[0].contains(QStringLiteral("Row 1")));
    QVERIFY(pages[1].contains(QStringLiteral("Row 7")));
    QVERIFY(pages[1].contains(QStringLiteral("Title")));        // each appended report has its title
    // Page numbering spans both runs, so the first run's footer must read "of 2" once the second
    // run has been appended.
    QCOMPARE(pages[0].last(), QStringLiteral("Page 1 of 2"));   // the count covers every page
    QCOMPARE(pages[1].last(), QStringLiteral("Page 2 of 2"));
    // filter is case-sensitive, so "Day total" lines do not match. The last match is the second
    // run's summary, which counts only its own single row.
    QCOMPARE(pages[1].filter(QStringLiteral("Total")).last(), QStringLiteral("Total $2.00 of 1"));   // totals start afresh

    // A fresh run keeps only the current dataset's single row, so it makes one page that differs
    // from the first run's dump.
    engine.prepare(true);
    QCOMPARE(engine.preparedPages().pageCount(), 1);
    QVERIFY(engine.preparedPages().dump() != firstDump);
}

void tst_ReportLayout::missingTemplate_data()
{
    QTest::addColumn<bool>("failIfMissing");
    QTest::newRow("failing") << true;
    QTest::newRow("not failing") << false;
}

void tst_ReportLayout::missingTemplate()
{
    QFETCH(bool, failIfMissing);
    ReportEngine engine;
    // A template is loaded first so the test can see that a failed load removes it.
    engine.loadFromText(report(Listing), QStringLiteral("Earlier"));
    QVERIFY(engine.hasTemplate());
    const QString missing = QStringLiteral("/nonexistent/reports/Nothing.fr3");
    if (failIfMissing) {
        try {
            // With failIfMissing true, a missing file raises a ReportError whose message names the
            // path. With false, the same file only makes loadFromFile return false.
            engine.loadFromFile(missing, true);
            QFAIL("a missing template must raise");
        } catch (const ReportError& e) {
            QVERIFY(e.message().contains(missing));
        }
    } else {
        QCOMPARE(engine.loadFromFile(missing, false), false);
    }
    // Either way the engine emptied itself first.
    QVERIFY(!engine.hasTemplate());
    // prepare with no template loaded raises instead of producing empty pages.
    QVERIFY_THROWS_EXCEPTION(ReportError, engine.prepare());
}

void tst_ReportLayout::malformedTemplates_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("message");
    // Each row pairs bad input with a fragment that the error message must contain. These cover
    // text that is not the expected XML root, an unsupported version, and unknown bands,
    // attributes, functions and formats.
    QTest::newRow("not xml") << QStringLiteral("object frxReport: TfrxReport") << QStringLiteral("no Quorvalen report template");
    QTest::newRow("other xml") << QStringLiteral("<TfrxReport Version=\"4\"/>") << QStringLiteral("no Quorvalen report template");
    QTest::newRow("newer version") << QStringLiteral("<report format=\"quorvalen-report\" version=\"2\"/>") << QStringLiteral("version 2");
    QTest::newRow("unknown band") << report(QStringLiteral("<band type=\"column-header\" height=\"5\"/>")) << QStringLiteral("no band type");
    QTest::newRow("unknown attribute") << report(QStringLiteral("<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"5\" height=\"5\" colour=\"red\"/></band>"))
                                       << QStringLiteral("no attribute colour");
    QTest::newRow("open bracket") << report(QStringLiteral("<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"5\" height=\"5\">[ReportTitle</text></band>"))
                                  << QStringLiteral("never closed");
    QTest::newRow("unknown function") << report(QStringLiteral("<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"5\" height=\"5\">[AVG(D.\"x\")]</text></band>"))
                                      << QStringLiteral("no function");
    // A running total in a page header is rejected at load time, and the message is expected to
    // mention RUNNINGSUM.
    QTest::newRow("total in a page header") << report(QStringLiteral(
        "<band type=\"page-header\" height=\"5\"><text left=\"0\" top=\"0\" width=\"5\" height=\"5\">[SUM(D.\"x\")]</text></band>"
        "<band type=\"master-data\" dataset=\"D\" height=\"5\"/>")) << QStringLiteral("RUNNINGSUM");
    // A group footer that names a group no earlier header declared is rejected.
    QTest::newRow("footer without header") << report(QStringLiteral("<band type=\"group-footer\" group=\"G\" height=\"5\"/>"))
                                           << QStringLiteral("before a group header");
    QTest::newRow("unknown format") << report(QStringLiteral("<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"5\" height=\"5\" format=\"percent\">x</text></band>"))
                                    << QStringLiteral("no format");
}

void tst_ReportLayout::malformedTemplates()
{
    QFETCH(QString, xml);
    QFETCH(QString, message);
    // The bad file is written into a temporary directory, which is removed when dir leaves scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bad.fr3"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    file.close();

    ReportEngine engine;
    try {
        // failIfMissing false excuses only an absent file. An existing file with bad content must
        // still raise.
        engine.loadFromFile(path, false);
        QFAIL("a malformed template must raise even without failIfMissing");
    } catch (const ReportError& e) {
        // The message must name both the file path and the specific fault, and it is printed when
        // the check fails.
        QVERIFY2(e.message().contains(path) && e.message().contains(message), qPrintable(e.message()));
    }
    QVERIFY(!engine.hasTemplate());
}

void tst_ReportLayout::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // Stored money is in ten-thousandths, so 12345678 is 1234.5678, which rounds to 1234.57 in
    // every money row below.
    const QVariant stored = QVariant::fromValue<qlonglong>(12345678);   // 1234.5678 as stored
    QTest::newRow("money default") << "money" << "" << stored << "$1,234.57";
    // A printf-style pattern gives bare digits, with no currency sign and no grouping.
    QTest::newRow("money grid") << "money" << "%.2f" << stored << "1234.57";
    // Patterns split on ';' into sections. With an empty negative section, -5000 (that is -0.50)
    // takes the first section with a leading minus.
    QTest::newRow("money totals") << "money" << "$#,##0.00;;" << QVariant::fromValue<qlonglong>(-5000) << "-$0.50";
    // Zero picks the third section, so it prints the word instead of digits.
    QTest::newRow("money zero word") << "money" << "#,##0.00;;Zero" << QVariant::fromValue<qlonglong>(0) << "Zero";
    QTest::newRow("money plain") << "money" << "0.00;;" << stored << "1234.57";
    QTest::newRow("money no grouping") << "money" << "$0.00" << stored << "$1234.57";
    // The money format accepts a Money value as well as a stored integer. fromCents(150) prints as
    // $1.50.
    QTest::newRow("money value") << "money" << "" << QVariant::fromValue(Money::fromCents(150)) << "$1.50";
    // A null value prints as an empty string rather than $0.00.
    QTest::newRow("money null is blank") << "money" << "" << QVariant() << "";
    QTest::newRow("number") << "number" << "#,##0" << QVariant::fromValue<qlonglong>(1234567) << "1,234,567";
    // A stored date string in year-month-day form is parsed, and with no pattern it prints as
    // day/month/year.
    QTest::newRow("stored date") << "date" << "" << QVariant(QStringLiteral("2024-03-09")) << "09/03/2024";
    QTest::newRow("stored date-time") << "date" << "d MMMM yyyy hh:mm" << QVariant(QStringLiteral("2024-03-09 14:05:00")) << "9 March 2024 14:05";
    QTest::newRow("date value") << "date" << "dd.MM.yy" << QVariant(QDate(2024, 12, 31)) << "31.12.24";
    // With no pattern a boolean prints Yes for 1. A pattern gives the true word before ';' and the
    // false word after it.
    QTest::newRow("boolean") << "boolean" << "" << QVariant(1) << "Yes";
    QTest::newRow("boolean own words") << "boolean" << "Allowed;Not allowed" << QVariant(0) << "Not allowed";
    QTest::newRow("choice") << "choice" << "W=Weekly;F=Fortnightly" << QVariant(QStringLiteral("F")) << "Fortnightly";
    // Choice codes match case-sensitively, and a code that is not listed is printed unchanged.
    QTest::newRow("choice unknown code") << "choice" << "W=Weekly;F=Fortnightly" << QVariant(QStringLiteral("w")) << "w";
    // With no format at all, a Money value prints with two decimals and no currency sign.
    QTest::newRow("no format money value") << "" << "" << QVariant::fromValue(Money::fromCount(25)) << "0.00";
}

void tst_ReportLayout::formats()
{
    QFETCH(QString, format);
    QFETCH(QString, pattern);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // ValueFormat is used directly here, without an engine or template.
    QCOMPARE(ValueFormat::parse(format, pattern).format(value), expected);
}

void tst_ReportLayout::variables()
{
    ReportEngine engine;
    QStringList asked;
    // The handler is asked for names the template uses that the engine does not resolve itself. It
    // answers by assigning value, and leaving value untouched counts as no answer.
    engine.setVariableHandler([&](const QString& name, QVariant& value) {
        asked << name;
        if (name.compare(QLatin1String("ReportTitle"), Qt::CaseInsensitive) == 0)
            value = QStringLiteral("Listing");
    });
    // Both spellings reach the handler as written. "[[" is an escape, so "[[1]" prints a literal
    // "[1]" and is not passed to the handler.
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"90\" height=\"5\">[reporttitle] / [REPORTTITLE] [[1]</text></band>")),
        QStringLiteral("V"));
    engine.prepare();
    QCOMPARE(allTexts(engine.preparedPages()), QStringList{QStringLiteral("Listing / Listing [1]")});
    // The handler is called once per occurrence, with the name exactly as spelled in the template.
    QCOMPARE(asked, (QStringList{QStringLiteral("reporttitle"), QStringLiteral("REPORTTITLE")}));

    // A variable nobody answers is an error of the template, named in the message.
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"90\" height=\"5\">[NoSuchThing]</text></band>")),
        QStringLiteral("V"));
    // Loading succeeded above, so an unanswered variable is only detected during prepare.
    try {
        engine.prepare();
        QFAIL("an unanswered variable must raise");
    } catch (const ReportError& e) {
        QVERIFY(e.message().contains(QLatin1String("NoSuchThing")));
    }
}

void tst_ReportLayout::dataIsEscapedInRichText()
{
    // The value holds markup, an ampersand, an image tag and a newline, to show how each output
    // kind treats data.
    auto model = table({QStringLiteral("note")}, {{QStringLiteral("<b>not bold</b> & <img src=x>\nsecond line")}});
    ReportEngine engine;
    engine.setDataset(QStringLiteral("D"), model.get());
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"master-data\" dataset=\"D\" height=\"20\">"
        "<rich left=\"0\" top=\"0\" width=\"100\" height=\"10\"><![CDATA[<i>Note:</i> [D.\"note\"]]]></rich>"
        "<text left=\"0\" top=\"10\" width=\"120\" height=\"10\">[D.\"note\"]</text></band>")), QStringLiteral("R"));
    engine.prepare();
    const auto& items = engine.preparedPages().pages.first().items;
    // Only the rich box and the text box are drawn, with no extra items such as borders.
    QCOMPARE(items.size(), 2);
    // In a rich object the template's own markup is kept, while data is HTML-escaped and its
    // newline becomes <br/>.
    QCOMPARE(items[0].html, QStringLiteral("<i>Note:</i> &lt;b&gt;not bold&lt;/b&gt; &amp; &lt;img src=x&gt;<br/>second line"));
    QCOMPARE(items[1].text, QStringLiteral("<b>not bold</b> & <img src=x>\nsecond line"));   // plain text: shown as it is
}

void tst_ReportLayout::detailRowsFollowTheirMaster()
{
    // Owner 9 in the transactions matches no owner and must never print. Bob's rows keep dataset
    // order ($5.00 before $2.50), and Cy has none.
    auto owners = table({QStringLiteral("ownerID"), QStringLiteral("name")}, {{1, QStringLiteral("Ann")}, {2, QStringLiteral("Bob")}, {3, QStringLiteral("Cy")}});
    auto trans = table({QStringLiteral("OwnerId"), QStringLiteral("gross")},
                       {{2, qlonglong(50000)}, {1, qlonglong(10000)}, {2, qlonglong(25000)}, {9, qlonglong(1)}});
    ReportEngine engine;
    engine.setDataset(QStringLiteral("Owners"), owners.get());
    engine.setDataset(QStringLiteral("Trans"), trans.get());
    // The zero-height group header prints nothing but restarts SUM and COUNT per owner. The join
    // fields match "OwnerId" even though the template spells them ownerID and ownerid.
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"group-header\" name=\"Owner\" condition='[Owners.\"ownerID\"]' height=\"0\"/>"
        "<band type=\"master-data\" dataset=\"Owners\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">[Owners.\"name\"]</text></band>"
        "<band type=\"detail-data\" dataset=\"Trans\" master-field=\"ownerID\" detail-field=\"ownerid\" height=\"5\">"
        "<text left=\"10\" top=\"0\" width=\"50\" height=\"5\" format=\"money\">[Trans.\"gross\"]</text></band>"
        "<band type=\"group-footer\" group=\"Owner\" height=\"5\"><text left=\"10\" top=\"0\" width=\"80\" height=\"5\" format=\"money\">[SUM(Trans.\"gross\")] in [COUNT(Trans)]</text></band>")),
        QStringLiteral("MD"));
    engine.prepare();
    QCOMPARE(allTexts(engine.preparedPages()),
             (QStringList{QStringLiteral("Ann"), QStringLiteral("$1.00"), QStringLiteral("$1.00 in 1"), QStringLiteral("Bob"),
                          QStringLiteral("$5.00"), QStringLiteral("$2.50"), QStringLiteral("$7.50 in 2"), QStringLiteral("Cy"),
                          QStringLiteral("$0.00 in 0")}));
}

void tst_ReportLayout::tallTextSplitsAcrossPages()
{
    QStringList paragraphs;
    // One data value holds 120 newline-separated lines, far more than fit on one A5 page.
    for (int i = 1; i <= 120; ++i)
        paragraphs << QStringLiteral("Condition %1.").arg(i);
    auto model = table({QStringLiteral("text")}, {{paragraphs.join(QLatin1Char('\n'))}});
    ReportEngine engine;
    engine.setDataset(QStringLiteral("D"), model.get());
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"page-header\" height=\"6\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">Header</text></band>"
        "<band type=\"master-data\" dataset=\"D\" height=\"10\">"
        "<text left=\"0\" top=\"0\" width=\"120\" height=\"5\">Before</text>"
        "<text left=\"0\" top=\"5\" width=\"120\" height=\"5\" grow=\"true\" border=\"all\">[D.\"text\"]</text></band>"
        "<band type=\"page-footer\" height=\"6\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">Footer</text></band>")),
        QStringLiteral("Split"));
    engine.prepare();
    const DisplayList& list = engine.preparedPages();
    QVERIFY(list.pageCount() >= 3);
    QStringList lines;
    for (const DisplayPage& page : list.pages) {
        // The limit is the page height minus the 6-high page footer band and a further 10.
        const double footerTop = page.size.height() - 10 - 6;
        for (const DisplayItem& item : page.items) {
            if (item.kind != DisplayItem::Kind::Text || item.text == QLatin1String("Footer"))
                continue;
            // The small tolerance absorbs floating-point error in the computed rectangles.
            QVERIFY2(item.rect.bottom() <= footerTop + 0.01, qPrintable(item.text.left(20)));   // nothing runs into the footer
            if (item.text.startsWith(QLatin1String("Condition")))
                lines += item.text.split(QLatin1Char('\n'));
        }
    }
    // Joining the pieces from all pages must give every line exactly once and in order, so none is
    // lost or doubled at a split.
    QCOMPARE(lines, paragraphs);   // every line printed once, in order
}

void tst_ReportLayout::grownTextPushesObjectsBelow()
{
    // Four lines make the 5-high growable text taller than the whole 12-high band.
    auto model = table({QStringLiteral("text")}, {{QStringLiteral("one\ntwo\nthree\nfour")}});
    ReportEngine engine;
    engine.setDataset(QStringLiteral("D"), model.get());
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"master-data\" dataset=\"D\" height=\"12\">"
        "<text left=\"0\" top=\"0\" width=\"50\" height=\"5\" grow=\"true\">[D.\"text\"]</text>"
        "<text left=\"60\" top=\"0\" width=\"50\" height=\"5\">Beside</text>"
        "<text left=\"0\" top=\"6\" width=\"50\" height=\"5\">Below</text></band>"
        "<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\">After</text></band>")), QStringLiteral("Grow"));
    engine.prepare();
    QHash<QString, QRectF> at;
    for (const DisplayItem& item : engine.preparedPages().pages.first().items)
        at.insert(item.text.section(QLatin1Char('\n'), 0, 0), item.rect);
    const double grown = at[QStringLiteral("one")].height();
    QVERIFY(grown > 12);
    // An object beside the grown one keeps its top, because only objects below it move.
    QCOMPARE(at[QStringLiteral("Beside")].top(), at[QStringLiteral("one")].top());
    // An object below moves down by the growth. For example, if the text grows to 20, Below moves
    // from 6 to 6 + 15 = 21.
    QCOMPARE(at[QStringLiteral("Below")].top(), at[QStringLiteral("one")].top() + 6 + (grown - 5));
    // The band grows by the same amount, so the next band starts at 12 plus the growth.
    QCOMPARE(at[QStringLiteral("After")].top(), at[QStringLiteral("one")].top() + 12 + (grown - 5));
}

void tst_ReportLayout::datasetOpenedWhenFirstRead()
{
    // The model starts empty, and the open callback adds the only row.
    auto model = table({QStringLiteral("Name")}, {});
    int opened = 0;
    ReportEngine engine;
    engine.setDataset(QStringLiteral("Late"), model.get(), [&] {
        ++opened;
        model->appendRow(new QStandardItem(QStringLiteral("filled when opened")));
    });
    // Unread shares the model, but its callback fails the test if it is ever called, because no
    // template reads that dataset.
    engine.setDataset(QStringLiteral("Unread"), model.get(), [&] { QFAIL("a dataset no template reads stays closed"); });
    // Dataset and column names match regardless of case, so both references read the same row of
    // Late.
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"summary\" height=\"5\"><text left=\"0\" top=\"0\" width=\"90\" height=\"5\">[late.\"NAME\"] [Late.\"name\"]</text></band>")),
        QStringLiteral("O"));
    engine.prepare();
    // Two references in one run open the dataset only once.
    QCOMPARE(opened, 1);
    QCOMPARE(allTexts(engine.preparedPages()), QStringList{QStringLiteral("filled when opened filled when opened")});
    engine.prepare();
    // Each prepare opens the dataset again, so the callback runs once per run.
    QCOMPARE(opened, 2);   // once per run
}

void tst_ReportLayout::visibility()
{
    // The three rows hold null, 1 and 0 to show which values count as visible.
    auto model = table({QStringLiteral("void")}, {{QVariant()}, {1}, {0}});
    ReportEngine engine;
    engine.setDataset(QStringLiteral("D"), model.get());
    engine.loadFromText(report(QStringLiteral(
        "<band type=\"master-data\" dataset=\"D\" height=\"5\"><text left=\"0\" top=\"0\" width=\"50\" height=\"5\" visible='[D.\"void\"]'>VOID</text>"
        "<text left=\"60\" top=\"0\" width=\"50\" height=\"5\">row</text></band>")), QStringLiteral("Vis"));
    engine.prepare();
    // VOID appears only for the row holding 1, so null and 0 both hide it. It comes before "row"
    // on that line because objects are drawn in template order.
    QCOMPARE(allTexts(engine.preparedPages()),
             (QStringList{QStringLiteral("row"), QStringLiteral("VOID"), QStringLiteral("row"), QStringLiteral("row")}));
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT test class is defined
// in this source file.
QTEST_MAIN(tst_ReportLayout)
#include "tst_reportlayout.moc"

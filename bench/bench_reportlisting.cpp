// Lays out a transaction listing of 10,000 rows grouped by day, with group totals, running
// totals and a summary, and writes it as a PDF. Prints the time of each stage; run it under
// /usr/bin/time -v for the peak memory.
//     build/bench/bench_reportlisting [rows] [output.pdf]
#include "platform/report/ReportEngine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Report definition with a title, a column header, one group per distinct date with its own count
// and sum, and one detail band per row carrying a running sum of gross. It ends with a summary and
// a numbered page footer. The columns span 190, which is an A4 width of 210 less the two margins
// of 10.
const QString Listing = QStringLiteral(R"(<report format="quorvalen-report" version="1">
  <page paper="A4" orientation="portrait" margin-left="10" margin-top="10" margin-right="10" margin-bottom="10"/>
  <font family="DejaVu Sans" size="8"/>
  <band type="report-title" height="12"><text left="0" top="0" width="190" height="8" font-size="14" bold="true">Transactions By Date</text></band>
  <band type="page-header" height="6">
    <text left="0" top="0" width="20" height="5" bold="true">Date</text>
    <text left="20" top="0" width="18" height="5" bold="true">Ref</text>
    <text left="38" top="0" width="10" height="5" bold="true">Type</text>
    <text left="48" top="0" width="80" height="5" bold="true">Detail</text>
    <text left="128" top="0" width="30" height="5" bold="true" align="right">Gross</text>
    <text left="158" top="0" width="32" height="5" bold="true" align="right">Running</text>
    <line x1="0" y1="5.5" x2="190" y2="5.5"/>
  </band>
  <band type="group-header" name="Day" condition='[ReportData."date"]' height="6">
    <text left="0" top="1" width="100" height="5" bold="true" format="date" pattern="dddd d MMMM yyyy">[ReportData."date"]</text>
  </band>
  <band type="master-data" dataset="ReportData" height="4.5">
    <text left="0" top="0" width="20" height="4.5" format="date">[ReportData."date"]</text>
    <text left="20" top="0" width="18" height="4.5">[ReportData."ref"]</text>
    <text left="38" top="0" width="10" height="4.5">[ReportData."transtype"]</text>
    <text left="48" top="0" width="80" height="4.5" grow="true">[ReportData."detail"]</text>
    <text left="128" top="0" width="30" height="4.5" align="right" format="money" pattern="#,##0.00">[ReportData."gross"]</text>
    <text left="158" top="0" width="32" height="4.5" align="right" format="money" pattern="#,##0.00">[RUNNINGSUM(ReportData."gross")]</text>
  </band>
  <band type="group-footer" group="Day" height="7">
    <text left="48" top="0.5" width="80" height="5" bold="true">[COUNT(ReportData)] transactions</text>
    <text left="128" top="0.5" width="30" height="5" bold="true" align="right" border="top" format="money" pattern="#,##0.00">[SUM(ReportData."gross")]</text>
  </band>
  <band type="summary" height="8">
    <text left="48" top="1" width="80" height="5" bold="true">Total of [COUNT(ReportData)] transactions</text>
    <text left="128" top="1" width="30" height="5" bold="true" align="right" format="money" pattern="$#,##0.00">[SUM(ReportData."gross")]</text>
  </band>
  <band type="page-footer" height="6"><text left="0" top="0" width="190" height="5" align="center">Page [Page] of [TotalPages]</text></band>
</report>)");

// Creates the trans table and inserts all rows inside one transaction, so the bulk insert is not
// committed row by row.
void fill(QSqlDatabase& db, int rows)
{
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE trans (transID INTEGER PRIMARY KEY, \"date\" TEXT, ref TEXT, transtype TEXT, detail TEXT, gross INTEGER)"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO trans (\"date\", ref, transtype, detail, gross) VALUES (?, ?, ?, ?, ?)"));
    const QStringList types{QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("B"), QStringLiteral("O")};
    // Dates advance one day per 100 rows, so each day group holds 100 rows and 10,000 rows cover
    // 100 days. Row 250 gets date 2024-01-03, ref 100250, type R, detail "Rent 250" and gross
    // 1,000,000 + 1,979,750 = 2,979,750.
    for (int i = 0; i < rows; ++i) {
        q.addBindValue(QDate(2024, 1, 1).addDays(i / 100).toString(QStringLiteral("yyyy-MM-dd")));
        q.addBindValue(QString::number(100000 + i));
        q.addBindValue(types[i % types.size()]);
        // Every seventh row gets a long detail, giving the growing detail cell text to lay out
        // over more than one line.
        q.addBindValue(i % 7 == 0 ? QStringLiteral("Rent for the fortnight, including the water usage charge passed on by the owner %1").arg(i)
                                  : QStringLiteral("Rent %1").arg(i));
        // Gross stays between 1,000,000 and 5,999,999, stored as an integer.
        q.addBindValue(qlonglong(1000000 + (i * 7919) % 5000000));
        q.exec();
    }
    db.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    // Set before QApplication is constructed so the program runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The row count comes from the first argument and defaults to 10000.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;
    QTemporaryDir dir;
    // The default output lands in a temporary folder, which is removed when dir goes out of scope
    // at the end of main.
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("listing.pdf"));

    // In-memory SQLite database on a named connection, so nothing is left on disk.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(QStringLiteral(":memory:"));
    db.open();
    fill(db, rows);

    // The clock starts after fill, so the inserts are not timed. The query, the definition load
    // and the layout are timed.
    QElapsedTimer clock;
    clock.start();
    QSqlQueryModel model;
    model.setQuery(QStringLiteral("SELECT * FROM trans ORDER BY \"date\", transID"), db);
    ReportEngine engine;
    engine.setDataset(QStringLiteral("ReportData"), &model);
    engine.loadFromText(Listing, QStringLiteral("Listing"));
    engine.prepare();
    const qint64 laidOut = clock.elapsed();
    engine.exportPdf(pdf);
    const qint64 written = clock.elapsed();

    // The pdf figure is the time after layout. The page count comes from the prepared pages.
    std::printf("rows %d, pages %d\nlayout %lld ms, pdf %lld ms, total %lld ms\n", rows, engine.preparedPages().pageCount(),
                laidOut, written - laidOut, written);
    return 0;
}

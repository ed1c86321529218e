/*
 * Checks RentItemsCheck::check on edited rent items for one fixed lease, given as text rows. Each
 * data row lists the items, the lines the check must report and, for each item, which of its from,
 * to and amount cells fail. Lines come in a fixed order: wrong start, wrong end, wrong total, then
 * a count of failing cells. passed() must hold exactly when no line is reported.
 */
#include "register/RentItemsCheck.h"

#include <QTest>

namespace {

// "2024-02-01 2024-02-29 1000" into a row.
RentRow row(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    // Splits on single spaces; the parsed amount is dereferenced without a check, so every row
    // text must hold a valid amount.
    return {QDate::fromString(parts[0], Qt::ISODate), QDate::fromString(parts[1], Qt::ISODate), *Money::parse(parts[2])};
}

// A row's failed cells as three letters: f(rom), t(o), a(mount), '.' where the cell passes.
QString faultText(const RentItemsCheck::RowFaults& faults)
{
    // Builds the three-letter pattern that is compared with the faults column, one letter per cell
    // in from, to, amount order.
    return QString(faults.from ? 'f' : '.') + QChar(faults.to ? 't' : '.') + QChar(faults.amount ? 'a' : '.');
}

const QString Jan = QStringLiteral("2024-01-01 2024-01-31 1000");
const QString Feb = QStringLiteral("2024-02-01 2024-02-29 1000");
const QString Mar = QStringLiteral("2024-03-01 2024-03-31 1000");

} // namespace

class tst_RentItemsCheck : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
};

// The lease runs from 1 January to 31 March 2024 and its schedule totalled $3000.00 when loaded.
void tst_RentItemsCheck::check_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("faults");

    const QString start = QStringLiteral("\n - Start of lease date is incorrect!");
    const QString end = QStringLiteral("\n - End of lease date is incorrect!");
    auto cells = [](int n) {
        return QStringLiteral("\n - There are %1 incorrect Date or Amount fields (see yellow highlighted cells)").arg(n);
    };

    QTest::newRow("unchanged") << QStringList{Jan, Feb, Mar} << QStringList() << QStringList{"...", "...", "..."};
    QTest::newRow("an item split in two, total kept")
        << QStringList{Jan, "2024-02-01 2024-02-14 400", "2024-02-15 2024-02-29 600", Mar} << QStringList()
        << QStringList{"...", "...", "...", "..."};
    // 2 February is not the day after 31 January, so the second row's from cell fails; the overlap
    // row starts on 31 January and fails the same way. Either one alone is one cell and no other
    // line.
    QTest::newRow("gap") << QStringList{Jan, "2024-02-02 2024-02-29 1000", Mar} << QStringList{cells(1)}
        << QStringList{"...", "f..", "..."};
    QTest::newRow("overlap") << QStringList{Jan, "2024-01-31 2024-02-29 1000", Mar} << QStringList{cells(1)}
        << QStringList{"...", "f..", "..."};
    QTest::newRow("wrong start") << QStringList{"2024-01-02 2024-01-31 1000", Feb, Mar} << QStringList{start, cells(1)}
        << QStringList{"f..", "...", "..."};
    QTest::newRow("wrong end") << QStringList{Jan, Feb, "2024-03-01 2024-03-30 1000"} << QStringList{end, cells(1)}
        << QStringList{"...", "...", ".t."};
    // 29 February to 1 February fails both of its own cells, and March then does not start the day
    // after 1 February, giving three cells.
    QTest::newRow("ends before it starts")
        << QStringList{Jan, "2024-02-29 2024-02-01 1000", Mar} << QStringList{cells(3)}
        << QStringList{"...", "ft.", "f.."};
    // March ending on 28 February is both before its start and not the lease end, yet its to cell
    // is counted once.
    QTest::newRow("a cell failing twice counts once")
        << QStringList{Jan, Feb, "2024-03-01 2024-02-28 1000"} << QStringList{end, cells(1)}
        << QStringList{"...", "...", ".t."};
    // 0.0099 + 1999.9901 keeps the total at $3000, but 0.0099 fails as an amount under a cent; the
    // total line stays out.
    QTest::newRow("an item under a cent") << QStringList{Jan, "2024-02-01 2024-02-29 0.0099", "2024-03-01 2024-03-31 1999.9901"}
        << QStringList{cells(1)} << QStringList{"...", "..a", "..."};
    QTest::newRow("total raised")
        << QStringList{"2024-01-01 2024-01-31 1005", Feb, Mar}
        << QStringList{"\n - Total Lease value must be $3000.00 but it's currently $3005.00, a difference of $5.00"}
        << QStringList{"...", "...", "..."};
    // Start, end and total come before the cell count, and -$10.00 shows that a lowered total has
    // a negative difference.
    QTest::newRow("total lowered, every line in order")
        << QStringList{"2024-01-02 2024-01-31 1000", Feb, "2024-03-01 2024-03-30 990"}
        << QStringList{start, end, "\n - Total Lease value must be $3000.00 but it's currently $2990.00, a difference of -$10.00",
                       cells(2)}
        << QStringList{"f..", "...", ".t."};
    // With no items there are no fault rows and no cell line, but start, end and total all still
    // fail.
    QTest::newRow("every item deleted") << QStringList()
        << QStringList{start, end, "\n - Total Lease value must be $3000.00 but it's currently $0.00, a difference of -$3000.00"}
        << QStringList();
}

void tst_RentItemsCheck::check()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, faults);

    QList<RentRow> items;
    for (const QString& text : rows)
        items << row(text);
    const auto result = RentItemsCheck::check(items, QDate(2024, 1, 1), QDate(2024, 3, 31), Money::fromDollars(3000));
    QCOMPARE(result.lines, lines);
    QCOMPARE(result.passed(), lines.isEmpty());
    QStringList shown;
    for (const auto& rowFaults : result.faults)
        shown << faultText(rowFaults);
    QCOMPARE(shown, faults);
}

QTEST_APPLESS_MAIN(tst_RentItemsCheck)
#include "tst_rentitemscheck.moc"

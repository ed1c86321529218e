/*
 * Tests the sheet formula helper in three areas: evaluating formulas against a fixed cell lookup,
 * rewriting references when a row is inserted or removed, and converting between letter-number
 * addresses and row and column numbers. Results are Money values printed with four decimals, or
 * Error when evaluate returns no value.
 */
#include "accounting/SheetFormula.h"

#include <QTest>

// Cells seen by the formulas: A1 10, A2 2.50, A3 text, A4 empty, A5 a failed formula, A6 0,
// B1 a date.
namespace {
// Rows and columns are 1-based, with column 1 as A, and any cell not listed reads as Empty. Text
// and dates both come back as Type::Other.
SheetFormula::Operand lookup(int row, int column)
{
    using Type = SheetFormula::Operand::Type;
    if (column == 1) {
        switch (row) {
        case 1: return {Type::Number, Money::fromDollars(10)};
        case 2: return {Type::Number, Money::fromCents(250)};
        case 3: return {Type::Other, Money()};
        case 5: return {Type::Error, Money()};
        case 6: return {Type::Number, Money()};
        default: break;
        }
    }
    if (column == 2 && row == 1)
        return {Type::Other, Money()};
    return {Type::Empty, Money()};
}
} // namespace

class tst_SheetFormula : public QObject {
    Q_OBJECT
private slots:
    void evaluate_data();
    void evaluate();
    void shift_data();
    void shift();
    void addresses();
};

void tst_SheetFormula::evaluate_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");   // four decimals, or "Error"
    QTest::newRow("precedence") << "=1+2*3" << "7.0000";
    QTest::newRow("parentheses") << "=(1+2)*3" << "9.0000";
    QTest::newRow("references") << "=A1-A2" << "7.5000";
    QTest::newRow("unary minus") << "=-A1+4" << "-6.0000";
    QTest::newRow("left to right") << "=10-4-3" << "3.0000";
    // 10 / 3 keeps four decimals and drops the rest, giving 3.3333; the negative case gives
    // -3.3333 rather than rounding away from zero.
    QTest::newRow("division truncates") << "=A1/3" << "3.3333";
    QTest::newRow("negative division truncates toward zero") << "=-A1/3" << "-3.3333";
    QTest::newRow("product") << "=A1*A2" << "25.0000";
    // 0.0001 is the smallest step a value can hold.
    QTest::newRow("four decimals") << "=0.0001+A2" << "2.5001";
    QTest::newRow("spaces") << "= A1 + ( A2 * 2 )" << "15.0000";
    // 10 + 2.50: the text in A3 is skipped inside SUM and the empty A4 adds nothing.
    QTest::newRow("sum skips text, empty counts nothing") << "=SUM(A1:A4)" << "12.5000";
    QTest::newRow("sum of a reversed range") << "=SUM(A4:A1)" << "12.5000";
    QTest::newRow("sum of one cell") << "=SUM(A1)" << "10.0000";
    // The date in B1 is skipped as well, and B2 is empty.
    QTest::newRow("sum over two columns") << "=SUM(A1:B2)" << "12.5000";
    QTest::newRow("lower case") << "=sum(a1:a2)+a1" << "22.5000";
    QTest::newRow("empty cell is 0") << "=A4+1" << "1.0000";
    // Referenced directly, text and dates are errors, even though SUM skips them.
    QTest::newRow("text referenced") << "=A3" << "Error";
    QTest::newRow("date referenced") << "=B1+1" << "Error";
    QTest::newRow("failed cell referenced") << "=A5" << "Error";
    // An Error cell inside a sum fails the whole sum.
    QTest::newRow("failed cell in a sum") << "=SUM(A1:A5)" << "Error";
    QTest::newRow("division by zero") << "=A1/A6" << "Error";
    QTest::newRow("dangling operator") << "=1+" << "Error";
    QTest::newRow("open parenthesis") << "=(1" << "Error";
    QTest::newRow("extra parenthesis") << "=1)" << "Error";
    QTest::newRow("unknown function") << "=MAX(A1:A2)" << "Error";
    // Literals may carry at most four decimals.
    QTest::newRow("five decimals") << "=1.23456" << "Error";
    QTest::newRow("two points") << "=1.2.3" << "Error";
    QTest::newRow("nothing") << "=" << "Error";
    QTest::newRow("row 0") << "=A0" << "Error";
    QTest::newRow("deleted reference") << "=#REF!+1" << "Error";
    QTest::newRow("stray character") << "=1 $ 2" << "Error";
    QTest::newRow("sum without a range") << "=SUM()" << "Error";
}

void tst_SheetFormula::evaluate()
{
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    const std::optional<Money> value = SheetFormula::evaluate(formula, lookup);
    // A missing result prints as Error, matching the data column.
    QCOMPARE(value ? value->toString4() : QStringLiteral("Error"), expected);
}

void tst_SheetFormula::shift_data()
{
    QTest::addColumn<bool>("insert");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");
    // Inserting at row 9 makes a range that ends on row 8, just above, grow to take in the new
    // row, while a single reference to row 8 stays where it is.
    QTest::newRow("range ending above the new row grows") << true << 9 << "=SUM(E8:E8)" << "=SUM(E8:E9)";
    QTest::newRow("references below move down") << true << 9 << "=E6+E9-E13" << "=E6+E10-E14";
    QTest::newRow("range below moves down") << true << 9 << "=SUM(D12:D12)" << "=SUM(D13:D13)";
    // The same rule applies at row 13 for a range ending on row 12.
    QTest::newRow("cheque range grows") << true << 13 << "=SUM(D12:D12)" << "=SUM(D12:D13)";
    QTest::newRow("single reference above stays") << true << 9 << "=E8*2" << "=E8*2";
    QTest::newRow("range above stays") << true << 9 << "=SUM(E2:E5)" << "=SUM(E2:E5)";
    QTest::newRow("range across grows") << true << 9 << "=SUM(E2:E20)" << "=SUM(E2:E21)";
    // Rewritten ranges are put smallest row first, in upper case and without inner spaces.
    QTest::newRow("reversed range normalised") << true << 9 << "=SUM(E8:E2)" << "=SUM(E2:E9)";
    QTest::newRow("lower case normalised") << true << 9 << "=e12+1" << "=E13+1";
    QTest::newRow("spacing kept around the rest") << true << 9 << "= E6 + SUM( E8 : E8 )" << "= E6 + SUM( E8:E9 )";
    // A formula that does not parse comes back unchanged.
    QTest::newRow("malformed formula left alone") << true << 9 << "=E12 $" << "=E12 $";
    // Removing row 9 moves references below it up, turns a reference to row 9 into #REF!, and
    // shrinks a range that starts or ends on it by one row.
    QTest::newRow("range shrinks") << false << 9 << "=SUM(E8:E9)" << "=SUM(E8:E8)";
    QTest::newRow("references below move up") << false << 9 << "=E6+E10-E14" << "=E6+E9-E13";
    QTest::newRow("reference to the removed row") << false << 9 << "=E9*2" << "=#REF!*2";
    QTest::newRow("range of the removed row only") << false << 9 << "=SUM(E9:E9)" << "=SUM(#REF!)";
    QTest::newRow("range starting on the removed row") << false << 9 << "=SUM(E9:E12)" << "=SUM(E9:E11)";
    QTest::newRow("range above the removed row stays") << false << 9 << "=SUM(E2:E8)" << "=SUM(E2:E8)";
}

void tst_SheetFormula::shift()
{
    QFETCH(bool, insert);
    QFETCH(int, row);
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    QCOMPARE(insert ? SheetFormula::afterRowInserted(formula, row) : SheetFormula::afterRowRemoved(formula, row), expected);
}

void tst_SheetFormula::addresses()
{
    // address takes the row first: row 26, column 5 gives E26, and column 27 gives AA.
    QCOMPARE(SheetFormula::address(26, 5), QStringLiteral("E26"));
    QCOMPARE(SheetFormula::address(1, 27), QStringLiteral("AA1"));
    int row = 0, column = 0;
    QVERIFY(SheetFormula::parseAddress(u"aa12", row, column));
    QCOMPARE(row, 12);
    QCOMPARE(column, 27);
    // Rejected inputs: no row, no column, row 0, a leading zero, trailing characters and an empty
    // string.
    for (const char* bad : {"E", "12", "E0", "E012", "E1x", ""})
        QVERIFY2(!SheetFormula::parseAddress(QString::fromLatin1(bad), row, column), bad);
}

QTEST_APPLESS_MAIN(tst_SheetFormula)
#include "tst_sheetformula.moc"

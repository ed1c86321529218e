#include "accounting/BankRecTotals.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

class tst_BankRecTotals : public QObject {
    Q_OBJECT
private slots:
    void periodTotals();
    void emptyPeriodIsZero();
};

// Every kind of row once in the period of July, each with its own amount, so a total names
// exactly the rows it took; then the rows that must count for nothing.
void tst_BankRecTotals::periodTotals()
{
    TestDatabase t;
    const QDate start(2024, 7, 1), end(2024, 7, 31);
    const QList<std::pair<const char*, qint64>> rows = {
        {"R", 1}, {"B", 2}, {"D", 4}, {"PD", 8}, {"O", 16}, {"A", 32},          // deposits: 63
        {"P", 100}, {"OP", 200}, {"BP", 400}, {"RR", 800},                     // payments: 1500
        {"E", 10000}, {"JC", 20000}, {"JD", 40000},                           // neither
    };
    for (const auto& [type, dollars] : rows)
        Fixture::insertTrans(t.db, {.date = end, .gross = Money::fromDollars(dollars), .transtype = QString::fromLatin1(type)});
    Fixture::insertTrans(t.db, {.date = start, .gross = *Money::parse(u"0.0001"), .transtype = QStringLiteral("R")});
    // Outside the period, in a locked month, or voided.
    Fixture::insertTrans(t.db, {.date = start.addDays(-1), .gross = Money::fromDollars(1000000), .transtype = QStringLiteral("R")});
    Fixture::insertTrans(t.db, {.date = end.addDays(1), .gross = Money::fromDollars(1000000), .transtype = QStringLiteral("P")});
    Fixture::insertTrans(t.db, {.date = end, .gross = Money::fromDollars(1000000), .transtype = QStringLiteral("R"), .eomID = 1});
    Fixture::insertTrans(t.db, {.date = end, .gross = Money::fromDollars(1000000), .transtype = QStringLiteral("OP"),
                                .voidID = QDateTime(end, QTime(10, 0))});

    const BankRecTotals totals = BankRecTotals::forPeriod(t.connection(), start, end);
    QCOMPARE(totals.deposits.toString4(), QStringLiteral("63.0001"));
    QCOMPARE(totals.payments.toString4(), QStringLiteral("1500.0000"));
}

void tst_BankRecTotals::emptyPeriodIsZero()
{
    TestDatabase t;
    Fixture::insertTrans(t.db, {.date = QDate(2024, 6, 30), .transtype = QStringLiteral("R")});
    const BankRecTotals totals = BankRecTotals::forPeriod(t.connection(), QDate(2024, 7, 1), QDate(2024, 7, 31));
    QCOMPARE(totals.deposits, Money());
    QCOMPARE(totals.payments, Money());
}

QTEST_GUILESS_MAIN(tst_BankRecTotals)
#include "tst_bankrectotals.moc"

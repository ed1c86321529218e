/*
 * Sums the gross of trans rows dated within the period, both ends included, that have no eomID and
 * no voidID. Sorting by transaction type gives deposit and payment totals; other types fall in
 * neither. COALESCE turns an empty period into zeros.
 */
#include "accounting/BankRecTotals.h"

#include "platform/db/Query.h"

namespace {

constexpr const char* PeriodTotals = R"(
SELECT COALESCE(SUM(CASE WHEN transtype IN ('R', 'B', 'D', 'PD', 'O', 'A') THEN gross END), 0) AS TotalDeposits,
       COALESCE(SUM(CASE WHEN transtype IN ('P', 'OP', 'BP', 'RR') THEN gross END), 0) AS TotalPayments
FROM trans
WHERE "date" >= ?
  AND "date" <= ?
  AND eomID IS NULL
  AND voidID IS NULL
)";

} // namespace

BankRecTotals BankRecTotals::forPeriod(QSqlDatabase& db, const QDate& start, const QDate& end)
{
    Query q(db, QString::fromLatin1(PeriodTotals));
    q.bind(start).bind(end);
    q.execFirst();
    return {q.money(QStringLiteral("TotalDeposits")), q.money(QStringLiteral("TotalPayments"))};
}

// The data module's owner balances and trust-account opening balances. Every balance is a sum
// of OwnerBalanceRule over the rows it selects, or a balance stored by an earlier month end.

#include "shell/DataModule.h"

#include "platform/db/Query.h"
#include "shell/OwnerBalanceRule.h"

namespace {

// The owner's balance stored by the last locked month end, or by the last before a given one.
constexpr const char* LastStoredOwnerBalance = R"(
SELECT balance
FROM eomownerbalance
WHERE ownerID = ?
ORDER BY eomID DESC
LIMIT 1
)";

constexpr const char* StoredOwnerBalanceBefore = R"(
SELECT balance
FROM eomownerbalance
WHERE ownerID = ?
  AND eomID < ?
ORDER BY eomID DESC
LIMIT 1
)";

// %1 is OwnerBalanceRule::Sql. Open rows dated after the period end belong to the next month.
// The unary + keeps the engine on the owner's index: through the date index it would walk
// every open row of the agency for each owner.
constexpr const char* OpenPeriodOwnerBalance = R"(
SELECT SUM(%1)
FROM trans
WHERE ownerID = ?
  AND eomID IS NULL
  AND voidID IS NULL
  AND +"date" >= ?
  AND +"date" <= ?
)";

constexpr const char* LockedOwnerPropertyBalance = R"(
SELECT SUM(%1)
FROM trans
WHERE ownerID = ?
  AND propertyID = ?
  AND voidID IS NULL
  AND eomID IS NOT NULL
)";

constexpr const char* LockedOwnerBalance = R"(
SELECT SUM(%1)
FROM trans
WHERE ownerID = ?
  AND voidID IS NULL
  AND eomID IS NOT NULL
)";

constexpr const char* LastMonthEnd = R"(
SELECT balance, "end"
FROM eomlog
ORDER BY eomID DESC
LIMIT 1
)";

constexpr const char* LastMonthEndBefore = R"(
SELECT balance, "end"
FROM eomlog
WHERE eomID < ?
ORDER BY eomID DESC
LIMIT 1
)";

// Unlike the balances, the counts take voided and "A" rows too.
constexpr const char* OpenPeriodOwnerTransCount = R"(
SELECT COUNT(*)
FROM trans
WHERE ownerID = ?
  AND +"date" >= ?
  AND +"date" <= ?
  AND eomID IS NULL
)";

constexpr const char* OwnerTransCountByEom = R"(
SELECT COUNT(*)
FROM trans
WHERE ownerID = ?
  AND eomID >= ?
  AND eomID <= ?
)";

constexpr const char* OwnerRates = R"(
SELECT commission, managementfees, userdefinedfees, userdefined_type
FROM owner
WHERE ownerID = ?
)";

// A rate as typed: 8.8, 25, 0.0125; nothing for an empty rate.
QString rateText(const Query& q, int column)
{
    if (q.isNull(column))
        return QString();
    QString text = q.money(column).toString4();
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString withRule(const char* sql)
{
    return QString::fromLatin1(sql).arg(QString::fromLatin1(OwnerBalanceRule::Sql));
}

// The first column of the statement's first row as money; no row or an empty value is 0.
Money firstMoney(Query& q)
{
    return q.execFirst() ? q.money(0) : Money();
}

} // namespace

Money TDM::OpeningOwnerBalance(qint64 ownerID)
{
    Query q(db(), QString::fromLatin1(LastStoredOwnerBalance));
    q.bind(ownerID);
    return firstMoney(q);
}

Money TDM::GetParticularOwnerBalance(qint64 ownerID, qint64 eomID)
{
    Query q(db(), QString::fromLatin1(StoredOwnerBalanceBefore));
    q.bind(ownerID).bind(eomID);
    return firstMoney(q);
}

Money TDM::GetCurrentOwnerBalance(qint64 ownerID)
{
    const Money opening = OpeningOwnerBalance(ownerID);
    Query q(db(), withRule(OpenPeriodOwnerBalance));
    q.bind(ownerID).bind(EOMStart.date()).bind(EOMEnd.date());
    return opening + firstMoney(q);
}

Money TDM::GetOwnerPropertyBalance(qint64 ownerID, const QString& propertyID)
{
    Query q(db(), withRule(LockedOwnerPropertyBalance));
    q.bind(ownerID).bind(propertyID);
    return firstMoney(q);
}

Money TDM::GetOwnerBalance(qint64 ownerID)
{
    Query q(db(), withRule(LockedOwnerBalance));
    q.bind(ownerID);
    return firstMoney(q);
}

void TDM::GetOpeningEOMBalance()
{
    Query q(db(), QString::fromLatin1(LastMonthEnd));
    const bool found = q.execFirst();
    OpeningEOMBalance = found ? q.money(0) : Money();
    OpeningEOMDate = found ? q.dateTime(1) : QDateTime::currentDateTime();
}

void TDM::GetOpeningEOMBalanceByEOM(qint64 eomID)
{
    Query q(db(), QString::fromLatin1(LastMonthEndBefore));
    q.bind(eomID);
    const bool found = q.execFirst();
    OpeningEOMBalanceByEOM = found ? q.money(0) : Money();
    OpeningEOMDateByEOM = found ? q.dateTime(1) : QDateTime::currentDateTime();
}

int TDM::GetOwnerCurrentPeriodTransCount(qint64 ownerID)
{
    Query q(db(), QString::fromLatin1(OpenPeriodOwnerTransCount));
    q.bind(ownerID).bind(EOMStart.date()).bind(EOMEnd.date());
    return q.execFirst() ? int(q.integer(0)) : 0;
}

int TDM::GetOwnerTransCountByeomID(qint64 ownerID, qint64 fromEomID, qint64 toEomID)
{
    Query q(db(), QString::fromLatin1(OwnerTransCountByEom));
    q.bind(ownerID).bind(fromEomID).bind(toEomID);
    return q.execFirst() ? int(q.integer(0)) : 0;
}

TDM::OwnerCommissionFigures TDM::GetOwnerCommissionFigures(qint64 ownerID)
{
    Query q(db(), QString::fromLatin1(OwnerRates));
    q.bind(ownerID);
    const bool found = q.execFirst();
    const QString percent = QStringLiteral("%");
    if (!found)
        return {percent, percent, QString()};
    return {percent + rateText(q, 0), percent + rateText(q, 1), q.text(3) + rateText(q, 2)};
}

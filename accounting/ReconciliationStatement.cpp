/*
 * Builds the work table monthly: openPeriodGroups picks the owner and property groups of the open
 * period with their opening balances, and write empties the table, then for each group reads its
 * trans rows through one reused select, sums them with ReconciliationFigures and inserts one row.
 * produceForOpenPeriod ties the two together for the period held in TDM.
 */
#include "accounting/ReconciliationStatement.h"

#include "accounting/ReconciliationFigures.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "shell/DataModule.h"
#include "shell/OwnerBalanceRule.h"

namespace {

// No WHERE clause: every row of monthly goes, whatever period it was built for.
constexpr const char* DeleteStatement = "DELETE FROM monthly";

// %1 is the owner balance rule. A group counts with an open row in the period or a balance at
// the period's end. Open rows dated later stay out of that balance: a debt settled (or money
// paid out) after the end would otherwise cancel what the group held at the end, and the group
// would vanish from the statement while the month's lock still counts its balance.
constexpr const char* SelectOpenPeriodGroups = R"(
SELECT owner.ownerID, owner.gsttype, owner.firstname, owner.lastname, trans.propertyID,
       SUM(CASE WHEN trans."date" >= :start AND trans."date" <= :end AND trans.eomID IS NULL THEN 1 ELSE 0 END)
           AS transcountthiseom,
       SUM(%1) AS balance
FROM owner
JOIN trans ON trans.ownerID = owner.ownerID
WHERE trans.voidID IS NULL
  AND (trans.eomID IS NOT NULL OR trans."date" <= :end)
GROUP BY trans.propertyID, owner.ownerID
HAVING transcountthiseom > 0 OR balance <> 0
ORDER BY owner.firstname, owner.ownerID, trans.propertyID
)";

// Both date bounds are inclusive; an :anyMonth of 1 lets locked rows count, 0 keeps only rows with
// no eomID.
constexpr const char* SelectGroupRows = R"(
SELECT category, transtype, gross, tax, comm, comm_management, comm_userdefined, commtax, mantax, usertax
FROM trans
WHERE propertyID = :property
  AND ownerID = :owner
  AND "date" >= :from
  AND "date" <= :to
  AND voidID IS NULL
  AND (:anyMonth = 1 OR eomID IS NULL)
ORDER BY transID
)";

// Twenty-one placeholders: three identity columns, five money columns, exp1 to exp6, then seven
// more, matching the bind order in write.
constexpr const char* InsertStatementRow = R"(
INSERT INTO monthly (propertyID, ownerID, ownersname, chqamount, grossrent, comm, managementfees, userdefinedfees,
                     exp1, exp2, exp3, exp4, exp5, exp6, paymade, pandh, managerGST, ownerGST, ATS, ownerpayment,
                     ownersopeningbalance)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

} // namespace

void ReconciliationStatement::write(Database& db, const QList<Group>& groups, const QDate& from, const QDate& to,
                                    Rows rows)
{
    // With no groups the table is simply left empty.
    Query(db.connection(), QString::fromLatin1(DeleteStatement)).exec();
    Query select(db.connection(), QString::fromLatin1(SelectGroupRows));
    Query insert(db.connection(), QString::fromLatin1(InsertStatementRow));
    for (const Group& group : groups) {
        // A fresh accumulator per group, so no figure carries over from the previous owner or
        // property.
        ReconciliationFigures figures(group.gsttype, group.openingBalance);
        select.bind(QStringLiteral("property"), Query::textValue(group.propertyID))
            .bind(QStringLiteral("owner"), QVariant::fromValue<qlonglong>(group.ownerID))
            .bind(QStringLiteral("from"), Query::dateValue(from))
            .bind(QStringLiteral("to"), Query::dateValue(to))
            .bind(QStringLiteral("anyMonth"), QVariant(rows == Rows::AnyMonth ? 1 : 0));
        select.exec();
        // The select's column order matches the field order of ReconciliationFigures::Row.
        while (select.next())
            figures.addRow({select.text(0), select.text(1), select.money(2), select.money(3), select.money(4),
                            select.money(5), select.money(6), select.money(7), select.money(8), select.money(9)});

        const ReconciliationFigures::Totals t = figures.totals();
        insert.bind(group.propertyID).bind(group.ownerID).bind(group.ownersname).bind(t.chqamount).bind(t.grossrent)
            .bind(t.comm).bind(t.managementfees).bind(t.userdefinedfees);
        for (Money e : t.exp)
            insert.bind(e);
        insert.bind(t.paymade).bind(t.pandh).bind(t.managerGST).bind(t.ownerGST).bind(t.ATS).bind(t.ownerpayment)
            .bind(t.ownersopeningbalance);
        insert.exec();
    }
}

QList<ReconciliationStatement::Group> ReconciliationStatement::openPeriodGroups(TDM& dm, const QDate& start,
                                                                                const QDate& end)
{
    QList<Group> groups;
    // The balance rule is spliced in as text before the named dates are bound.
    Query q(dm.db(), QString::fromLatin1(SelectOpenPeriodGroups).arg(QString::fromLatin1(OwnerBalanceRule::Sql)));
    q.bind(QStringLiteral("start"), Query::dateValue(start)).bind(QStringLiteral("end"), Query::dateValue(end));
    q.exec();
    // Column 4 is the property, and columns 2 and 3 give the name as first and last joined by a
    // space.
    while (q.next())
        groups << Group{q.integer(0), q.text(4), q.text(2) + QLatin1Char(' ') + q.text(3), q.text(1), Money()};
    // Opening balances are read in a second pass, once all groups are collected, one lookup per
    // group.
    for (Group& group : groups)
        group.openingBalance = dm.GetOwnerPropertyBalance(group.ownerID, group.propertyID);
    return groups;
}

int ReconciliationStatement::produceForOpenPeriod(TDM& dm)
{
    // Uses the EOM dates TDM already holds; nothing here refreshes them.
    const QDate start = dm.EOMStart.date();
    const QDate end = dm.EOMEnd.date();
    const QList<Group> groups = openPeriodGroups(dm, start, end);
    write(dm.QuorvalenDatabase, groups, start, end, Rows::OpenMonthOnly);
    // write inserts exactly one row per group, so the group count is the row count.
    return int(groups.size());
}

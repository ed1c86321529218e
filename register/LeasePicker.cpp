/*
 * Lists a property's leases for the lease picker and works out why a selection cannot yet be
 * accepted. leasesOf runs one query filtered by property and ordered by leaseID, folding the three
 * tenant name columns into one string per lease. check touches no database: it only turns the
 * picker mode and the two chosen flags into lines.
 */
#include "register/LeasePicker.h"

#include "platform/db/Query.h"
#include "register/TextJoin.h"

namespace {

constexpr const char* SelectLeases = R"(
SELECT leaseID, ownerID, tenantname1, tenantname2, tenantname3
FROM lease
WHERE propertyID = ?
ORDER BY leaseID
)";

} // namespace

QList<LeasePicker::LeaseItem> LeasePicker::leasesOf(QSqlDatabase& db, const QString& propertyID)
{
    Query q(db, QString::fromLatin1(SelectLeases));
    q.bind(propertyID);
    q.exec();
    QList<LeaseItem> items;
    while (q.next())
        items.append({q.integer(0), joinFilled({q.text(2), q.text(3), q.text(4)}), q.integer(1)});
    return items;
}

QStringList LeasePicker::check(Mode mode, bool propertyChosen, bool leaseChosen)
{
    QStringList lines;
    if (!propertyChosen)
        lines << QStringLiteral("\n - A property was not selected");
    // In Property mode no lease is needed; with neither chosen in Lease mode both lines are
    // returned.
    if (mode == Mode::Lease && !leaseChosen)
        lines << QStringLiteral("\n - A lease was not selected");
    return lines;
}

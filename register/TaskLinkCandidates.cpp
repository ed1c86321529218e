/*
 * Lists what a task can be linked to by running one of three fixed queries and turning each result
 * row into an unpaid link with a zero amount.
 */
#include "register/TaskLinkCandidates.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace {

// The LEFT JOIN keeps properties with no owner row; their name is just the joining space.
constexpr const char* SelectRentRollProperties = R"(
SELECT property.ownerID AS ID, property.propertyID,
       COALESCE(owner.firstname, '') || ' ' || COALESCE(owner.lastname, '') AS name
FROM property
LEFT JOIN owner ON property.ownerID = owner.ownerID
WHERE property.rentroll = 1
ORDER BY property.propertyID
)";

// Missing tenant names still leave their joining spaces, so a name can end in spaces.
constexpr const char* SelectActiveLeases = R"(
SELECT leaseID AS ID, propertyID,
       COALESCE(tenantname1, '') || ' ' || COALESCE(tenantname2, '') || ' ' || COALESCE(tenantname3, '') AS name
FROM lease
WHERE status = 1
ORDER BY tenantname1, leaseID
)";

// Keeps the lowest leaseID among each property's active leases.
constexpr const char* SelectActiveLeasesByProperty = R"(
SELECT leaseID AS ID, propertyID,
       COALESCE(tenantname1, '') || ' ' || COALESCE(tenantname2, '') || ' ' || COALESCE(tenantname3, '') AS name
FROM lease
WHERE leaseID IN (SELECT MIN(leaseID) FROM lease WHERE status = 1 GROUP BY propertyID)
ORDER BY tenantname1, leaseID
)";

// Columns are read by alias, so every query must name them ID, propertyID and name.
QList<TaskLink> rows(Database& db, const char* sql)
{
    Query q(db.connection(), QString::fromLatin1(sql));
    q.exec();
    QList<TaskLink> links;
    while (q.next())
        links << TaskLink{q.integer(QStringLiteral("ID")), q.text(QStringLiteral("propertyID")),
                          q.text(QStringLiteral("name")), Money(), false};
    return links;
}

} // namespace

namespace TaskLinkCandidates {

QList<TaskLink> rentRollProperties(Database& db)
{
    return rows(db, SelectRentRollProperties);
}

QList<TaskLink> activeLeases(Database& db)
{
    return rows(db, SelectActiveLeases);
}

QList<TaskLink> activeLeasesByProperty(Database& db)
{
    return rows(db, SelectActiveLeasesByProperty);
}

} // namespace TaskLinkCandidates

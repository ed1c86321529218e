/*
 * Lists the properties marked as on the rent roll, with their owner's name, filtered by a part of
 * the property code, and counts a property's active leases. Each result row is copied field by
 * field into a RentRollProperty by column position, so the select list and the reads must stay in
 * the same order.
 */
#include "register/RentRollProperty.h"

#include "platform/db/Query.h"
#include "register/LeaseStatus.h"
#include "register/TextJoin.h"

namespace {

// The LEFT JOIN keeps a property whose owner row is missing, leaving the owner name columns empty.
constexpr const char* SelectRentRoll = R"(
SELECT property.propertyID, property.ownerID, property.street, property.suburb, property.city,
       property.state, property.country, property.postcode, property.phone,
       owner.firstname, owner.lastname,
       property.petsallowed, property.pay_phone, property.pay_gas, property.pay_water, property.pay_electricity
FROM property
LEFT JOIN owner ON property.ownerID = owner.ownerID
WHERE property.rentroll = 1
  AND LOWER(property.propertyID) LIKE ?
ORDER BY property.propertyID
)";

constexpr const char* CountLeases = R"(
SELECT COUNT(*) AS CurrentLeases
FROM lease
WHERE propertyID = ?
  AND status = ?
)";

} // namespace

QString RentRollProperty::address() const
{
    return joinFilled({street, suburb, city});
}

QList<RentRollProperty> RentRollProperty::list(QSqlDatabase& db, const QString& codeSearch)
{
    Query q(db, QString::fromLatin1(SelectRentRoll));
    // A blank or all-space search binds '%%', which matches every code. Otherwise the text is
    // lowercased to match LOWER(propertyID) but bound untrimmed, so surrounding spaces stay in the
    // pattern.
    const QString search = codeSearch.trimmed().isEmpty() ? QString() : codeSearch.toLower();
    q.bind(QLatin1Char('%') + search + QLatin1Char('%'));
    q.exec();
    QList<RentRollProperty> properties;
    while (q.next()) {
        RentRollProperty p;
        p.propertyID = q.text(0);
        p.ownerID = q.integer(1);
        p.street = q.text(2);
        p.suburb = q.text(3);
        p.city = q.text(4);
        p.state = q.text(5);
        p.country = q.text(6);
        p.postcode = q.text(7);
        p.phone = q.text(8);
        p.firstname = q.text(9);
        p.lastname = q.text(10);
        p.petsallowed = q.flag(11);
        p.pay_phone = q.flag(12);
        p.pay_gas = q.flag(13);
        p.pay_water = q.flag(14);
        p.pay_electricity = q.flag(15);
        properties.append(p);
    }
    return properties;
}

int RentRollProperty::activeLeaseCount(QSqlDatabase& db, const QString& propertyID)
{
    Query q(db, QString::fromLatin1(CountLeases));
    q.bind(propertyID).bind(int(LeaseStatus::Active));
    // When no row comes back, the count is 0.
    return q.execFirst() ? int(q.integer(0)) : 0;
}

#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// A property on the rent roll, with its owner's name: what a new lease is made for and what
// the lease and property picker offers.
struct RentRollProperty {
    QString propertyID;
    qint64 ownerID = 0;
    QString street, suburb, city, state, country, postcode, phone;
    QString firstname, lastname;   // the owner's
    bool petsallowed = false;
    bool pay_phone = false, pay_gas = false, pay_water = false, pay_electricity = false;

    // Street, suburb and city, those filled separated by ", ".
    QString address() const;
    QString ownerName() const { return firstname + QLatin1Char(' ') + lastname; }

    // The properties on the rent roll in code order; with a search text only those whose code
    // holds it, whatever the case. Raises DbError.
    static QList<RentRollProperty> list(QSqlDatabase& db, const QString& codeSearch = QString());
    // The number of active leases of the property.
    static int activeLeaseCount(QSqlDatabase& db, const QString& propertyID);
};

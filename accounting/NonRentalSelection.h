#pragma once

#include <QString>

// What the lease and property picker returned for one accepted pick. A property pick carries
// no lease and no tenants.
struct NonRentalSelection {
    bool property = false;
    QString propertyID;
    QString address;
    QString leaseID;
    QString tenants;
    QString ownerID;
    QString ownerName;

    // The lease identifier, or the property code for a property pick.
    QString id() const { return property ? propertyID : leaseID; }
};

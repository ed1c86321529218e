#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the lease and property picker offers and when it accepts a choice.
class LeasePicker {
public:
    enum class Mode { Lease = 0, Property = 1 };

    static constexpr const char* AcceptHeading = "Selection cannot be accepted because:\n";

    struct LeaseItem {
        qint64 leaseID = 0;
        QString tenants;    // the names joined with ", "
        qint64 ownerID = 0; // the owner recorded on the lease
    };

    // Every lease of the property, whatever its status. Raises DbError.
    static QList<LeaseItem> leasesOf(QSqlDatabase& db, const QString& propertyID);

    // The failed checks' lines, each beginning "\n - "; empty when the choice can be accepted.
    static QStringList check(Mode mode, bool propertyChosen, bool leaseChosen);
};

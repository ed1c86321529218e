#pragma once

#include "platform/db/Database.h"
#include "register/LeaseRecord.h"
#include "register/RentRow.h"

#include <QList>

#include <functional>

// Creates a lease: its row, with copies of the property's address and flags and of its owner's
// name and contacts as they stand now, and its rent schedule, all in one transaction.
class LeaseWriter {
public:
    // Runs inside the transaction once every row is written, with the new lease's key; what
    // it reads sees the new lease. Raising undoes everything.
    using BeforeCommit = std::function<void(qint64 leaseID)>;

    // Writes the lease's own columns (terms, status, tenants, notice address, service charge,
    // rent wording, bank details) from `lease`; its copies and owner come from the property
    // `lease.propertyID`. The schedule must run from leasefrom to leaseto without gap or
    // overlap, each item at least 0.01. Returns the new key; on failure nothing is written
    // and DbError is raised.
    static qint64 create(Database& db, const LeaseRecord& lease, const QList<RentRow>& schedule,
                         const BeforeCommit& beforeCommit = {});

    // The schedule's faults, or an empty text when it is sound for the lease's dates.
    static QString scheduleFault(const QList<RentRow>& schedule, QDate leasefrom, QDate leaseto);
};

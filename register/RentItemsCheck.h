#pragma once

#include "register/RentRow.h"

#include <QList>
#include <QStringList>

// The rule a changed rent schedule must keep before the lease is saved: rows in the
// order shown, from the first day of the lease to the last without gap or overlap,
// each at least one cent, adding up to the total the lease had when it was loaded.
class RentItemsCheck {
public:
    // Which cells of one row failed; the window paints them.
    struct RowFaults {
        bool from = false;
        bool to = false;
        bool amount = false;

        friend bool operator==(const RowFaults&, const RowFaults&) = default;
    };

    struct Result {
        QStringList lines;          // each beginning "\n - "; empty when the schedule passes
        QList<RowFaults> faults;    // one per row
        bool passed() const { return lines.isEmpty(); }
    };

    static Result check(const QList<RentRow>& rows, QDate leaseFrom, QDate leaseTo, Money leaseTotal);
};

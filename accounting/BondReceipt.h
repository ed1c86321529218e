#pragma once

#include "accounting/NonRentalIncome.h"
#include "accounting/Receipting.h"

#include <QStringList>

class TDM;

// A tenant's bond received on a lease and, in the same receipt, paid out of the trust account
// again: the two must balance to the cent. The lease's bond held grows by the amount received.
class BondReceipt {
public:
    // The bond received on the picked lease, and what is paid out.
    struct Entry : NonRentalIncome {
        QDate paidDate;
        QString paidDetails;
        Money paid;
    };

    static constexpr const char* Heading = "The BOND cannot be accepted because:\n";
    static constexpr const char* Question = "Click YES to Save this Bond OR click NO to Cancel.";

    explicit BondReceipt(TDM& dm) : m_dm(dm) {}

    static Money balance(const Entry& entry) { return entry.amount - entry.paid; }
    // Whether the balance shows as settled (green): nothing left over on a bond actually received.
    static bool balanced(const Entry& entry) { return balance(entry).isZero() && !entry.amount.isZero(); }

    // The failed checks of Accept, in order.
    static QStringList validate(const Entry& entry);

    Receipting::Operation operation(const Entry& entry) const;

private:
    void writeRows(const Entry& entry, const QString& ref) const;
    void addToBondHeld(const Entry& entry) const;

    TDM& m_dm;
};

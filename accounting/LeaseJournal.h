#pragma once

#include "accounting/NonRentalSelection.h"
#include "accounting/Receipting.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

class TDM;

// A journal without its window: money held for one lease moved to another under one typed
// reference, a "JC" row on the lease it leaves and a "JD" row on the lease it reaches. No money
// enters or leaves the trust account, so no receipt and no receipt number.
class LeaseJournal {
public:
    // One lease's side, the lease as the picker returned it.
    struct Side {
        NonRentalSelection lease;
        QDate date;
        QString details;
        Money amount;
    };

    struct Entry {
        QString ref;
        Side from;
        Side to;
    };

    static constexpr int RefLength = 8;
    static constexpr const char* Heading = "The JOURNAL cannot be accepted because:\n";
    static constexpr const char* Question = "Click YES to Save this Journal OR click NO to Cancel.";

    explicit LeaseJournal(TDM& dm) : m_dm(dm) {}

    // From amount less to amount.
    static Money balance(const Entry& entry) { return entry.from.amount - entry.to.amount; }
    // Green: something is moved and both sides agree.
    static bool balanced(const Entry& entry) { return !entry.from.amount.isZero() && balance(entry).isZero(); }

    // The failed checks of Accept in order.
    QStringList validate(const Entry& entry) const;

    Receipting::Operation operation(const Entry& entry) const;

private:
    // A reference already on other rows (above all a receipt's number) would join the journal to them.
    QStringList refTaken(const Entry& entry) const;
    void writeRows(const Entry& entry) const;

    TDM& m_dm;
};

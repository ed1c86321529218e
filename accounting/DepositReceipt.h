#pragma once

#include "accounting/NonRentalSelection.h"
#include "accounting/Receipting.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QStringList>

class TDM;

// A deposit received on a lease ("D") or on a property without a lease ("PD"), charged each of
// the owner's fees the user answered YES to.
class DepositReceipt {
public:
    enum class Type { None, Lease, Property };
    // A YES/NO choice not made yet is empty.
    static constexpr const char* Yes = "YES";
    static constexpr const char* No = "NO";

    struct Entry {
        Type type = Type::None;
        NonRentalSelection pick;   // the picked lease or property
        QDate date;
        QString paymentType;
        QString details;
        Money amount;
        QString commission;
        QString management;
        QString userDefined;
        QString comments;
    };

    static constexpr const char* Heading = "The Deposit cannot be accepted because:\n";
    static constexpr const char* Question = "Click YES to Save this Deposit OR click NO to Cancel.";

    explicit DepositReceipt(TDM& dm) : m_dm(dm) {}

    // The failed checks of Accept, in order.
    static QStringList validate(const Entry& entry);

    Receipting::Operation operation(const Entry& entry) const;

private:
    void writeRow(const Entry& entry, const QString& ref) const;
    ReceiptRow receipt(const Entry& entry) const;

    TDM& m_dm;
};

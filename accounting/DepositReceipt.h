#pragma once

#include "accounting/NonRentalIncome.h"
#include "accounting/Receipting.h"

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

    // The deposit received on the picked lease or property.
    struct Entry : NonRentalIncome {
        Type type = Type::None;
        QString commission;
        QString management;
        QString userDefined;
    };

    static constexpr const char* Heading = "The Deposit cannot be accepted because:\n";
    static constexpr const char* Question = "Click YES to Save this Deposit OR click NO to Cancel.";

    explicit DepositReceipt(TDM& dm) : m_dm(dm) {}

    // The failed checks of Accept, in order.
    static QStringList validate(const Entry& entry);

    Receipting::Operation operation(const Entry& entry) const;

private:
    void writeRow(const Entry& entry, const QString& ref) const;

    TDM& m_dm;
};

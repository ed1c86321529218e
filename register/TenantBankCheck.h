#pragma once

#include <QString>
#include <QStringList>

// A lease in the tenant direct-debit files needs the tenant's branch, account number, account
// name and lodgement reference. The wizard and the lease window name the fields in their own words.
class TenantBankCheck {
public:
    static constexpr const char* Heading =
        "When you tick 'Include in Tenants ABA file' the following fields must be entered:\n";

    struct Fields {
        QString bsb;          // "   -   " (or empty) when none was typed
        QString accountnum;
        QString accname;
        QString lodgeref;
    };

    enum class Wording { Wizard, LeaseWindow };

    // One "\n - " line per missing field, in the order shown; empty when all are there.
    static QStringList check(const Fields& fields, Wording wording);
};

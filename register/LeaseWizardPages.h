#pragma once

#include "platform/money/Money.h"
#include "register/LeaseRecord.h"
#include "register/LeaseStatus.h"
#include "register/PayPeriod.h"
#include "register/TenantBankCheck.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the lease wizard's pages hold, and the checks its Next button makes before leaving each.
class LeaseWizardPages {
public:
    static constexpr const char* Heading = "You need to correct the following:\n";

    struct Tenants {
        std::array<QString, 3> names;
        std::array<QDate, 3> dobs;
        std::array<QString, 3> contacts;
        bool tenant2 = false;           // the tenant's box is ticked
        bool tenant3 = false;
        QString email;
        bool differentAddress = false;
        QString noticeAddress;
        bool useATScharge = false;
        QString ATSdetails;
        Money ATSamount;

        bool ticked(int tenant) const { return tenant == 0 || (tenant == 1 ? tenant2 : tenant3); }
    };

    struct Terms {
        QDate start;
        QDate end;
        std::optional<LeaseStatus> status;
        std::optional<PayPeriod> period;
        Money amount;
        int scheduleRows = 0;
    };

    struct Review {
        QString rentpaidon, rentpaidday, methodofrent, placeofrent;
        bool tenantABA = false;
        TenantBankCheck::Fields bank;   // kept whether the lease goes into the bank files or not
    };

    // Each gives one "\n - " line per failed check, in the order the user reads them.
    static QStringList checkProperty(bool propertySelected);
    static QStringList checkTenants(const Tenants& tenants);
    static QStringList checkTerms(const Terms& terms);

    // The new lease as the pages hold it, for terms that passed their check: tenants 2 and 3,
    // the notice address and the service charge only when ticked, the rent per period in
    // whole cents. The property's and owner's copies are left to LeaseWriter.
    static LeaseRecord newLease(const QString& propertyID, const Tenants& tenants, const Terms& terms,
                                const Review& review);
};

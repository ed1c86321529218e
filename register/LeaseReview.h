#pragma once

#include "register/LeaseWizardPages.h"
#include "register/RentRollProperty.h"

#include <QString>

// The lease wizard's rich texts: the summary of the chosen property and the review of the lease.
// Typed values are escaped so that a name never turns into markup.
class LeaseReview {
public:
    static QString propertySummary(const RentRollProperty& property, int currentLeases);
    static QString review(const RentRollProperty& property, int currentLeases, const LeaseWizardPages::Tenants& tenants);
};

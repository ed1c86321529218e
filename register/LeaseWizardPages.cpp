/*
 * Validates the lease wizard's property, tenants and terms pages and turns what the pages hold
 * into a LeaseRecord. Each check returns an empty list when its page passes, so a caller can join
 * the lines of all failed checks under Heading. newLease expects terms that have already passed
 * checkTerms.
 */
#include "register/LeaseWizardPages.h"

#include "register/PayPeriodCode.h"

QStringList LeaseWizardPages::checkProperty(bool propertySelected)
{
    return propertySelected ? QStringList() : QStringList{QStringLiteral("\n - A Property must be selected")};
}

QStringList LeaseWizardPages::checkTenants(const Tenants& t)
{
    QStringList lines;
    const QChar comma = QLatin1Char(',');
    // Tenant 1 is always required and always counts as ticked, whatever the boxes say.
    if (t.names[0].trimmed().isEmpty())
        lines << QStringLiteral("\n - At least 1 Tenant must be entered");
    if (t.names[0].contains(comma))
        lines << QStringLiteral("\n - Tenant 1 name cannot contain a comma!");
    // Indices 1 and 2 are tenants 2 and 3, reported by their 1-based number: index 1 gives "Tenant
    // 2".
    for (int i = 1; i < 3; ++i) {
        // A comma is refused even in the name of an unticked tenant.
        if (t.ticked(i) && t.names[i].trimmed().isEmpty())
            lines << QStringLiteral("\n - Tenant %1 has been checked but nothing entered").arg(i + 1);
        if (t.names[i].contains(comma))
            lines << QStringLiteral("\n - Tenant %1 name cannot contain a comma!").arg(i + 1);
    }
    if (t.differentAddress && t.noticeAddress.trimmed().isEmpty())
        lines << QStringLiteral("\n - Use a different address for notices has not been entered");
    // The charge fails on blank details or on an amount that is zero or negative, and only while
    // it is ticked.
    if (t.useATScharge && (t.ATSdetails.trimmed().isEmpty() || t.ATSamount <= Money()))
        lines << QStringLiteral("\n - When 'Use ATS default charge' is checked you must enter valid details and amount");
    return lines;
}

QStringList LeaseWizardPages::checkTerms(const Terms& t)
{
    QStringList lines;
    // Equal start and end dates pass; only an end before the start fails.
    if (t.start > t.end)
        lines << QStringLiteral("\n - Lease cannot end before Start of Lease");
    if (!t.status)
        lines << QStringLiteral("\n - Lease Status must be selected");
    if (!t.period)
        lines << QStringLiteral("\n - Payment Period must be selected");
    if (t.amount <= Money())
        lines << QStringLiteral("\n - Amount per period must be greater than $0.00");
    if (t.scheduleRows == 0)
        lines << QStringLiteral("\n - No Rent Due Payments have been created");
    return lines;
}

LeaseRecord LeaseWizardPages::newLease(const QString& propertyID, const Tenants& t, const Terms& terms, const Review& review)
{
    LeaseRecord lease;
    lease.propertyID = propertyID;
    // The Future fallback only matters for unchecked terms, because terms that passed checkTerms
    // always have a status.
    lease.status = terms.status.value_or(LeaseStatus::Future);
    lease.leasefrom = terms.start;
    lease.leaseto = terms.end;
    // An unset period is stored as an empty code.
    lease.payperiod = terms.period ? PayPeriodCode::code(*terms.period) : QString();
    lease.payamount = terms.amount.roundedToCents();
    // An unticked tenant's slot keeps its default, so anything typed for tenant 2 or 3 is dropped
    // unless that box is ticked.
    for (int i = 0; i < 3; ++i)
        if (t.ticked(i))
            lease.tenants[i] = {t.names[i], t.dobs[i], t.contacts[i]};
    lease.tenant_email = t.email;
    if (t.differentAddress)
        lease.notice_address = t.noticeAddress;
    lease.useATScharge = t.useATScharge;
    if (t.useATScharge) {
        lease.ATSdetails = t.ATSdetails;
        lease.ATSamount = t.ATSamount;
    }
    lease.rentpaidon = review.rentpaidon;
    lease.rentpaidday = review.rentpaidday;
    lease.methodofrent = review.methodofrent;
    lease.placeofrent = review.placeofrent;
    lease.tenantABA = review.tenantABA;
    // An empty BSB is stored as LeaseRecord::EmptyBsb rather than as an empty string.
    lease.tenantBSB = review.bank.bsb.isEmpty() ? QString::fromLatin1(LeaseRecord::EmptyBsb) : review.bank.bsb;
    lease.tenantaccountnum = review.bank.accountnum;
    lease.tenantaccname = review.bank.accname;
    lease.tenantlodgeref = review.bank.lodgeref;
    return lease;
}

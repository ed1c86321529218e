/*
 * Lists the tenant bank fields a direct-debit lease still lacks, one line per field, worded either
 * for the wizard or for the lease window.
 */
#include "register/TenantBankCheck.h"

#include "register/LeaseRecord.h"

QStringList TenantBankCheck::check(const Fields& fields, Wording wording)
{
    const bool wizard = wording == Wording::Wizard;
    QStringList lines;
    // An untyped BSB arrives either empty or as the LeaseRecord::EmptyBsb mask, so both count as
    // missing; the other three fields are trimmed first, so spaces alone also count as missing.
    if (fields.bsb.isEmpty() || fields.bsb == QLatin1String(LeaseRecord::EmptyBsb))
        lines << (wizard ? QStringLiteral("\n - BSB.") : QStringLiteral("\n - BSB"));
    if (fields.accountnum.trimmed().isEmpty())
        lines << (wizard ? QStringLiteral("\n - Account No.") : QStringLiteral("\n - Account no."));
    if (fields.accname.trimmed().isEmpty())
        lines << (wizard ? QStringLiteral("\n - Acc Name") : QStringLiteral("\n - Account name"));
    if (fields.lodgeref.trimmed().isEmpty())
        lines << (wizard ? QStringLiteral("\n - Lodge Ref") : QStringLiteral("\n - Lodge ref"));
    return lines;
}

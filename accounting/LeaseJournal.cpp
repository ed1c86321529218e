/*
 * Checks and writes a lease-to-lease journal. validate lists every failed check in order rather
 * than stopping at the first. operation packages the checks, a last-moment reference recheck and
 * the row writer into a Receipting::Operation that the caller runs. writeRows writes a "JC" row
 * for the From side and a "JD" row for the To side under the same reference through TrustLedger.
 */
#include "accounting/LeaseJournal.h"

#include "accounting/NonRentalIncome.h"
#include "accounting/TrustLedger.h"
#include "shell/DataModule.h"

namespace {

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QStringList LeaseJournal::refTaken(const Entry& entry) const
{
    // An empty reference skips the lookup; validate reports it separately.
    if (!entry.ref.isEmpty() && m_dm.ReceiptNoExists(entry.ref))
        return {QStringLiteral("The ref is already used by another transaction")};
    return {};
}

QStringList LeaseJournal::validate(const Entry& entry) const
{
    QStringList lines;
    if (entry.ref.isEmpty())
        lines << QStringLiteral("A ref must be entered");
    lines << refTaken(entry);
    const QString from = entry.from.lease.leaseID.trimmed();
    const QString to = entry.to.lease.leaseID.trimmed();
    if (from.isEmpty())
        lines << QStringLiteral("From Lease must be selected");
    if (to.isEmpty())
        lines << QStringLiteral("To Lease must be selected");
    // Compares trimmed IDs, and only when From is set, so two missing leases are not also reported
    // as the same lease.
    if (!from.isEmpty() && from == to)
        lines << QStringLiteral("You cannot select the same LeaseID");
    if (blank(entry.from.details) || blank(entry.to.details))
        lines << QStringLiteral("Details must be entered");
    // The zero test comes first and the balance test only runs when both sides are non-zero: 50.00
    // against 30.00 gives "do not balance", while 0.00 against 30.00 gives only the zero message.
    if (entry.from.amount.isZero() || entry.to.amount.isZero())
        lines << QStringLiteral("Amounts cannot be 0.00");
    else if (!balance(entry).isZero())
        lines << QStringLiteral("From / To amounts do not balance.");
    return lines;
}

Receipting::Operation LeaseJournal::operation(const Entry& entry) const
{
    Receipting::Operation op;
    op.heading = QString::fromLatin1(Heading);
    // Each lambda captures this, so the operation may only be run while this LeaseJournal exists;
    // the entry is captured by copy.
    op.check = [this, entry] { return validate(entry); };
    // Another workstation may have issued that number since the check.
    op.recheck = [this, entry] { return refTaken(entry); };
    op.writeRows = [this, entry](const QString&) { writeRows(entry); };
    op.question = QString::fromLatin1(Question);
    return op;
}

void LeaseJournal::writeRows(const Entry& entry) const
{
    TrustLedger ledger(m_dm);
    // Both rows share the journal's reference; each takes its own side's lease, date, details and
    // amount.
    auto row = [&entry](const Side& side, const QString& transtype) {
        return NonRentalIncome::rowOn(side.lease, side.date, entry.ref, side.details, side.amount, transtype);
    };
    // The From row is written before the To row.
    ledger.insert(row(entry.from, QStringLiteral("JC")));
    ledger.insert(row(entry.to, QStringLiteral("JD")));
}

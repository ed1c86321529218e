#include "accounting/LeaseJournal.h"

#include "accounting/TrustLedger.h"
#include "shell/DataModule.h"

namespace {

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

TransRow journalRow(const LeaseJournal::Side& side, const QString& ref, const char* transtype)
{
    TransRow row;
    row.leaseID = side.leaseID.trimmed().toLongLong();
    row.propertyID = side.propertyID;
    row.ownerID = side.ownerID.toLongLong();
    row.date = side.date;
    row.ref = ref;
    row.detail = side.details;
    row.gross = side.amount;
    row.transtype = QString::fromLatin1(transtype);
    return row;
}

} // namespace

QStringList LeaseJournal::refTaken(const Entry& entry) const
{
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
    if (blank(entry.from.leaseID))
        lines << QStringLiteral("From Lease must be selected");
    if (blank(entry.to.leaseID))
        lines << QStringLiteral("To Lease must be selected");
    if (!blank(entry.from.leaseID) && entry.from.leaseID.trimmed() == entry.to.leaseID.trimmed())
        lines << QStringLiteral("You cannot select the same LeaseID");
    if (blank(entry.from.details) || blank(entry.to.details))
        lines << QStringLiteral("Details must be entered");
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
    ledger.insert(journalRow(entry.from, entry.ref, "JC"));
    ledger.insert(journalRow(entry.to, entry.ref, "JD"));
}

/*
 * Checks and records a bond that is received and paid out in one receipt. operation wraps the
 * entry in closures: check runs validate, writeRows puts a received row and a paid row on the
 * trust ledger under one reference, beforeReceipt adds the amount received to the lease's bond
 * held, and receipt builds the receipt. Each closure holds its own copy of the entry.
 */
#include "accounting/BondReceipt.h"

#include "accounting/TrustLedger.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/DataModule.h"

namespace {

constexpr const char* SelectBondHeld = R"(
SELECT bondpaid
FROM lease
WHERE leaseID = ?)";

constexpr const char* UpdateBondHeld = R"(
UPDATE lease
SET bondpaid = ?
WHERE leaseID = ?)";

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QStringList BondReceipt::validate(const Entry& entry)
{
    QStringList lines;
    if (blank(entry.pick.leaseID))
        lines << QStringLiteral("A Lease must be selected");
    // Only a payment dated before the bond is refused; the same day passes.
    if (entry.date > entry.paidDate)
        lines << QStringLiteral("Payment date is prior to the bond date");
    if (entry.paymentType.isEmpty())
        lines << QStringLiteral("Payment Type must be selected");
    if (blank(entry.details) || blank(entry.paidDetails))
        lines << QStringLiteral("Details must be entered");
    // The balance is compared only when both amounts are non-zero, so a zero amount gives a single
    // message; 500.00 against 450.00 leaves 50.00 and is refused.
    if (entry.amount.isZero() || entry.paid.isZero())
        lines << QStringLiteral("Amounts cannot be 0.00");
    else if (!balance(entry).isZero())
        lines << QStringLiteral("Bond / Payment does not balance.");
    return lines;
}

Receipting::Operation BondReceipt::operation(const Entry& entry) const
{
    Receipting::Operation op;
    op.heading = QString::fromLatin1(Heading);
    op.check = [entry] { return validate(entry); };
    // Captures this, so the BondReceipt must outlive every use of the operation.
    op.writeRows = [this, entry](const QString& ref) { writeRows(entry, ref); };
    op.beforeReceipt = [this, entry](const QString&) { addToBondHeld(entry); };
    op.receipt = [this, entry](const QString&) { return entry.receipt(m_dm, QStringLiteral("Bond")); };
    op.question = QString::fromLatin1(Question);
    return op;
}

void BondReceipt::writeRows(const Entry& entry, const QString& ref) const
{
    TrustLedger ledger(m_dm);
    ledger.insert(entry.row(ref, QStringLiteral("B")));
    // The payout row takes the same pick but its own date, details and amount, marked BP beside
    // the received row's B.
    ledger.insert(NonRentalIncome::rowOn(entry.pick, entry.paidDate, ref, entry.paidDetails, entry.paid, QStringLiteral("BP")));
}

void BondReceipt::addToBondHeld(const Entry& entry) const
{
    const qint64 leaseID = entry.pick.leaseID.toLongLong();
    Query held(m_dm.db(), QString::fromLatin1(SelectBondHeld));
    held.bind(leaseID);
    // A lease deleted since it was picked has no row, and the DbError is thrown out of
    // beforeReceipt.
    if (!held.execFirst())
        throw DbError(QStringLiteral("Lease ") + entry.pick.leaseID + QStringLiteral(" no longer exists!"));
    // Adds to what the lease already holds: 200.00 held and 500.00 received stores 700.00.
    const Money bond = held.money(0) + entry.amount;
    Query update(m_dm.db(), QString::fromLatin1(UpdateBondHeld));
    update.bind(bond).bind(leaseID).exec();
}

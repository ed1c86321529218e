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
    if (blank(entry.lease.leaseID))
        lines << QStringLiteral("A Lease must be selected");
    if (entry.receivedDate > entry.paidDate)
        lines << QStringLiteral("Payment date is prior to the bond date");
    if (entry.paymentType.isEmpty())
        lines << QStringLiteral("Payment Type must be selected");
    if (blank(entry.receivedDetails) || blank(entry.paidDetails))
        lines << QStringLiteral("Details must be entered");
    if (entry.received.isZero() || entry.paid.isZero())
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
    op.writeRows = [this, entry](const QString& ref) { writeRows(entry, ref); };
    op.beforeReceipt = [this, entry](const QString&) { addToBondHeld(entry); };
    op.receipt = [this, entry](const QString&) { return receipt(entry); };
    op.question = QString::fromLatin1(Question);
    return op;
}

void BondReceipt::writeRows(const Entry& entry, const QString& ref) const
{
    TrustLedger ledger(m_dm);
    auto row = [&](const QDate& date, const QString& detail, Money amount, const char* transtype, const QString& paymentType) {
        TransRow r;
        r.leaseID = entry.lease.leaseID.toLongLong();
        r.propertyID = entry.lease.propertyID;
        r.ownerID = entry.lease.ownerID.toLongLong();
        r.date = date;
        r.ref = ref;
        r.detail = detail;
        r.gross = amount;
        r.transtype = QString::fromLatin1(transtype);
        r.paymenttype = paymentType;
        ledger.insert(r);
    };
    row(entry.receivedDate, entry.receivedDetails, entry.received, "B", entry.paymentType);
    row(entry.paidDate, entry.paidDetails, entry.paid, "BP", QStringLiteral("-"));
}

void BondReceipt::addToBondHeld(const Entry& entry) const
{
    const qint64 leaseID = entry.lease.leaseID.toLongLong();
    Query held(m_dm.db(), QString::fromLatin1(SelectBondHeld));
    held.bind(leaseID);
    if (!held.execFirst())
        throw DbError(QStringLiteral("Lease ") + entry.lease.leaseID + QStringLiteral(" no longer exists!"));
    const Money bond = held.money(0) + entry.received;
    Query update(m_dm.db(), QString::fromLatin1(UpdateBondHeld));
    update.bind(bond).bind(leaseID).exec();
}

ReceiptRow BondReceipt::receipt(const Entry& entry) const
{
    ReceiptRow r;
    r.date = entry.receivedDate;
    r.lessors = m_dm.GetOwnerName(entry.lease.ownerID.toLongLong());
    r.tenants = entry.lease.tenants;
    r.property = m_dm.GetPropertyAddress(entry.lease.propertyID);
    r.lines[0] = ReceiptLine{entry.receivedDetails, entry.received, entry.paymentType};
    r.comments = entry.comments;
    r.receipttype = QStringLiteral("Bond");
    return r;
}

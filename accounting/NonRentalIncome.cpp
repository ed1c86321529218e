/*
 * Turns a NonRentalIncome into the transaction row that receives the money and the one-line
 * receipt for it. rowOn is static, so a caller can build a row on any pick with its own reference,
 * detail, amount and type. row adds the payment type, and receipt looks up the owner name and
 * property address through the data module.
 */
#include "accounting/NonRentalIncome.h"

#include "shell/DataModule.h"

TransRow NonRentalIncome::rowOn(const NonRentalSelection& pick, const QDate& date, const QString& ref, const QString& detail,
                                Money gross, const QString& transtype)
{
    TransRow row;
    // A property pick leaves leaseID at TransRow's default. For a lease pick, the text is trimmed
    // and converted, so non-numeric text gives 0.
    if (!pick.property)
        row.leaseID = pick.leaseID.trimmed().toLongLong();
    row.propertyID = pick.propertyID;
    row.ownerID = pick.ownerID.toLongLong();
    row.date = date;
    row.ref = ref;
    row.detail = detail;
    row.gross = gross;
    row.transtype = transtype;
    return row;
}

TransRow NonRentalIncome::row(const QString& ref, const QString& transtype) const
{
    TransRow r = rowOn(pick, date, ref, details, amount, transtype);
    r.paymenttype = paymentType;
    return r;
}

ReceiptRow NonRentalIncome::receipt(TDM& dm, const QString& receipttype) const
{
    ReceiptRow r;
    r.date = date;
    r.lessors = dm.GetOwnerName(pick.ownerID.toLongLong());
    r.tenants = pick.property ? QString() : pick.tenants;
    r.property = dm.GetPropertyAddress(pick.propertyID);
    // Only the first receipt line is filled, using the details, amount and payment type.
    r.lines[0] = ReceiptLine{details, amount, paymentType};
    r.comments = comments;
    r.receipttype = receipttype;
    return r;
}

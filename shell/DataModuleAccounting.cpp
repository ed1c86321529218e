// TDM's shared accounting operations: receipt numbers, the GST split, owner commissions, the
// GST settings and the open period.
#include "shell/DataModule.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QSet>

namespace {

// The options table is read as a single row, and its nextreceipt column is the number the next
// receipt will take.
constexpr const char* SelectNextReceipt = R"(
SELECT nextreceipt AS NextReceipt
FROM options
)";

// The increment happens in the database itself, so it does not depend on a value the caller read
// earlier. SetNextReceiptNo treats any count of changed rows other than one as a missing options
// row.
constexpr const char* AdvanceNextReceipt = R"(
UPDATE options
SET nextreceipt = nextreceipt + 1
)";

constexpr const char* CountReceiptNo = R"(
SELECT COUNT(*) AS ReceiptNoFound
FROM trans
WHERE ref = ?
)";

constexpr const char* SelectGst = R"(
SELECT gst AS gstPercentage
FROM options
)";

constexpr const char* SelectOwnerFees = R"(
SELECT commission, managementfees, userdefinedfees, userdefined_type
FROM owner
WHERE ownerID = ?
)";

// The column is one of the whitelisted flag columns, never a caller's free text.
constexpr const char* SelectCommGst = R"(
SELECT "%1" AS calcGST
FROM options
)";

constexpr const char* SelectCategoryGst = R"(
SELECT gst
FROM expensecategory
WHERE category = ?
)";

constexpr const char* SelectOpenPeriod = R"(
SELECT start_of_month, end_of_month
FROM options
)";

constexpr const char* CountUnpaidRent = R"(
SELECT COUNT(*) AS RentItems
FROM rent
WHERE leaseID = ?
AND status = 0
)";

constexpr const char* CountIncomeInPeriod = R"(
SELECT COUNT(*) AS hastrans
FROM trans
WHERE propertyID = ?
AND "date" >= ? AND "date" <= ?
AND transtype IN ('R', 'D', 'PD', 'O')
)";

// This constant is used both to turn a percentage into a fraction and to build the 1 + rate factor
// in WorkOutTax.
const Money Hundred = Money::fromDollars(100);

// There is no fallback value: when the options row is absent this throws DbError, which
// GetGSTPercentage and GetCommGST pass straight to their callers.
QVariant optionsValue(QSqlDatabase& db, const QString& sql)
{
    Query q(db, sql);
    if (!q.execFirst())
        throw DbError(QStringLiteral("The options row is missing from the database."));
    return q.value(0);
}

} // namespace

QString TDM::GetNextReceiptNo()
{
    Query q(db(), QString::fromLatin1(SelectNextReceipt));
    // A missing options row yields an empty string here, not an exception.
    if (!q.execFirst())
        return QString();
    return q.text(0);
}

void TDM::SetNextReceiptNo()
{
    Query q(db(), QString::fromLatin1(AdvanceNextReceipt));
    q.exec();
    if (q.rowsAffected() != 1)
        throw DbError(QStringLiteral("The next receipt number could not be advanced: the options row is missing."));
}

bool TDM::ReceiptNoExists(const QString& ref)
{
    Query q(db(), QString::fromLatin1(CountReceiptNo));
    q.bind(ref);
    q.execFirst();
    return q.integer(0) > 0;
}

// The results go to GrossAmount, NetAmount and TaxAmount, and the return value is always true.
// Example: 110 with GST at 10 gives a factor of 110/100 = 1.1, a net of 100 and a tax of 10.
// Without GST the net is 110 and the tax is 0.
bool TDM::WorkOutTax(bool withGST, Money amount)
{
    // The three figures are cleared first, so a zero amount leaves all of them at zero instead of
    // the previous call's figures.
    GrossAmount = NetAmount = TaxAmount = Money();
    // The rate is read before the zero test, so a missing options row throws even for a zero
    // amount.
    const Money rate = GetGSTPercentage();
    if (amount.isZero())
        return true;
    GrossAmount = amount;
    if (withGST) {
        const Money factor = (Hundred + rate).dividedBy(Hundred);
        NetAmount = amount.dividedBy(factor);
        // The tax is taken as the difference, not computed from the rate, so net plus tax gives
        // back the gross.
        TaxAmount = GrossAmount - NetAmount;
    } else {
        NetAmount = amount;
    }
    return true;
}

Money TDM::GetGSTPercentage()
{
    return Money::fromDb(optionsValue(db(), QString::fromLatin1(SelectGst)));
}

Money TDM::GetCommission(qint64 ownerID, int kind, Money amount)
{
    Query q(db(), QString::fromLatin1(SelectOwnerFees));
    q.bind(ownerID);
    // An unknown owner gets zero commission.
    if (!q.execFirst())
        return Money();
    // Example: an amount of 500 gives a hundredth of 5, and a commission rate of 8.8 makes 5 × 8.8
    // = 44.
    const Money hundredth = amount.dividedBy(Hundred);
    switch (kind) {
    case 1: return hundredth.times(q.money(QStringLiteral("commission")));
    case 2: return hundredth.times(q.money(QStringLiteral("managementfees")));
    case 3:
        // A user-defined fee of type "%" is a percentage like the other two. Any other type makes
        // userdefinedfees a flat amount, returned whatever the amount is.
        if (q.text(QStringLiteral("userdefined_type")) == QLatin1String("%"))
            return hundredth.times(q.money(QStringLiteral("userdefinedfees")));
        return q.money(QStringLiteral("userdefinedfees"));
    default: return Money();
    }
}

bool TDM::GetCommGST(const QString& column)
{
    // The column name is formatted into the SQL text, so only these three names are accepted. Any
    // other name throws before a query runs.
    static const QSet<QString> flagColumns = {QStringLiteral("commGST"), QStringLiteral("manGST"), QStringLiteral("userGST")};
    if (!flagColumns.contains(column))
        throw DbError(QStringLiteral("%1 is no GST flag of the options.").arg(column));
    // Any nonzero stored value counts as true.
    return optionsValue(db(), QString::fromLatin1(SelectCommGst).arg(column)).toLongLong() != 0;
}

bool TDM::ExpenseCatGST(const QString& category)
{
    Query q(db(), QString::fromLatin1(SelectCategoryGst));
    q.bind(category);
    // A category with no row counts as having no GST.
    return q.execFirst() && q.flag(0);
}

// This fills EOMStart and EOMEnd, which OKToChargePostHanding binds, so it must run before that
// method.
void TDM::GetCurrentEOMDates()
{
    Query q(db(), QString::fromLatin1(SelectOpenPeriod));
    if (!q.execFirst())
        throw DbError(QStringLiteral("The options row is missing from the database."));
    EOMStart = q.dateTime(0);
    EOMEnd = q.dateTime(1);
}

bool TDM::HasRentToPay(qint64 leaseID)
{
    Query q(db(), QString::fromLatin1(CountUnpaidRent));
    q.bind(leaseID);
    q.execFirst();
    return q.integer(0) > 0;
}

bool TDM::OKToChargePostHanding(const QString& propertyID)
{
    Query q(db(), QString::fromLatin1(CountIncomeInPeriod));
    // Only the date parts are bound, and both ends are inclusive. The result is true when the
    // property has at least one R, D, PD or O transaction in the open period.
    q.bind(propertyID).bind(EOMStart.date()).bind(EOMEnd.date());
    q.execFirst();
    return q.integer(0) > 0;
}

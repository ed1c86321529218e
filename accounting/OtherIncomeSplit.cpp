/*
 * Implements the rules for other income with its split: it lists the item types and expense
 * categories for the page, works out each item's GST and the unspent balance, and validates an
 * `Entry` with per-line marks. `operation()` packages the check, the row writing and the receipt
 * as closures over one `Entry` for `Receipting`. The rows are written as one "O" income row
 * carrying the chosen fees, then one row per item. GST and the month-start check read state held
 * on the shared `TDM`.
 */
#include "accounting/OtherIncomeSplit.h"

#include "accounting/TrustLedger.h"
#include "platform/db/Query.h"
#include "shell/DataModule.h"

namespace {

// The columns map in order onto `Category::letter`, `title` and `gst`.
constexpr const char* SelectCategories = R"(
SELECT category, expensetitle, gst
FROM expensecategory
ORDER BY category
)";

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// "Expense" gives "E" and "Payment" gives "P". Anything else, including "Owner Payment" and an
// empty type, gives "OP".
QString transtype(const QString& itemType)
{
    if (itemType == QLatin1String(OtherIncomeSplit::Expense))
        return QStringLiteral("E");
    if (itemType == QLatin1String("Payment"))
        return QStringLiteral("P");
    return QStringLiteral("OP");
}

} // namespace

QString OtherIncomeSplit::Category::text() const
{
    // For example, letter "A", title "Rates" and GST set give "A-Rates-True".
    return letter + QLatin1Char('-') + title + QLatin1Char('-') + (gst ? QStringLiteral("True") : QStringLiteral("False"));
}

QStringList OtherIncomeSplit::itemTypes()
{
    return {QString::fromLatin1(Expense), QStringLiteral("Payment"), QStringLiteral("Owner Payment")};
}

QList<OtherIncomeSplit::Category> OtherIncomeSplit::categories() const
{
    Query q(m_dm.db(), QString::fromLatin1(SelectCategories));
    q.exec();
    QList<Category> out;
    while (q.next())
        out << Category{q.text(0), q.text(1), q.flag(2)};
    return out;
}

Money OtherIncomeSplit::gst(const Item& item) const
{
    // An item without a category carries no GST, whatever its type.
    if (item.categoryLetter.isEmpty())
        return Money();
    // `WorkOutTax` leaves its result in `m_dm.TaxAmount`, which is read straight after, so the two
    // calls must stay together.
    m_dm.WorkOutTax(item.categoryGst, item.amount);
    return m_dm.TaxAmount.roundedToCents();
}

Money OtherIncomeSplit::balance(Money amountPaid, const QList<Item>& items)
{
    // The result goes negative when the items exceed the amount paid: 100.00 paid with items of
    // 60.00 and 50.00 gives -10.00.
    Money rest = amountPaid;
    for (const Item& item : items)
        rest -= item.amount;
    return rest;
}

bool OtherIncomeSplit::balanced(Money amountPaid, const QList<Item>& items)
{
    // Nothing paid and no items gives a zero balance, but that is still not balanced.
    return !amountPaid.isZero() && balance(amountPaid, items).isZero();
}

QStringList OtherIncomeSplit::validate(const Entry& entry, QList<ItemMarks>* marks) const
{
    QStringList lines;
    if (blank(entry.pick.leaseID))
        lines << QStringLiteral("A Lease must be selected");
    if (entry.paymentType.isEmpty())
        lines << QStringLiteral("Payment type must be selected");
    if (blank(entry.details))
        lines << QStringLiteral("Details must be entered");
    if (entry.amount.isZero())
        lines << QStringLiteral("Amount cannot be 0.00");
    if (!entry.commission)
        lines << QStringLiteral("Commission YES/NO must be selected");
    if (!entry.management)
        lines << QStringLiteral("Management Fee YES/NO must be selected");
    if (!entry.userDefined)
        lines << QStringLiteral("User Defined Fee YES/NO must be selected");

    // Another workstation may have closed the month since the page was set up.
    m_dm.GetCurrentEOMDates();
    const QDate monthStart = m_dm.EOMStart.date();
    // Cleared first so that `marks` ends with exactly one entry per item, in item order.
    if (marks)
        marks->clear();
    for (int i = 0; i < entry.items.size(); ++i) {
        const Item& item = entry.items[i];
        const QString n = QString::number(i + 1);
        ItemMarks failed;
        // A date that was never set fails the same way as one before the month start.
        failed.date = !item.date.isValid() || item.date < monthStart;
        failed.type = blank(item.type);
        // Only an Expense item needs a category. Payments may have one or not.
        failed.category = item.type == QLatin1String(Expense) && item.categoryLetter.isEmpty();
        failed.details = blank(item.details);
        // A zero amount fails, as well as a negative one.
        failed.amount = item.amount <= Money();
        if (failed.date)
            lines << QStringLiteral("Date prior to current EOM period on item ") + n;
        if (failed.type)
            lines << QStringLiteral("Transaction type missing from item ") + n;
        if (failed.category)
            lines << QStringLiteral("When a Trans Type of Expense is chosen a Category must also be selected ") + n;
        if (failed.details)
            lines << QStringLiteral("Details missing from item ") + n;
        if (failed.amount)
            lines << QStringLiteral("Amount must be a positive value in item ") + n;
        if (marks)
            *marks << failed;
    }
    // Worked out here from the items, not taken from the balance on show.
    if (!balance(entry.amount, entry.items).isZero())
        lines << QStringLiteral("The Balance is not 0.00");
    return lines;
}

Receipting::Operation OtherIncomeSplit::operation(const Entry& entry) const
{
    Receipting::Operation op;
    op.heading = QString::fromLatin1(Heading);
    // Each closure copies the entry and keeps `this`, so this object must outlive the returned
    // operation.
    op.check = [this, entry] { return validate(entry); };
    op.writeRows = [this, entry](const QString& ref) { writeRows(entry, ref); };
    op.receipt = [this, entry](const QString&) { return entry.receipt(m_dm, QStringLiteral("Other")); };
    op.question = QString::fromLatin1(Question);
    return op;
}

void OtherIncomeSplit::writeRows(const Entry& entry, const QString& ref) const
{
    TrustLedger ledger(m_dm);
    TransRow income = entry.row(ref, QStringLiteral("O"));
    // Dereferences all three choices, so it relies on `validate` having found each one set.
    ledger.chargeFees(income, {*entry.commission, *entry.management, *entry.userDefined});
    // The income row is inserted only after its fees have been charged on it.
    ledger.insert(income);

    for (const Item& item : entry.items) {
        TransRow row = NonRentalIncome::rowOn(entry.pick, item.date, ref, item.details, item.amount, transtype(item.type));
        // The items are spent for the owner, not on the tenant's lease.
        row.leaseID.reset();
        // Each item row gets its own GST, and its category only when one was picked.
        row.tax = gst(item);
        if (!item.categoryLetter.isEmpty())
            row.category = item.categoryLetter;
        ledger.insert(row);
    }
}

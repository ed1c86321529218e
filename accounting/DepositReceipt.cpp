/*
 * Checks a deposit and writes it as one trust ledger row, marked D for a lease and PD for a
 * property, with the owner's fees answered YES charged on that row before it is inserted.
 * operation bundles the check, the row and the receipt as closures that each copy the entry.
 */
#include "accounting/DepositReceipt.h"

#include "accounting/TrustLedger.h"
#include "shell/DataModule.h"

namespace {

bool yes(const QString& choice)
{
    // Only the exact text YES counts; NO and an empty choice both charge nothing.
    return choice == QLatin1String(DepositReceipt::Yes);
}

} // namespace

QStringList DepositReceipt::validate(const Entry& entry)
{
    QStringList lines;
    // The pick is checked only once a type is chosen, and its message names the chosen kind.
    if (entry.type == Type::None)
        lines << QStringLiteral("A deposit type must be selected");
    else if (entry.pick.id().trimmed().isEmpty())
        lines << (entry.type == Type::Lease ? QStringLiteral("A Lease must be selected") : QStringLiteral("A Property must be selected"));
    if (entry.paymentType.isEmpty())
        lines << QStringLiteral("A Payment Type must be selected");
    if (entry.details.trimmed().isEmpty())
        lines << QStringLiteral("Details must be entered");
    if (entry.amount.isZero())
        lines << QStringLiteral("Amount paid must be entered");
    if (entry.commission.isEmpty())
        lines << QStringLiteral("Commission YES/NO must be selected");
    if (entry.management.isEmpty())
        lines << QStringLiteral("Management Fee YES/NO must be selected");
    if (entry.userDefined.isEmpty())
        lines << QStringLiteral("User Defined Fee YES/NO must be selected");
    return lines;
}

Receipting::Operation DepositReceipt::operation(const Entry& entry) const
{
    Receipting::Operation op;
    op.heading = QString::fromLatin1(Heading);
    op.check = [entry] { return validate(entry); };
    op.writeRows = [this, entry](const QString& ref) { writeRow(entry, ref); };
    op.receipt = [this, entry](const QString&) {
        return entry.receipt(m_dm, entry.type == Type::Lease ? QStringLiteral("Lease Deposit") : QStringLiteral("Property Deposit"));
    };
    op.question = QString::fromLatin1(Question);
    return op;
}

void DepositReceipt::writeRow(const Entry& entry, const QString& ref) const
{
    // chargeFees works on the row before it is inserted, taking the answers in the order
    // commission, management, user defined.
    TransRow row = entry.row(ref, entry.type == Type::Lease ? QStringLiteral("D") : QStringLiteral("PD"));
    TrustLedger ledger(m_dm);
    ledger.chargeFees(row, {yes(entry.commission), yes(entry.management), yes(entry.userDefined)});
    ledger.insert(row);
}

/*
 * The per-row form of the owner balance rule, which must agree case by case with the SQL
 * expression. For example, an R row with gross 100 and fees 8, 2 and 0 adds 90. An RR row with the
 * same amounts takes 90 off.
 */
#include "shell/OwnerBalanceRule.h"

#include <QStringList>

Money OwnerBalanceRule::effect(const QString& transtype, Money gross, Money comm, Money management,
                               Money userdefined)
{
    static const QStringList incomeWithFees = {QStringLiteral("R"), QStringLiteral("B"), QStringLiteral("D"),
                                               QStringLiteral("PD"), QStringLiteral("O")};
    static const QStringList moneyOut = {QStringLiteral("E"), QStringLiteral("P"), QStringLiteral("BP"),
                                         QStringLiteral("OP"), QStringLiteral("JC")};
    const Money fees = comm + management + userdefined;
    if (incomeWithFees.contains(transtype))
        return gross - fees;
    if (transtype == QLatin1String("JD"))
        return gross;
    if (transtype == QLatin1String("RR"))
        return fees - gross;
    if (moneyOut.contains(transtype))
        return -gross;
    return Money();
}

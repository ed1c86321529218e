/*
 * Accumulates one owner and property's figures row by row into m_sum, keeping the commission GST
 * apart until totals() decides from the owner's gsttype where it goes and derives the cheque
 * amount.
 */
#include "accounting/ReconciliationFigures.h"

namespace {

bool isOneOf(const QString& value, std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (value == QLatin1String(code))
            return true;
    return false;
}

} // namespace

ReconciliationFigures::ReconciliationFigures(const QString& gsttype, Money openingBalance) : m_gsttype(gsttype)
{
    m_sum.ownersopeningbalance = openingBalance;
}

void ReconciliationFigures::addRow(const Row& row)
{
    // An expense counts by its category whatever its type.
    static const QString expenseCategories = QStringLiteral("ABCDEF");
    // Only a one-letter category counts: A to F land in exp[0] to exp[5] ("C" gives index 2), P in
    // pandh, anything else in no expense column.
    if (row.category.size() == 1) {
        const qsizetype column = expenseCategories.indexOf(row.category.at(0));
        if (column >= 0)
            m_sum.exp[size_t(column)] += row.gross;
        else if (row.category == QLatin1String("P"))
            m_sum.pandh += row.gross;
    }

    // Gross rent is counted by transaction type independently of the category, so one row can add
    // to both.
    if (isOneOf(row.transtype, {"R", "D", "PD", "O", "B", "JD"}))
        m_sum.grossrent += row.gross;
    else if (isOneOf(row.transtype, {"JC", "RR"}))
        m_sum.grossrent -= row.gross;

    // A refund gives its commissions back.
    const qint64 sign = row.transtype == QLatin1String("RR") ? -1 : 1;
    m_sum.comm += row.comm.times(sign);
    m_sum.managementfees += row.comm_management.times(sign);
    m_sum.userdefinedfees += row.comm_userdefined.times(sign);
    m_commissionGST += (row.commtax + row.mantax + row.usertax).times(sign);

    // Row tax goes to the manager only for gsttype M; every other value, empty included, sends it
    // to the owner.
    if (m_gsttype == QLatin1String("M"))
        m_sum.managerGST += row.tax;
    else
        m_sum.ownerGST += row.tax;

    if (isOneOf(row.transtype, {"P", "BP"}))
        m_sum.paymade += row.gross;
    else if (row.transtype == QLatin1String("A"))
        m_sum.ATS += row.gross;
    else if (row.transtype == QLatin1String("OP"))
        m_sum.ownerpayment += row.gross;
}

ReconciliationFigures::Totals ReconciliationFigures::totals() const
{
    Totals t = m_sum;
    // Commission GST lands with the owner for O, the manager for M, and in no total for any other
    // gsttype.
    if (m_gsttype == QLatin1String("O"))
        t.ownerGST += m_commissionGST;
    else if (m_gsttype == QLatin1String("M"))
        t.managerGST += m_commissionGST;

    Money expenses;
    for (Money e : t.exp)
        expenses += e;
    // The opening balance is not part of the cheque amount: gross rent 1000 less commission 80 and
    // expenses 50 gives 870.
    t.chqamount = t.grossrent - (t.comm + t.managementfees + t.userdefinedfees) - expenses - t.paymade - t.pandh
                  - t.ownerpayment;
    return t;
}

/*
 * Checks an edited schedule cell by cell and as a whole. It returns flags per row for painting,
 * and message lines that are empty only when every rule holds. Start and end are judged once and
 * then reused, both for the first and last rows' cells and for the messages.
 */
#include "register/RentItemsCheck.h"

#include "register/RentSchedule.h"

RentItemsCheck::Result RentItemsCheck::check(const QList<RentRow>& rows, QDate leaseFrom, QDate leaseTo, Money leaseTotal)
{
    Result result;
    result.faults.resize(rows.size());
    // With no rows there is no first or last row: the start and end are wrong all the same.
    const bool startWrong = rows.isEmpty() || rows.first().from != leaseFrom;
    const bool endWrong = rows.isEmpty() || rows.last().to != leaseTo;

    for (qsizetype i = 0; i < rows.size(); ++i) {
        const RentRow& row = rows[i];
        RowFaults& faults = result.faults[i];
        // Each row must start the day after the previous one ends, so a row ending 14/03 must be
        // followed by one starting 15/03. The first row is compared with the lease start instead.
        faults.from = i == 0 ? startWrong : row.from != rows[i - 1].to.addDays(1);
        // The To cell fails if it is before its own From, or if it is the last row and the lease
        // end is wrong.
        faults.to = row.to < row.from || (i == rows.size() - 1 && endWrong);
        // Any amount under one cent fails, including zero and negative amounts.
        faults.amount = row.rentDue < Money::fromCents(1);
    }

    if (startWrong)
        result.lines << QStringLiteral("\n - Start of lease date is incorrect!");
    if (endWrong)
        result.lines << QStringLiteral("\n - End of lease date is incorrect!");
    const Money sum = RentSchedule::total(rows);
    // The difference is shown as sum minus expected, so it is negative when the schedule falls
    // short.
    if (sum != leaseTotal) {
        const QString format = QStringLiteral("$0.00");
        result.lines << QStringLiteral("\n - Total Lease value must be ") + leaseTotal.format(format)
                + QStringLiteral(" but it's currently ") + sum.format(format)
                + QStringLiteral(", a difference of ") + (sum - leaseTotal).format(format);
    }
    // Every failed cell is counted, so a single row can add up to three.
    int failedCells = 0;
    for (const RowFaults& faults : std::as_const(result.faults))
        failedCells += int(faults.from) + int(faults.to) + int(faults.amount);
    if (failedCells > 0)
        result.lines << QStringLiteral("\n - There are %1 incorrect Date or Amount fields (see yellow highlighted cells)").arg(failedCells);
    return result;
}

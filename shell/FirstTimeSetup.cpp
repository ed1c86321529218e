/*
 * Reads and writes the first-time values in the options table, which is expected to hold one row.
 * load takes the first row's period dates and next receipt number. save binds them in the update's
 * column order and sets firsttime to 0. It throws DbError unless exactly one row changed.
 */
#include "shell/FirstTimeSetup.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace {

constexpr const char* LoadSql = R"(
SELECT start_of_month, end_of_month, nextreceipt
FROM options
)";

constexpr const char* SaveSql = R"(
UPDATE options
SET start_of_month = ?,
    end_of_month = ?,
    nextreceipt = ?,
    firsttime = 0
)";

} // namespace

FirstTimeSetup FirstTimeSetup::load(QSqlDatabase& db)
{
    Query q(db, QString::fromLatin1(LoadSql));
    if (!q.execFirst())
        throw DbError(QStringLiteral("The options table has no row."));
    FirstTimeSetup values;
    values.startOfMonth = q.date(0);
    values.endOfMonth = q.date(1);
    values.nextReceipt = int(q.integer(2));
    return values;
}

QStringList FirstTimeSetup::validate() const
{
    QStringList lines;
    // The start must fall strictly before the end: 1 and 31 March passes, 31 and 31 March fails.
    if (!startOfMonth.isValid() || !endOfMonth.isValid() || startOfMonth >= endOfMonth)
        lines << QStringLiteral("End of Month dates are invalid");
    return lines;
}

void FirstTimeSetup::save(QSqlDatabase& db) const
{
    Query q(db, QString::fromLatin1(SaveSql));
    q.bind(startOfMonth).bind(endOfMonth).bind(nextReceipt).exec();
    if (q.rowsAffected() != 1)
        throw DbError(QStringLiteral("The options table has no row."));
}

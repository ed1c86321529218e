/*
 * Prepares one owner's statement for the open period on the shared report host. It copies the
 * owner's opening balance, fee rates and statement text into the host's members, runs the
 * statement query into the data module's report query, and takes the closing balance from the last
 * row. The SQL gives each row its property heading, its income, fee and expense split and a
 * running balance seeded by the opening balance. It then opens the options row, sets the period
 * dates for the template, loads the template and lays it out, leaving previewing, printing or
 * e-mailing to the caller.
 */
#include "reporting/OwnerStatement.h"

#include "platform/db/Query.h"
#include "platform/db/QueryModels.h"
#include "platform/report/ReportEngine.h"
#include "reporting/ReportForm.h"
#include "shell/DataModule.h"
#include "shell/OwnerBalanceRule.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

namespace {

// %1 is OwnerBalanceRule::Sql, which the income, fee and expense columns split up: income less
// fees less expenses is the row's effect on the balance. A rent refund gives back rent and fees.
constexpr const char* StatementRows = R"(
WITH statement AS (
    SELECT trans.*,
           CASE
               WHEN trans.propertyID IS NULL THEN 'Owner account'
               ELSE trans.propertyID || COALESCE('  ' || property.street, '') || COALESCE(', ' || property.suburb, '')
           END AS propertyheading,
           CASE
               WHEN transtype IN ('R', 'D', 'PD', 'O', 'JD') THEN gross
               WHEN transtype = 'RR' THEN -gross
           END AS income,
           CASE
               WHEN transtype IN ('R', 'D', 'PD', 'O')
                   THEN COALESCE(comm, 0) + COALESCE(comm_management, 0) + COALESCE(comm_userdefined, 0)
               WHEN transtype = 'RR'
                   THEN -(COALESCE(comm, 0) + COALESCE(comm_management, 0) + COALESCE(comm_userdefined, 0))
           END AS fees,
           CASE WHEN transtype IN ('R', 'D', 'PD', 'O') THEN COALESCE(comm, 0)
                WHEN transtype = 'RR' THEN -COALESCE(comm, 0) END AS commission,
           CASE WHEN transtype IN ('R', 'D', 'PD', 'O') THEN COALESCE(comm_management, 0)
                WHEN transtype = 'RR' THEN -COALESCE(comm_management, 0) END AS managementfee,
           CASE WHEN transtype IN ('R', 'D', 'PD', 'O') THEN COALESCE(comm_userdefined, 0)
                WHEN transtype = 'RR' THEN -COALESCE(comm_userdefined, 0) END AS userdefinedfee,
           CASE WHEN transtype IN ('E', 'P', 'OP', 'JC') THEN gross END AS expense,
           %1 AS effect
    FROM trans
    LEFT JOIN property ON trans.propertyID = property.propertyID
    WHERE trans.ownerID = ?
      AND transtype IN ('R', 'RR', 'D', 'PD', 'O', 'E', 'JC', 'JD', 'P', 'OP')
      AND substr(trans."date", 1, 10) >= ?
      AND substr(trans."date", 1, 10) <= ?
      AND trans.voidID IS NULL
      AND trans.eomID IS NULL
)
SELECT statement.*,
       ? + SUM(effect) OVER (ORDER BY propertyID, "date", transID ROWS UNBOUNDED PRECEDING) AS balance
FROM statement
ORDER BY propertyID, "date", transID
)";

} // namespace

QString OwnerStatement::sql()
{
    // The balance rule is spliced in as SQL text through %1, so it must be a complete expression
    // over the statement's columns; the four ? placeholders remain for the bound values.
    return QString::fromLatin1(StatementRows).arg(QString::fromLatin1(OwnerBalanceRule::Sql));
}

void OwnerStatement::prepare(TReport& host, TDM& dm, qint64 ownerID)
{
    // The opening balance is needed twice: as a template variable and as the seed of the query's
    // running balance, so it is read before the query runs.
    host.ownerBalance = dm.OpeningOwnerBalance(ownerID);
    const TDM::OwnerCommissionFigures rates = dm.GetOwnerCommissionFigures(ownerID);
    host.ownerComm = rates.comm;
    host.ownerManagementFee = rates.managementFee;
    host.ownerUserDefined = rates.userDefined;
    host.ownerComment = dm.GetOptionsField(QStringLiteral("ownerstatementtext"));

    // Only the date part of each bound is used, matching the query's comparison on the first ten
    // characters of each row's date, so both the first and the last day are included in full.
    const QDate first = dm.EOMStart.date();
    const QDate last = dm.EOMEnd.date();
    // Values bind in text order: owner and the two dates inside the WITH part, then the opening
    // balance that seeds the running SUM. Example: an opening balance of 100 and row effects of 50
    // and -20 give balances of 150 and 130.
    QueryModels::open(dm.ReportQuery, dm.db(), sql(),
                      {ownerID, Query::dateValue(first), Query::dateValue(last), host.ownerBalance.toDb()});
    // Taken from the last running balance, so an owner without rows this month still closes on
    // the opening balance rather than on nothing.
    while (dm.ReportQuery->canFetchMore())
        dm.ReportQuery->fetchMore();
    // rowCount counts only the rows already fetched, hence the loop above. The window function and
    // the outer query share one ordering, so the last record carries the sum of every effect, 130
    // in the example above.
    const int rows = dm.ReportQuery->rowCount();
    host.ownerClosingBalance = rows == 0 ? host.ownerBalance
                                         : Money::fromDb(dm.ReportQuery->record(rows - 1).value(QStringLiteral("balance")));
    // Opens the options row, which the template reads as MasterData.
    QueryModels::open(dm.OptionsQuery);
    host.ReportTitle = QString::fromLatin1(Title);
    // The host's members persist between reports, so the description is cleared, and ReportExtra
    // carries the owner's address.
    host.ReportDesc.clear();
    host.ReportExtra = dm.GetOwnerAddressDetails(ownerID);
    // The statement heads its page with the period it covers.
    dm.ReportFromDate = dm.EOMStart;
    dm.ReportToDate = dm.EOMEnd;

    // prepare lays out the pages without displaying them, unlike TReport::ShowReport, which loads
    // a template and shows it.
    host.frxReport1->loadFromFile(TReport::TemplatePath(QString::fromLatin1(TemplateName)), true);
    host.frxReport1->prepare();
}

QString OwnerStatement::emailBody(TDM& dm, const QString& ownerName)
{
    // Nothing is trimmed or checked. A salutation of Dear gives "Dear", a space, the name and a
    // comma, then a blank line, then the options row's e-mail text.
    return dm.Salutation + QLatin1Char(' ') + ownerName + QStringLiteral(",\n\n") + dm.GetOptionsField(QStringLiteral("email_body"));
}

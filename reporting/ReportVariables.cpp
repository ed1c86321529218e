/*
 * Answers the report engine's requests for named variables. A table built once pairs each name
 * with a function that reads either the host's report members or the data module; answer scans it
 * in order, compares names case-insensitively and writes the first match's result into the value.
 * Names not in the table leave the value as the engine passed it. agencyFullAddress builds the
 * multi-line agency block behind one of those names.
 */
#include "reporting/ReportVariables.h"

#include "shell/DataModule.h"

#include <functional>
#include <utility>

namespace {

using Answer = std::function<QVariant(const ReportVariables&, TDM&)>;

QVariant text(const QString& value)
{
    return QVariant(value);
}

// The column name is captured and converted on each request, so the options row is read afresh
// every time the template asks.
Answer optionsColumn(const char* column)
{
    return [column](const ReportVariables&, TDM& dm) { return text(dm.GetOptionsField(QString::fromLatin1(column))); };
}

// index must be below the size of ExpenseTitles; exp1 to exp6 use indices 0 to 5.
Answer expenseTitle(std::size_t index)
{
    return [index](const ReportVariables&, TDM& dm) { return text(dm.ExpenseTitles[index]); };
}

// The answer is whatever GetCommGST returns for that column, wrapped as it is rather than as text.
Answer gstFlag(const char* column)
{
    return [column](const ReportVariables&, TDM& dm) { return QVariant(dm.GetCommGST(QString::fromLatin1(column))); };
}

// In the order the names are compared; the first match answers.
const QList<std::pair<QString, Answer>>& answers()
{
    using V = const ReportVariables&;
    // As a static local, the table is built once, on the first call, in a thread-safe way, and is
    // then shared by every host.
    static const QList<std::pair<QString, Answer>> table = {
        {QStringLiteral("ReportTitle"), [](V r, TDM&) { return text(r.ReportTitle); }},
        {QStringLiteral("ReportDesc"), [](V r, TDM&) { return text(r.ReportDesc); }},
        {QStringLiteral("ReportExtra"), [](V r, TDM&) { return text(r.ReportExtra); }},
        {QStringLiteral("FromDate"), [](V, TDM& dm) { return QVariant(dm.ReportFromDate.date()); }},
        {QStringLiteral("ToDate"), [](V, TDM& dm) { return QVariant(dm.ReportToDate.date()); }},
        {QStringLiteral("ReceiptCopy"), [](V, TDM& dm) { return QVariant(dm.ReceiptCopy); }},
        {QStringLiteral("AgencyFullAddress"), [](V, TDM& dm) { return text(ReportVariables::agencyFullAddress(dm)); }},
        {QStringLiteral("AgencyNames"), [](V, TDM& dm) { return text(dm.AgencyNames); }},
        {QStringLiteral("AgencyCompany"), [](V, TDM& dm) { return text(dm.AgencyCompany); }},
        {QStringLiteral("NameOfSite"), [](V, TDM& dm) { return text(dm.AgencySite); }},
        {QStringLiteral("AgencyStreet"), [](V, TDM& dm) { return text(dm.AgencyStreet); }},
        {QStringLiteral("AgencySuburb"), [](V, TDM& dm) { return text(dm.AgencySuburb); }},
        {QStringLiteral("AgencyCity"), [](V, TDM& dm) { return text(dm.AgencyCity); }},
        {QStringLiteral("AgencyState"), [](V, TDM& dm) { return text(dm.AgencyState); }},
        {QStringLiteral("AgencyPostcode"), [](V, TDM& dm) { return text(dm.AgencyPostcode); }},
        {QStringLiteral("AgencyACN"), [](V, TDM& dm) { return text(dm.AgencyACN); }},
        {QStringLiteral("AgencyABN"), [](V, TDM& dm) { return text(dm.AgencyABN); }},
        {QStringLiteral("gstPercentage"), [](V, TDM& dm) { return QVariant::fromValue(dm.GetGSTPercentage()); }},
        {QStringLiteral("ownerBalance"), [](V r, TDM&) { return QVariant::fromValue(r.ownerBalance); }},
        {QStringLiteral("ownerClosingBalance"), [](V r, TDM&) { return QVariant::fromValue(r.ownerClosingBalance); }},
        {QStringLiteral("ownerComm"), [](V r, TDM&) { return text(r.ownerComm); }},
        {QStringLiteral("ownerManagementFee"), [](V r, TDM&) { return text(r.ownerManagementFee); }},
        {QStringLiteral("ownerUserDefined"), [](V r, TDM&) { return text(r.ownerUserDefined); }},
        {QStringLiteral("ownerComment"), [](V r, TDM&) { return text(r.ownerComment); }},
        {QStringLiteral("managerPhone"), optionsColumn("phone")},
        {QStringLiteral("managerFax"), optionsColumn("fax")},
        {QStringLiteral("GlobalSpecialConditions"), optionsColumn("specialconditions")},
        {QStringLiteral("UserDefinedName"),
         [](V, TDM& dm) {
             // An empty option falls back to the label "User Defined".
             const QString name = dm.GetOptionsField(QStringLiteral("userdefinedfee"));
             return text(name.isEmpty() ? QStringLiteral("User Defined") : name);
         }},
        {QStringLiteral("exp1"), expenseTitle(0)},
        {QStringLiteral("exp2"), expenseTitle(1)},
        {QStringLiteral("exp3"), expenseTitle(2)},
        {QStringLiteral("exp4"), expenseTitle(3)},
        {QStringLiteral("exp5"), expenseTitle(4)},
        {QStringLiteral("exp6"), expenseTitle(5)},
        {QStringLiteral("OpenTrustBalance"),
         [](V, TDM& dm) {
             // Each request recomputes the opening balance before reading it, while
             // OpenTrustBalanceByEOM below returns the stored value as it stands.
             dm.GetOpeningEOMBalance();
             return QVariant::fromValue(dm.OpeningEOMBalance);
         }},
        {QStringLiteral("OpenTrustBalanceByEOM"), [](V, TDM& dm) { return QVariant::fromValue(dm.OpeningEOMBalanceByEOM); }},
        {QStringLiteral("commGST"), gstFlag("commGST")},
        {QStringLiteral("manGST"), gstFlag("manGST")},
        {QStringLiteral("userGST"), gstFlag("userGST")},
        {QStringLiteral("LeaseReceiptType"), optionsColumn("leasetype")},
    };
    return table;
}

} // namespace

void ReportVariables::answer(TDM& dm, const QString& name, QVariant& value) const
{
    // The scan is linear and the first name that is equal ignoring case wins, so "reporttitle" is
    // answered like "ReportTitle"; with no match, value is left untouched.
    for (const auto& [variable, answerOf] : answers())
        if (variable.compare(name, Qt::CaseInsensitive) == 0) {
            value = answerOf(*this, dm);
            return;
        }
}

QString ReportVariables::agencyFullAddress(const TDM& dm)
{
    QString block;
    // Site, street, suburb and city each get their own line only when they are not blank after
    // trimming, but the text written keeps its original spacing.
    for (const QString* line : {&dm.AgencySite, &dm.AgencyStreet, &dm.AgencySuburb, &dm.AgencyCity})
        if (!line->trimmed().isEmpty())
            block += *line + QLatin1Char('\n');
    // State and postcode always form a line, even when both are empty, which leaves a lone space.
    block += dm.AgencyState + QLatin1Char(' ') + dm.AgencyPostcode + QLatin1Char('\n');
    // The ACN and ABN lines appear only when filled. ABN comes last with no trailing newline, so
    // with no ABN the block ends in a newline instead.
    if (!dm.AgencyACN.trimmed().isEmpty())
        block += QStringLiteral("ACN.") + dm.AgencyACN + QLatin1Char('\n');
    if (!dm.AgencyABN.trimmed().isEmpty())
        block += QStringLiteral("ABN.") + dm.AgencyABN;
    return block;
}

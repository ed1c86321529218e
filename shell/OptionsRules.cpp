/*
 * Checks and texts for the options window, kept apart from the window itself. saveLines runs every
 * check and collects each failure as a line, rather than stopping at the first one, so the caller
 * can list them all. An empty list means the options may be saved. monthLocked only asks whether
 * any month-end row exists. managerDetailsHtml escapes each agency field before wrapping it in
 * markup.
 */
#include "shell/OptionsRules.h"

#include "platform/db/Query.h"
#include "shell/DataModule.h"

namespace {

// Any one row in eomlog is enough, and the month's ID is never read.
constexpr const char* SelectLockedMonth = R"(
SELECT eomID
FROM eomlog
LIMIT 1
)";

bool blank(const QString& value)
{
    return value.trimmed().isEmpty();
}

} // namespace

QStringList OptionsRules::saveLines(TDM& dm, const QString& nextReceipt, const QDate& from, const QDate& to, Money gst)
{
    QStringList lines;
    if (dm.ReceiptNoExists(nextReceipt))
        lines << QStringLiteral("The Next receipt no already exists.");
    // Equal dates fail too, because the end must come strictly after the start.
    if (from >= to)
        lines << QStringLiteral("End of Month dates are invalid");
    if (gst.isNegative() || gst >= Money::fromDollars(100))
        lines << QStringLiteral("GST % must be 0 or more and less than 100");
    return lines;
}

bool OptionsRules::monthLocked(QSqlDatabase& db)
{
    Query q(db, QString::fromLatin1(SelectLockedMonth));
    return q.execFirst();
}

QString OptionsRules::managerDetailsHtml(const TDM& dm)
{
    auto html = [](const QString& text) { return text.toHtmlEscaped(); };
    QString address;
    for (const QString* part : {&dm.AgencyStreet, &dm.AgencySuburb, &dm.AgencyCity})
        if (!blank(*part))
            address += html(*part) + QStringLiteral("<br>");
    // State and postcode always get their own line, even when both are blank.
    address += html(dm.AgencyState) + QLatin1Char(' ') + html(dm.AgencyPostcode) + QStringLiteral("<br>");
    if (!blank(dm.AgencyACN))
        address += QStringLiteral("ACN.") + html(dm.AgencyACN) + QStringLiteral("<br>");
    if (!blank(dm.AgencyABN))
        address += QStringLiteral("ABN.") + html(dm.AgencyABN);
    return QStringLiteral("<b>Name(s)</b> - ") + html(dm.AgencyNames)
        + QStringLiteral("<br><b>Company</b> - ") + html(dm.AgencyCompany)
        + QStringLiteral("<br><b>Site</b> - ") + html(dm.AgencySite)
        + QStringLiteral("<br><b>Address:</b><br>") + address;
}

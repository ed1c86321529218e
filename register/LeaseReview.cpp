/*
 * Builds the HTML text shown when reviewing a new lease. propertySummary renders the property key,
 * address, phone, pets flag, owner and the count of current leases; review starts from that and
 * appends the ticked tenants, any default ATS charge and any separate notice address. Entries are
 * joined with newlines.
 */
#include "register/LeaseReview.h"

#include <QStringList>

namespace {

// Record text is escaped so a name holding < or & shows as typed instead of being read as markup.
QString html(const QString& text) { return text.toHtmlEscaped(); }

QString flagText(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

QString LeaseReview::propertySummary(const RentRollProperty& p, int currentLeases)
{
    QStringList lines;
    lines << QStringLiteral("<u><b>Property</b></u><br>") << html(p.propertyID) + QStringLiteral("<br><br>");
    lines << QStringLiteral("<u><b>Address</b></u><br>") << html(p.street) + QStringLiteral("<br>")
          << html(p.suburb) + QStringLiteral("<br>");
    // A blank or whitespace-only city gets no line and no extra break; every other address part is
    // always written.
    if (!p.city.trimmed().isEmpty())
        lines << html(p.city) + QStringLiteral("<br>");
    lines << html(p.state) + QStringLiteral("<br>") << html(p.country) + QStringLiteral("<br>")
          << html(p.postcode) + QStringLiteral("<br>");
    lines << QStringLiteral("<b>Phone:</b> ") + html(p.phone) + QStringLiteral("<br><br>")
          << QStringLiteral("<b>Pets allowed:</b> ") + flagText(p.petsallowed) + QStringLiteral("<br><br>");
    lines << QStringLiteral("<u><b>Owner</b></u><br>") << html(p.ownerName()) + QStringLiteral("<br><br>");
    lines << QStringLiteral("<u><b>Current Leases:</b></u> ") + QString::number(currentLeases);
    // This empty entry makes the joined summary end in a newline.
    lines << QString();
    return lines.join(QLatin1Char('\n'));
}

QString LeaseReview::review(const RentRollProperty& property, int currentLeases, const LeaseWizardPages::Tenants& t)
{
    QStringList lines{propertySummary(property, currentLeases)};
    for (int i = 0; i < 3; ++i)
        if (t.ticked(i))
            lines << QStringLiteral("<br><u><b>Tenant%1:</b></u>").arg(i + 1) + html(t.names[i]);
    if (t.useATScharge)
        lines << QStringLiteral("<br><u><b>Default ATS:</b></u><br>") + html(t.ATSdetails) + QStringLiteral(". ")
                + t.ATSamount.toString2();
    if (t.differentAddress)
        lines << QStringLiteral("<br><br><u><b>Notice Address:</b></u><br>") + html(t.noticeAddress) + QStringLiteral("<br>");
    return lines.join(QLatin1Char('\n'));
}

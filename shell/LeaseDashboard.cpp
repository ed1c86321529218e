/*
 * Gives the shared dashboard code everything it needs for the leases tab. statement builds a
 * select on the lease table, adding conditions for the optional search, the status filter and the
 * date range. Each condition's "?" values are listed in the same order as the conditions.
 * sortExpression maps a grid column to the SQL it orders by. row turns one result row into grid
 * cells and the text of the hover balloon.
 */
#include "shell/LeaseDashboard.h"

#include "platform/db/Query.h"
#include "shell/DisplayText.h"
#include "shell/TenantNames.h"

namespace {

// Only lease-table columns are read; the grid's owner contact, tenant ID and agent columns have no
// source here and stay empty.
constexpr const char* Columns = R"(
lease.leaseID, lease.leasefrom, lease.leaseto, lease.payperiod, lease.payamount, lease.propertyID,
lease.property_street, lease.ownerID, lease.owner_firstname, lease.owner_lastname,
lease.tenantname1, lease.tenantname2, lease.tenantname3
)";

constexpr const char* From = R"(
FROM lease
)";

} // namespace

QStringList LeaseDashboard::filterItems()
{
    return {QStringLiteral("ALL"), QStringLiteral("Active"), QStringLiteral("Future"), QStringLiteral("Finished")};
}

DashboardSource::Statement LeaseDashboard::statement(const DashboardCriteria& c) const
{
    Statement s;
    s.columns = QString::fromLatin1(Columns);
    s.from = QString::fromLatin1(From);
    // The detail query reads from the same single table as the list.
    s.detailFrom = s.from;
    if (c.searching()) {
        // Only the property ID is searched, compared in lower case against the criteria's pattern.
        s.conditions << QStringLiteral("LOWER(lease.propertyID) LIKE ?");
        s.values << c.pattern();
    }
    switch (c.filter) {
    // Status codes as used here: 0 future, 1 active, 2 finished; All and any other filter value
    // add no condition.
    case Active: s.conditions << QStringLiteral("lease.status = 1"); break;
    case Future: s.conditions << QStringLiteral("lease.status = 0"); break;
    case Finished: s.conditions << QStringLiteral("lease.status = 2"); break;
    default: break;
    }
    if (c.ranged()) {
        // The range tests the start date only, with both ends inclusive. The values follow the
        // conditions' order, so the "to" date is bound first. For example, from 1 March to 31
        // March keeps only leases that begin in March.
        s.conditions << QStringLiteral("lease.leasefrom <= ?") << QStringLiteral("lease.leasefrom >= ?");
        s.values << Query::dateValue(c.to) << Query::dateValue(c.from);
    }
    // The default order is by lease ID.
    s.order = QStringLiteral("lease.leaseID");
    return s;
}

QStringList LeaseDashboard::headers() const
{
    return {QStringLiteral("leaseID"), QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Period"),
            QStringLiteral("Amount"), QStringLiteral("Property"), QStringLiteral("Property Address"),
            QStringLiteral("OwnerID"), QStringLiteral("Owner"), QStringLiteral("Owner Address"),
            QStringLiteral("Owner Phone"), QStringLiteral("Owner email"), QStringLiteral("TenantID"),
            QStringLiteral("Tenants"), QStringLiteral("AgentID"), QStringLiteral("Agent"), QString()};
}

QString LeaseDashboard::sortExpression(int column) const
{
    switch (column) {
    case IdColumn: return QStringLiteral("lease.leaseID");
    case FromColumn: return QStringLiteral("lease.leasefrom");
    case ToColumn: return QStringLiteral("lease.leaseto");
    case PeriodColumn: return QStringLiteral("lease.payperiod");
    case AmountColumn: return QStringLiteral("lease.payamount");
    case PropertyColumn: return QStringLiteral("lease.propertyID");
    case PropertyAddressColumn: return QStringLiteral("lease.property_street");
    case OwnerIdColumn: return QStringLiteral("lease.ownerID");
    case OwnerColumn: return QStringLiteral("lease.owner_firstname || ' ' || lease.owner_lastname");
    case TenantsColumn: return QStringLiteral("lease.tenantname1");
    case OwnerAddressColumn: case OwnerPhoneColumn: case OwnerEmailColumn: case TenantIdColumn: case AgentIdColumn:
    case AgentColumn:
        // The button column and any number outside the enum get an empty expression.
        return QStringLiteral("lease.leaseID");   // empty columns keep the default order
    default: return QString();
    }
}

DashboardRow LeaseDashboard::row(const Query& r) const
{
    // The ID is read as text for the balloon, while the grid cell gets it as an integer.
    const QString id = r.text(QStringLiteral("leaseID"));
    const QString from = DisplayText::date(r.date(QStringLiteral("leasefrom")));
    const QString to = DisplayText::date(r.date(QStringLiteral("leaseto")));
    const QString property = r.text(QStringLiteral("propertyID"));
    // With both owner names blank this is a single space.
    const QString owner = r.text(QStringLiteral("owner_firstname")) + QLatin1Char(' ')
        + r.text(QStringLiteral("owner_lastname"));
    const QString tenants = joinTenantNames(r.text(QStringLiteral("tenantname1")), r.text(QStringLiteral("tenantname2")),
                                            r.text(QStringLiteral("tenantname3")));

    DashboardRow row;
    // Seventeen cells, one for each header and Column value. Empty QVariants fill the columns that
    // have no source, and the last cell holds the button column's "?" text.
    row.cells = {r.integer(QStringLiteral("leaseID")), from, to, r.text(QStringLiteral("payperiod")),
                 QVariant::fromValue(r.money(QStringLiteral("payamount"))), property,
                 r.text(QStringLiteral("property_street")), r.text(QStringLiteral("ownerID")), owner, QVariant(),
                 QVariant(), QVariant(), QVariant(), tenants, QVariant(), QVariant(), QStringLiteral("?")};
    // For example "LeaseID (12). Property (P7)".
    row.balloonTitle = QStringLiteral("LeaseID (") + id + QStringLiteral("). Property (") + property + QLatin1Char(')');
    // The balloon text repeats the formatted dates, the joined owner name and the joined tenant
    // names.
    row.balloonText = QStringLiteral("From: ") + from + QStringLiteral("\nTo: ") + to + QStringLiteral("\n\nOwner: ")
        + owner + QStringLiteral("\nTenants: ") + tenants;
    return row;
}

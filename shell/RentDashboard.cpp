/*
 * Supplies the rent tab's query parts and row formatting to the shared dashboard code. statement
 * assembles the columns, joins, conditions with their bound values, and the order. sortExpression
 * maps a header column to the SQL it sorts by. row turns one result row into cells, picture,
 * colour and a balloon. Only leases with status 1 are listed.
 */
#include "shell/RentDashboard.h"

#include "platform/db/Query.h"
#include "shell/DisplayText.h"
#include "shell/TenantNames.h"

namespace {

// The aliases are the names row reads values back by, so renaming one means changing both.
constexpr const char* Columns = R"(
rent.rentID, lease.leaseID, lease.propertyID AS Property, lease.tenantname1 AS Tenant1,
lease.tenantname2 AS Tenant2, lease.tenantname3 AS Tenant3, lease.owner_firstname AS Firstname,
lease.owner_lastname AS Lastname, lease.property_street, lease.property_suburb, lease.tenantABA,
rent.datefrom AS "From", rent.dateto AS "To", rent.rentdue AS Amount, rent.status AS RentStatus, rent.aba
)";

// The active leases are few beside their periods: the leases lead, and each lease's periods are
// counted and ordered from the rent index on lease, status and date.
constexpr const char* From = R"(
FROM lease
CROSS JOIN rent ON rent.leaseID = lease.leaseID
)";

// Here rent leads, unlike From, which keeps lease first.
constexpr const char* DetailFrom = R"(
FROM rent
JOIN lease ON rent.leaseID = lease.leaseID
)";

// The Tenants sort key is the first name as stored, then each later name that is not blank after
// trimming, each after ', '. For example 'Ann', '  ', 'Cy' sorts as 'Ann, Cy'.
const QString Tenants = QStringLiteral("lease.tenantname1 || COALESCE(', ' || NULLIF(TRIM(lease.tenantname2), ''), '')"
                                       " || COALESCE(', ' || NULLIF(TRIM(lease.tenantname3), ''), '')");

} // namespace

QStringList RentDashboard::filterItems()
{
    // The items line up with the Filter values by position; index 5, ABA Due, is AbaDue.
    return {QStringLiteral("ALL"), QStringLiteral("Due Today"), QStringLiteral("Over Due"), QStringLiteral("Paid"),
            QStringLiteral("Unpaid"), QStringLiteral("ABA Due")};
}

DashboardSource::Statement RentDashboard::statement(const DashboardCriteria& c) const
{
    Statement s;
    s.columns = QString::fromLatin1(Columns);
    s.from = QString::fromLatin1(From);
    s.detailFrom = QString::fromLatin1(DetailFrom);
    s.conditions << QStringLiteral("lease.status = 1");
    if (c.searching()) {
        s.conditions << QStringLiteral("LOWER(lease.propertyID) LIKE ?");
        s.values << c.pattern();
    }
    // Each ? is bound from values in the order its condition was added, so both lists must grow
    // together.
    const QVariant today = Query::dateValue(c.now.date());
    switch (c.filter) {
    case DueToday:
        s.conditions << QStringLiteral("rent.status = 0") << QStringLiteral("rent.datefrom = ?");
        s.values << today;
        break;
    // Over Due includes unpaid periods that start today.
    case OverDue:
        s.conditions << QStringLiteral("rent.status = 0") << QStringLiteral("rent.datefrom <= ?");
        s.values << today;
        break;
    case Paid:
        s.conditions << QStringLiteral("rent.status = 1");
        break;
    case Unpaid:
        s.conditions << QStringLiteral("rent.status = 0");
        break;
    // ABA Due means unpaid periods started by today, on ABA tenants' leases, with no export time
    // yet.
    case AbaDue:
        s.conditions << QStringLiteral("rent.status = 0") << QStringLiteral("rent.datefrom <= ?")
                     << QStringLiteral("lease.tenantABA = 1") << QStringLiteral("rent.aba IS NULL");
        s.values << today;
        break;
    default:
        break;
    }
    // The range applies to the start date, inclusive at both ends. The to value is bound first
    // because its condition comes first.
    if (c.ranged()) {
        s.conditions << QStringLiteral("rent.datefrom <= ?") << QStringLiteral("rent.datefrom >= ?");
        s.values << Query::dateValue(c.to) << Query::dateValue(c.from);
    }
    s.order = QStringLiteral("rent.datefrom");
    return s;
}

QStringList RentDashboard::headers() const
{
    // One header per Column value, in the same order; the picture column has no caption.
    return {QStringLiteral("rentID"), QStringLiteral("leaseID"), QString(), QStringLiteral("Property"),
            QStringLiteral("Tenants"), QStringLiteral("Address"), QStringLiteral("From"), QStringLiteral("To"),
            QStringLiteral("Amount"), QStringLiteral("Status"), QStringLiteral("Owner"), QStringLiteral("ABA")};
}

// The picture column, and any number past AbaColumn, gives an empty string.
QString RentDashboard::sortExpression(int column) const
{
    switch (column) {
    case RentIdColumn: return QStringLiteral("rent.rentID");
    case LeaseIdColumn: return QStringLiteral("lease.leaseID");
    case PropertyColumn: return QStringLiteral("lease.propertyID");
    case TenantsColumn: return Tenants;
    case AddressColumn: return QStringLiteral("lease.property_street || ', ' || lease.property_suburb");
    case FromColumn: return QStringLiteral("rent.datefrom");
    case ToColumn: return QStringLiteral("rent.dateto");
    case AmountColumn: return QStringLiteral("rent.rentdue");
    case StatusColumn: return QStringLiteral("rent.status");
    case OwnerColumn: return QStringLiteral("lease.owner_firstname || ' ' || lease.owner_lastname");
    case AbaColumn: return QStringLiteral("rent.aba");
    default: return QString();
    }
}

DashboardRow RentDashboard::row(const Query& r) const
{
    const bool paid = r.integer(QStringLiteral("RentStatus")) == 1;
    const Money amount = r.money(QStringLiteral("Amount"));
    const QDate from = r.date(QStringLiteral("From"));
    const QDate to = r.date(QStringLiteral("To"));
    const QString property = r.text(QStringLiteral("Property"));
    const QString tenants = joinTenantNames(r.text(QStringLiteral("Tenant1")), r.text(QStringLiteral("Tenant2")),
                                            r.text(QStringLiteral("Tenant3")));
    const QString address = r.text(QStringLiteral("property_street")) + QStringLiteral(", ")
        + r.text(QStringLiteral("property_suburb"));
    const QString status = paid ? QStringLiteral("Paid") : QStringLiteral("Not Paid");
    const QString owner = r.text(QStringLiteral("Firstname")) + QLatin1Char(' ') + r.text(QStringLiteral("Lastname"));
    const QString aba = DisplayText::dateTime(r.dateTime(QStringLiteral("aba")));

    DashboardRow row;
    // Cells follow the Column order. The picture cell is left empty and the picture is set
    // separately. An ABA cell with no export time is null, not empty text.
    row.cells = {r.integer(QStringLiteral("rentID")), r.integer(QStringLiteral("leaseID")), QVariant(), property,
                 tenants, address, from, to, QVariant::fromValue(amount), status, owner,
                 aba.isEmpty() ? QVariant() : QVariant(aba)};
    row.picture = paid ? 1 : 0;
    if (paid) {
        row.colour = QColor(0x80, 0x80, 0x80);
        row.struckOut = true;
    }
    // For example, property 12A at '3 High St, Eastwood' gets the title '(12A) 3 High St,
    // Eastwood'.
    row.balloonTitle = QStringLiteral("(") + property + QStringLiteral(") ") + address;
    row.balloonText = QStringLiteral("Tenants: ") + tenants + QStringLiteral("\nOwner: ") + owner
        + QStringLiteral("\n\nFrom: ") + DisplayText::date(from) + QStringLiteral("\nTo: ") + DisplayText::date(to)
        + QStringLiteral("\n\nAmount: $") + amount.toString2() + QStringLiteral("\n\nStatus: ") + status;
    if (!aba.isEmpty())
        row.balloonText += QStringLiteral("\n\nABA export: ") + aba;
    return row;
}

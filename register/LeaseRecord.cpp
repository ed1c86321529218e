/*
 * Reads one lease row into a LeaseRecord and writes back only the columns the lease window may
 * change. load selects the whole row and fetches each column by its name, so the select's column
 * order does not matter there. saveEditable instead fills positional placeholders, so its bind
 * calls must follow the SET list one for one, with leaseID last for the WHERE.
 */
#include "register/LeaseRecord.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace {

constexpr const char* SelectLease = R"(
SELECT *
FROM lease
WHERE leaseID = ?
)";

// The terms (leasefrom, leaseto, payperiod, payamount), propertyID, ownerID and the copied
// property address and owner name and address are not in this list, so an update never changes
// them. Adding a column here needs a bind at the same place in saveEditable.
constexpr const char* UpdateEditable = R"(
UPDATE lease
SET status = ?,
    property_phone = ?, petsallowed = ?, petdetails = ?,
    pay_phone = ?, pay_water = ?, pay_electricity = ?, pay_gas = ?,
    owner_phone = ?, owner_fax = ?, owner_mobile = ?, owner_email = ?,
    tenantname1 = ?, dob1 = ?, contact1 = ?,
    tenantname2 = ?, dob2 = ?, contact2 = ?,
    tenantname3 = ?, dob3 = ?, contact3 = ?,
    tenant_email = ?, notice_address = ?, bondno = ?, bondpaid = ?,
    useATScharge = ?, ATSdetails = ?, ATSamount = ?,
    rentpaidon = ?, rentpaidday = ?, methodofrent = ?, placeofrent = ?,
    tenantABA = ?, tenantBSB = ?, tenantaccountnum = ?, tenantaccname = ?, tenantlodgeref = ?
WHERE leaseID = ?
)";

} // namespace

std::optional<LeaseRecord> LeaseRecord::load(QSqlDatabase& db, qint64 leaseID)
{
    Query q(db, QString::fromLatin1(SelectLease));
    q.bind(leaseID);
    // An unknown key is not an error here: the caller gets an empty optional and decides what to
    // say.
    if (!q.execFirst())
        return std::nullopt;
    LeaseRecord r;
    r.leaseID = q.integer("leaseID");
    r.propertyID = q.text("propertyID");
    r.ownerID = q.integer("ownerID");
    // The stored integer is converted straight to LeaseStatus; saveEditable writes it back as
    // int(status), so the two sides agree.
    r.status = LeaseStatus(q.integer("status"));
    r.leasefrom = q.date("leasefrom");
    r.leaseto = q.date("leaseto");
    r.payperiod = q.text("payperiod");
    r.payamount = q.money("payamount");
    r.property_street = q.text("property_street");
    r.property_suburb = q.text("property_suburb");
    r.property_city = q.text("property_city");
    r.property_state = q.text("property_state");
    r.property_postcode = q.text("property_postcode");
    r.property_country = q.text("property_country");
    r.property_phone = q.text("property_phone");
    r.petsallowed = q.flag("petsallowed");
    r.petdetails = q.text("petdetails");
    r.pay_phone = q.flag("pay_phone");
    r.pay_water = q.flag("pay_water");
    r.pay_electricity = q.flag("pay_electricity");
    r.pay_gas = q.flag("pay_gas");
    r.owner_firstname = q.text("owner_firstname");
    r.owner_lastname = q.text("owner_lastname");
    r.owner_street = q.text("owner_street");
    r.owner_suburb = q.text("owner_suburb");
    r.owner_city = q.text("owner_city");
    r.owner_state = q.text("owner_state");
    r.owner_postcode = q.text("owner_postcode");
    r.owner_country = q.text("owner_country");
    r.owner_phone = q.text("owner_phone");
    r.owner_fax = q.text("owner_fax");
    r.owner_mobile = q.text("owner_mobile");
    r.owner_email = q.text("owner_email");
    // The tenant columns are numbered from 1, so slot 0 reads tenantname1, dob1 and contact1, and
    // slot 2 reads tenantname3, dob3 and contact3.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        r.tenants[i] = {q.text(QStringLiteral("tenantname") + n), q.date(QStringLiteral("dob") + n),
                        q.text(QStringLiteral("contact") + n)};
    }
    r.tenant_email = q.text("tenant_email");
    r.notice_address = q.text("notice_address");
    r.bondno = q.text("bondno");
    r.bondpaid = q.money("bondpaid");
    r.useATScharge = q.flag("useATScharge");
    r.ATSdetails = q.text("ATSdetails");
    r.ATSamount = q.money("ATSamount");
    r.rentpaidon = q.text("rentpaidon");
    r.rentpaidday = q.text("rentpaidday");
    r.methodofrent = q.text("methodofrent");
    r.placeofrent = q.text("placeofrent");
    r.tenantABA = q.flag("tenantABA");
    r.tenantBSB = q.text("tenantBSB");
    r.tenantaccountnum = q.text("tenantaccountnum");
    r.tenantaccname = q.text("tenantaccname");
    r.tenantlodgeref = q.text("tenantlodgeref");
    return r;
}

void LeaseRecord::saveEditable(QSqlDatabase& db) const
{
    Query q(db, QString::fromLatin1(UpdateEditable));
    q.bind(int(status));
    q.bind(property_phone).bind(petsallowed).bind(petdetails);
    q.bind(pay_phone).bind(pay_water).bind(pay_electricity).bind(pay_gas);
    q.bind(owner_phone).bind(owner_fax).bind(owner_mobile).bind(owner_email);
    // Three binds per tenant in array order fill the nine tenant placeholders, tenantname1 through
    // contact3.
    for (const Tenant& t : tenants)
        q.bind(t.name).bind(t.dob).bind(t.contact);
    q.bind(tenant_email).bind(notice_address).bind(bondno).bind(bondpaid);
    q.bind(useATScharge).bind(ATSdetails).bind(ATSamount);
    q.bind(rentpaidon).bind(rentpaidday).bind(methodofrent).bind(placeofrent);
    q.bind(tenantABA).bind(tenantBSB).bind(tenantaccountnum).bind(tenantaccname).bind(tenantlodgeref);
    // Counting the binds above gives 37 SET values, so leaseID is the 38th placeholder, the one in
    // the WHERE clause.
    q.bind(leaseID);
    q.exec();
    // No matching row means the lease was removed after it was loaded; throwing turns what would
    // be a silent no-op into a DbError carrying the same message used when opening fails.
    if (q.rowsAffected() != 1)
        throw DbError(QStringLiteral("Lease %1 no longer exists!").arg(leaseID));
}

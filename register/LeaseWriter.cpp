/*
 * Writes a new lease and its rent rows in one database transaction. create first runs
 * scheduleFault and refuses to start when the schedule fails. It then inserts the lease row by
 * selecting from the property and its owner, so their current details are copied in. After that it
 * inserts one rent row per schedule item against the new key, runs the optional hook and commits.
 */
#include "register/LeaseWriter.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "register/RentItemsCheck.h"
#include "register/RentSchedule.h"

namespace {

// Twenty-eight placeholders take the lease's own values, and the last one, in WHERE, names the
// property, so a missing property selects no row and nothing is inserted. The LEFT JOIN keeps the
// lease even when no owner row matches, leaving the owner copies null.
constexpr const char* InsertLease = R"(
INSERT INTO lease (leasefrom, leaseto, payperiod, payamount, status,
                   tenantname1, dob1, contact1, tenantname2, dob2, contact2, tenantname3, dob3, contact3,
                   tenant_email, notice_address, useATScharge, ATSdetails, ATSamount,
                   rentpaidon, rentpaidday, methodofrent, placeofrent,
                   tenantABA, tenantBSB, tenantaccountnum, tenantaccname, tenantlodgeref,
                   propertyID, property_street, property_suburb, property_city, property_state,
                   property_country, property_postcode, property_phone, petsallowed,
                   pay_phone, pay_gas, pay_water, pay_electricity, ownerID,
                   owner_firstname, owner_lastname, owner_street, owner_suburb, owner_city, owner_state,
                   owner_country, owner_postcode, owner_phone, owner_fax, owner_mobile, owner_email)
SELECT ?, ?, ?, ?, ?,
       ?, ?, ?, ?, ?, ?, ?, ?, ?,
       ?, ?, ?, ?, ?,
       ?, ?, ?, ?,
       ?, ?, ?, ?, ?,
       property.propertyID, property.street, property.suburb, property.city, property.state,
       property.country, property.postcode, property.phone, property.petsallowed,
       property.pay_phone, property.pay_gas, property.pay_water, property.pay_electricity, property.ownerID,
       owner.firstname, owner.lastname, owner.street, owner.suburb, owner.city, owner.state,
       owner.country, owner.postcode, owner.phone, owner.fax, owner.mobile, owner.email
FROM property
LEFT JOIN owner ON owner.ownerID = property.ownerID
WHERE property.propertyID = ?
)";

// Every new rent row starts with status 0.
constexpr const char* InsertRent = R"(
INSERT INTO rent (leaseID, rentdue, datefrom, dateto, status)
VALUES (?, ?, ?, ?, 0)
)";

} // namespace

QString LeaseWriter::scheduleFault(const QList<RentRow>& schedule, QDate leasefrom, QDate leaseto)
{
    // The expected total is computed from the schedule itself and handed to the check together
    // with the lease dates.
    const auto result = RentItemsCheck::check(schedule, leasefrom, leaseto, RentSchedule::total(schedule));
    return result.passed() ? QString() : QStringLiteral("The rent schedule is not sound:") + result.lines.join(QString());
}

qint64 LeaseWriter::create(Database& db, const LeaseRecord& lease, const QList<RentRow>& schedule,
                           const BeforeCommit& beforeCommit)
{
    // The schedule is checked before the transaction opens, so an unsound schedule never reaches
    // the database.
    const QString fault = scheduleFault(schedule, lease.leasefrom, lease.leaseto);
    if (!fault.isEmpty())
        throw DbError(fault);

    TransactionGuard transaction(db);
    Query insertLease(db.connection(), QString::fromLatin1(InsertLease));
    // Bind order must follow InsertLease's column list exactly: five term values, nine tenant
    // values, five notice and charge values, four rent wording values, five bank values, then the
    // property key for WHERE.
    insertLease.bind(lease.leasefrom).bind(lease.leaseto).bind(lease.payperiod).bind(lease.payamount)
        .bind(int(lease.status));
    // Every tenant slot binds three values, unticked ones included, so the nine tenant columns are
    // always filled.
    for (const LeaseRecord::Tenant& t : lease.tenants)
        insertLease.bind(t.name).bind(t.dob).bind(t.contact);
    // A lease without the service charge carries no amount for it.
    const QVariant atsAmount = lease.useATScharge ? lease.ATSamount.toDb() : QVariant(QMetaType(QMetaType::LongLong));
    insertLease.bind(lease.tenant_email).bind(lease.notice_address).bind(lease.useATScharge).bind(lease.ATSdetails)
        .bind(atsAmount);
    insertLease.bind(lease.rentpaidon).bind(lease.rentpaidday).bind(lease.methodofrent).bind(lease.placeofrent);
    insertLease.bind(lease.tenantABA).bind(lease.tenantBSB).bind(lease.tenantaccountnum).bind(lease.tenantaccname)
        .bind(lease.tenantlodgeref);
    insertLease.bind(lease.propertyID);
    insertLease.exec();
    // Zero rows affected means the SELECT found no property; raising here skips Commit.
    if (insertLease.rowsAffected() != 1)
        throw DbError(QStringLiteral("Property %1 no longer exists!").arg(lease.propertyID));
    const qint64 leaseID = insertLease.lastInsertId();

    Query insertRent(db.connection(), QString::fromLatin1(InsertRent));
    // One prepared statement is reused, and four values are rebound for each schedule item.
    for (const RentRow& row : schedule) {
        insertRent.bind(leaseID).bind(row.rentDue).bind(row.from).bind(row.to);
        insertRent.exec();
    }
    // Commit happens only after the hook returns, so an exception from the hook also skips Commit.
    if (beforeCommit)
        beforeCommit(leaseID);
    transaction.Commit();
    return leaseID;
}

/*
 * Inserts test rows one statement at a time on the database's connection, binding each struct's
 * fields in the column order of its SQL. Unset optional fees and keys are bound as typed NULLs.
 * Leases copy property and owner columns through an INSERT…SELECT, rent schedules chain insertRent
 * over contiguous periods, and receipts spread up to seven lines over fixed columns. Most builders
 * return the last insert id, while properties and task links return the key they were given or
 * created.
 */
#include "Fixture.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QUuid>

namespace {

constexpr const char* InsertOwner = R"(
INSERT INTO owner (firstname, lastname, street, suburb, city, state, postcode, country, phone, email,
                   BSB, accountnum, accname, lodgeref, bankfile, postageandhandling, commission,
                   managementfees, userdefinedfees, userdefined_type, postoremail, gsttype, visible)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* InsertProperty = R"(
INSERT INTO property (propertyID, ownerID, street, suburb, city, state, postcode, country, phone,
                      petsallowed, pay_phone, pay_water, pay_electricity, pay_gas, rentroll)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

// Copies the property's address and flags and its owner's name and contacts from their rows; the
// LEFT JOIN keeps the lease when no owner row matches, leaving those owner fields NULL. The first
// twenty placeholders are lease fields and the last one picks the property.
constexpr const char* InsertLease = R"(
INSERT INTO lease (status, leasefrom, leaseto, payperiod, payamount, tenantname1, tenantname2, tenantname3,
                   dob1, contact1, tenant_email, bondpaid, useATScharge, ATSdetails, ATSamount, tenantABA,
                   tenantBSB, tenantaccountnum, tenantaccname, tenantlodgeref,
                   propertyID, ownerID, property_street, property_suburb, property_city, property_state,
                   property_postcode, property_country, property_phone, petsallowed,
                   pay_phone, pay_water, pay_electricity, pay_gas,
                   owner_firstname, owner_lastname, owner_street, owner_suburb, owner_city, owner_state,
                   owner_postcode, owner_country, owner_phone, owner_fax, owner_mobile, owner_email)
SELECT ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,
       property.propertyID, property.ownerID, property.street, property.suburb, property.city, property.state,
       property.postcode, property.country, property.phone, property.petsallowed,
       property.pay_phone, property.pay_water, property.pay_electricity, property.pay_gas,
       owner.firstname, owner.lastname, owner.street, owner.suburb, owner.city, owner.state,
       owner.postcode, owner.country, owner.phone, owner.fax, owner.mobile, owner.email
FROM property
LEFT JOIN owner ON owner.ownerID = property.ownerID
WHERE property.propertyID = ?
)";

constexpr const char* InsertRent = R"(
INSERT INTO rent (leaseID, rentdue, datefrom, dateto, status, ref, aba)
VALUES (?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* InsertTrans = R"(
INSERT INTO trans ("date", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax,
                   comm_userdefined, usertax, category, transtype, paymenttype, leaseID, propertyID,
                   ownerID, taskID, eomID, voidID)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* InsertReceipt = R"(
INSERT INTO receipt (ref, "date", lessors, tenants, property,
                     details1, details2, details3, details4, details5, details6, details7,
                     amount1, amount2, amount3, amount4, amount5, amount6, amount7,
                     paymenttype1, paymenttype2, paymenttype3, paymenttype4, paymenttype5, paymenttype6,
                     paymenttype7, receipttype, comments)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* UpdateOpenPeriod = R"(
UPDATE options
SET start_of_month = ?, end_of_month = ?
)";

// The number is computed in the same statement: COALESCE makes it 1 on an empty eomlog, and with
// months 1 and 4 present the next is 5, not 3.
constexpr const char* InsertClosedMonth = R"(
INSERT INTO eomlog (eomID, "start", "end", completed, balance, notes)
SELECT COALESCE(MAX(eomID), 0) + 1, ?, ?, ?, ?, ?
FROM eomlog
)";

// Fixed count of detail, amount and payment type columns on a receipt row.
constexpr int ReceiptLines = 7;

// An unset value binds as a NULL carrying the LongLong type, the same for the money fields here
// and the keys below.
QVariant nullable(const std::optional<Money>& value)
{
    return value ? value->toDb() : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant nullable(const std::optional<qint64>& value)
{
    return value ? QVariant::fromValue<qlonglong>(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

namespace Fixture {

qint64 insertOwner(Database& db, const Owner& o)
{
    Query q(db.connection(), QString::fromLatin1(InsertOwner));
    q.bind(o.firstname).bind(o.lastname).bind(o.street).bind(o.suburb).bind(o.city).bind(o.state).bind(o.postcode)
        .bind(o.country).bind(o.phone).bind(o.email).bind(o.BSB).bind(o.accountnum).bind(o.accname).bind(o.lodgeref)
        .bind(o.bankfile).bind(o.postageandhandling).bind(o.commission).bind(o.managementfees)
        .bind(o.userdefinedfees).bind(o.userdefined_type).bind(o.postoremail).bind(o.gsttype).bind(o.visible);
    q.exec();
    return q.lastInsertId();
}

QString insertProperty(Database& db, const Property& p)
{
    Query q(db.connection(), QString::fromLatin1(InsertProperty));
    q.bind(p.propertyID).bind(p.ownerID).bind(p.street).bind(p.suburb).bind(p.city).bind(p.state).bind(p.postcode)
        .bind(p.country).bind(p.phone).bind(p.petsallowed).bind(p.pay_phone).bind(p.pay_water)
        .bind(p.pay_electricity).bind(p.pay_gas).bind(p.rentroll);
    q.exec();
    // Returns the caller's code, not a generated key.
    return p.propertyID;
}

qint64 insertLease(Database& db, const Lease& l)
{
    Query q(db.connection(), QString::fromLatin1(InsertLease));
    q.bind(l.status).bind(l.leasefrom).bind(l.leaseto).bind(l.payperiod).bind(l.payamount).bind(l.tenantname1)
        .bind(l.tenantname2).bind(l.tenantname3).bind(l.dob1).bind(l.contact1).bind(l.tenant_email).bind(l.bondpaid)
        .bind(l.useATScharge).bind(l.ATSdetails).bind(l.ATSamount).bind(l.tenantABA).bind(l.tenantBSB)
        .bind(l.tenantaccountnum).bind(l.tenantaccname).bind(l.tenantlodgeref).bind(l.propertyID);
    q.exec();
    // With no matching property the INSERT…SELECT inserts zero rows without error, so the count is
    // checked to report the missing property.
    if (q.rowsAffected() != 1)
        throw DbError(QStringLiteral("Fixture: no property %1 to lease.").arg(l.propertyID));
    return q.lastInsertId();
}

qint64 insertRent(Database& db, const Rent& r)
{
    Query q(db.connection(), QString::fromLatin1(InsertRent));
    q.bind(r.leaseID).bind(r.rentdue).bind(r.datefrom).bind(r.dateto).bind(r.status).bind(r.ref).bind(r.aba);
    q.exec();
    return q.lastInsertId();
}

QList<qint64> insertRentSchedule(Database& db, qint64 leaseID, const QDate& first, int periods, int days,
                                Money amount)
{
    QList<qint64> keys;
    QDate from = first;
    // Each period ends days - 1 after its start and the next begins the following day; for first
    // 2024-07-01, days 7 and periods 3 the items run 1–7, 8–14 and 15–21 July. Zero or fewer
    // periods insert nothing and return an empty list. Each item takes Rent's other defaults.
    for (int i = 0; i < periods; ++i) {
        const QDate to = from.addDays(days - 1);
        keys << insertRent(db, {.leaseID = leaseID, .rentdue = amount, .datefrom = from, .dateto = to});
        from = to.addDays(1);
    }
    return keys;
}

qint64 insertTrans(Database& db, const Trans& t)
{
    Query q(db.connection(), QString::fromLatin1(InsertTrans));
    // net falls back to gross minus tax when unset, so gross 440 and tax 40 give net 400. Fee,
    // lease, owner, task and month keys go through nullable, so unset ones become NULL.
    q.bind(t.date).bind(t.ref).bind(t.detail).bind(t.net.value_or(t.gross - t.tax)).bind(t.tax).bind(t.gross)
        .bind(nullable(t.comm)).bind(nullable(t.commtax)).bind(nullable(t.comm_management)).bind(nullable(t.mantax))
        .bind(nullable(t.comm_userdefined)).bind(nullable(t.usertax)).bind(t.category).bind(t.transtype)
        .bind(t.paymenttype).bind(nullable(t.leaseID)).bind(t.propertyID).bind(nullable(t.ownerID))
        .bind(nullable(t.taskID)).bind(nullable(t.eomID)).bind(t.voidID);
    q.exec();
    return q.lastInsertId();
}

qint64 insertReceipt(Database& db, const Receipt& r)
{
    // Checked before preparing, because the loops below bind only seven lines and an eighth would
    // otherwise be silently ignored.
    if (r.lines.size() > ReceiptLines)
        throw DbError(QStringLiteral("Fixture: a receipt has at most seven lines."));
    Query q(db.connection(), QString::fromLatin1(InsertReceipt));
    q.bind(r.ref).bind(r.date).bind(r.lessors).bind(r.tenants).bind(r.property);
    // Lines not used stay unset, as on an issued receipt.
    for (int i = 0; i < ReceiptLines; ++i)
        q.bind(i < r.lines.size() ? Query::textValue(r.lines[i].details) : QVariant(QMetaType(QMetaType::QString)));
    // Binding order follows the column list: all seven details, then all seven amounts, then all
    // seven payment types, so a line's values land in three separate groups.
    for (int i = 0; i < ReceiptLines; ++i)
        q.bind(i < r.lines.size() ? r.lines[i].amount.toDb() : QVariant(QMetaType(QMetaType::LongLong)));
    for (int i = 0; i < ReceiptLines; ++i)
        q.bind(i < r.lines.size() ? Query::textValue(r.lines[i].paymenttype) : QVariant(QMetaType(QMetaType::QString)));
    q.bind(r.receipttype).bind(r.comments);
    q.exec();
    return q.lastInsertId();
}

qint64 insertTask(Database& db, const Task& t)
{
    // Uses the statement the header exposes, so a generator that prepares it once writes the same
    // columns.
    Query q(db.connection(), QString::fromLatin1(InsertTaskSql));
    q.bind(t.tasktype).bind(t.title).bind(t.description).bind(t.date_created).bind(t.date_due).bind(t.date_completed)
        .bind(t.status).bind(t.alarmset).bind(t.alarmtime);
    q.exec();
    return q.lastInsertId();
}

QString insertTaskLink(Database& db, const TaskLink& l)
{
    // tasklinkID is supplied rather than generated by the insert, so a fresh GUID is made here,
    // braced and upper-cased, and returned as the link's key.
    const QString key = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    Query q(db.connection(), QString::fromLatin1(InsertTaskLinkSql));
    q.bind(key).bind(l.taskID).bind(l.ID).bind(l.propertyID).bind(l.name).bind(l.amount).bind(l.paid);
    q.exec();
    return key;
}

void setOpenPeriod(Database& db, const QDate& start, const QDate& end)
{
    // The UPDATE has no WHERE, so it sets the period on every options row.
    Query(db.connection(), QString::fromLatin1(UpdateOpenPeriod)).bind(start).bind(end).exec();
}

qint64 insertClosedMonth(Database& db, const QDate& start, const QDate& end, Money balance)
{
    Query q(db.connection(), QString::fromLatin1(InsertClosedMonth));
    // completed is the morning after end at 9:00 and the notes name the start month: start
    // 2024-07-01 and end 2024-07-31 give 2024-08-01 09:00 and "July 2024 End of Month".
    q.bind(start).bind(end).bind(QDateTime(end.addDays(1), QTime(9, 0))).bind(balance)
        .bind(start.toString(QStringLiteral("MMMM yyyy")) + QStringLiteral(" End of Month"));
    q.exec();
    return q.lastInsertId();
}

} // namespace Fixture

#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Database;

// Builders that arrange fixture rows with sensible defaults; override only the fields a test
// is about, with designated initializers in declaration order:
//     const qint64 owner = Fixture::insertOwner(db, {.lastname = "Nguyen", .commission = Money::fromDollars(8)});
// Percentages are Money (8 % is Money::fromDollars(8)). Each builder returns the new row's key.
namespace Fixture {

struct Owner {
    QString firstname = QStringLiteral("Olive");
    QString lastname = QStringLiteral("Owner");
    QString street = QStringLiteral("1 Harbour Street");
    QString suburb = QStringLiteral("Kangaroo Point");
    QString city = QStringLiteral("Brisbane");
    QString state = QStringLiteral("QLD");
    QString postcode = QStringLiteral("4169");
    QString country = QStringLiteral("Australia");
    QString phone = QStringLiteral("07 3000 0000");
    QString email = QStringLiteral("olive@example.com");
    QString BSB = QStringLiteral("123-456");
    QString accountnum = QStringLiteral("12345678");
    QString accname = QStringLiteral("O Owner");
    QString lodgeref = QStringLiteral("RENT");
    bool bankfile = false;
    Money postageandhandling;
    Money commission;
    Money managementfees;
    Money userdefinedfees;
    QString userdefined_type = QStringLiteral("%");
    QString postoremail = QStringLiteral("P");
    QString gsttype = QStringLiteral("O");
    bool visible = true;
};

struct Property {
    QString propertyID = QStringLiteral("PROP1");
    qint64 ownerID = 0;   // required
    QString street = QStringLiteral("10 River Road");
    QString suburb = QStringLiteral("New Farm");
    QString city = QStringLiteral("Brisbane");
    QString state = QStringLiteral("QLD");
    QString postcode = QStringLiteral("4005");
    QString country = QStringLiteral("Australia");
    QString phone;
    bool petsallowed = false;
    bool pay_phone = false;
    bool pay_water = false;
    bool pay_electricity = false;
    bool pay_gas = false;
    bool rentroll = true;
};

// The property's address and flags and its owner's name and contacts are copied into the
// lease from their rows, as the lease wizard does.
struct Lease {
    QString propertyID = QStringLiteral("PROP1");   // must exist
    int status = 1;
    QDate leasefrom = QDate(2024, 7, 1);
    QDate leaseto = QDate(2025, 6, 30);
    QString payperiod = QStringLiteral("W");
    Money payamount = Money::fromDollars(400);
    QString tenantname1 = QStringLiteral("Tess Tenant");
    QString tenantname2;
    QString tenantname3;
    QDate dob1 = QDate(1990, 1, 1);
    QString contact1 = QStringLiteral("0400 000 000");
    QString tenant_email;
    Money bondpaid;
    bool useATScharge = false;
    QString ATSdetails;
    Money ATSamount;
    bool tenantABA = false;
    QString tenantBSB = QStringLiteral("   -   ");
    QString tenantaccountnum;
    QString tenantaccname;
    QString tenantlodgeref;
};

struct Rent {
    qint64 leaseID = 0;   // required
    Money rentdue = Money::fromDollars(400);
    QDate datefrom = QDate(2024, 7, 1);
    QDate dateto = QDate(2024, 7, 7);
    int status = 0;
    QString ref;
    QDateTime aba;
};

// Fee columns left unset stay NULL, as on rows that charge no fee; net defaults to gross - tax.
struct Trans {
    QDate date = QDate(2024, 7, 15);
    QString ref = QStringLiteral("1");
    QString detail = QStringLiteral("Rent");
    std::optional<Money> net;
    Money tax;
    Money gross = Money::fromDollars(400);
    std::optional<Money> comm;
    std::optional<Money> commtax;
    std::optional<Money> comm_management;
    std::optional<Money> mantax;
    std::optional<Money> comm_userdefined;
    std::optional<Money> usertax;
    QString category = QStringLiteral("-");
    QString transtype = QStringLiteral("R");
    QString paymenttype = QStringLiteral("Cash");
    std::optional<qint64> leaseID;
    QString propertyID = QStringLiteral("PROP1");
    std::optional<qint64> ownerID;
    std::optional<qint64> taskID;
    std::optional<qint64> eomID;
    QDateTime voidID;
};

struct ReceiptLine {
    QString details;
    Money amount;
    QString paymenttype = QStringLiteral("Cash");
};

struct Receipt {
    QString ref = QStringLiteral("1");
    QDate date = QDate(2024, 7, 15);
    QString lessors = QStringLiteral("Olive Owner");
    QString tenants = QStringLiteral("Tess Tenant");
    QString property = QStringLiteral("10 River Road, New Farm, Brisbane, QLD, 4005, Australia");
    QList<ReceiptLine> lines = {{QStringLiteral("Rent"), Money::fromDollars(400)}};   // up to seven
    QString receipttype = QStringLiteral("Rent");
    QString comments;
};

struct Task {
    QString tasktype = QStringLiteral("G");
    QString title = QStringLiteral("Inspect smoke alarms");
    QString description = QStringLiteral("Check and record");
    QDateTime date_created = QDateTime(QDate(2024, 7, 1), QTime(9, 0));
    QDateTime date_due = QDateTime(QDate(2024, 7, 10), QTime(9, 0));
    QDateTime date_completed;
    QString status = QStringLiteral("Not started");
    bool alarmset = false;
    QDateTime alarmtime = QDateTime(QDate(2024, 7, 9), QTime(9, 0));
};

struct TaskLink {
    qint64 taskID = 0;   // required
    qint64 ID = 0;       // the owner of a property task, the lease of a tenant task
    QString propertyID = QStringLiteral("PROP1");
    QString name = QStringLiteral("Olive Owner");
    Money amount;
    bool paid = false;
};

qint64 insertOwner(Database& db, const Owner& owner = {});
QString insertProperty(Database& db, const Property& property);
qint64 insertLease(Database& db, const Lease& lease = {});
qint64 insertRent(Database& db, const Rent& rent);
// `periods` contiguous items of `days` days each from `first`, each of `amount`; their keys.
QList<qint64> insertRentSchedule(Database& db, qint64 leaseID, const QDate& first, int periods, int days,
                                 Money amount);
qint64 insertTrans(Database& db, const Trans& trans = {});
qint64 insertReceipt(Database& db, const Receipt& receipt = {});
// The statements behind insertTask and insertTaskLink, for a generator that prepares them once.
constexpr const char* InsertTaskSql = R"(
INSERT INTO task (tasktype, title, description, date_created, date_due, date_completed, status, alarmset, alarmtime)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)
)";
constexpr const char* InsertTaskLinkSql = R"(
INSERT INTO tasklink (tasklinkID, taskID, ID, propertyID, name, amount, paid)
VALUES (?, ?, ?, ?, ?, ?, ?)
)";

qint64 insertTask(Database& db, const Task& task = {});
QString insertTaskLink(Database& db, const TaskLink& link);   // the new braced GUID

// The open accounting period of the options row.
void setOpenPeriod(Database& db, const QDate& start, const QDate& end);
// A locked month in eomlog, numbered MAX(eomID) + 1; its number.
qint64 insertClosedMonth(Database& db, const QDate& start, const QDate& end, Money balance = Money());

} // namespace Fixture

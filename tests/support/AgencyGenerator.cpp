/*
 * Builds a repeatable test agency in a database. It writes owners, their properties and current
 * leases, monthly transactions, and optionally a rent register of past and coming leases plus
 * tasks and task links. Every random choice is drawn from one Random seeded from the Size, so the
 * same Size gives the same rows each time. Any added, removed or reordered draw shifts everything
 * after it. Owners and properties go in through Fixture, transactions through Writer's single
 * prepared insert, and the register through Repeated statements. All of it runs in one
 * TransactionGuard, committed only after the trust account and open period are set.
 */
#include "AgencyGenerator.h"

#include "Fixture.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QSqlQuery>
#include <QUuid>

namespace {

// Seventeen placeholders in column order; Writer::write binds its values in exactly this order.
constexpr const char* InsertTrans = R"(
INSERT INTO trans ("date", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax,
                   category, transtype, paymenttype, leaseID, propertyID, ownerID, voidID)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

// Has no WHERE clause, so every options row gets the same trust account details.
constexpr const char* UpdateTrustAccount = R"(
UPDATE options
SET trust_company = 'Generated Realty Trust', trust_bank = 'WBC', trust_usernumber = '123456',
    trust_BSB = '034-002', trust_accountno = '12345678', trust_usertrace = 'GENERATED REALTY'
)";

// A fixed linear congruential generator: the same seed gives the same agency everywhere.
class Random {
public:
    explicit Random(quint32 seed) : m_state(seed) {}
    // Multiplies and adds with 32-bit unsigned wraparound, then takes the state above its lowest
    // eight bits modulo n; n must be positive. From seed 0 the state becomes 1013904223, which
    // shifts to 3960563, so below(10) returns 3.
    int below(int n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int((m_state >> 8) % quint32(n));
    }
    bool oneIn(int n) { return below(n) == 0; }

private:
    quint32 m_state;
};

// Copies the property, owner, rent and address fields from an existing lease row. The bound values
// are status, start, end, two tenant names, tenantABA and the source lease ID, in that order.
constexpr const char* InsertLease = R"(
INSERT INTO lease (propertyID, ownerID, status, leasefrom, leaseto, payperiod, payamount, property_street,
                   property_suburb, owner_firstname, owner_lastname, tenantname1, tenantname2, tenantABA, tenantBSB)
SELECT propertyID, ownerID, ?, ?, ?, 'W', payamount, property_street, property_suburb, owner_firstname,
       owner_lastname, ?, ?, ?, '   -   '
FROM lease
WHERE leaseID = ?
)";

// Bound as start, end, two tenant names, tenantABA and the lease ID.
constexpr const char* UpdateLease = R"(
UPDATE lease
SET leasefrom = ?, leaseto = ?, tenantname1 = ?, tenantname2 = ?, tenantABA = ?
WHERE leaseID = ?
)";

constexpr const char* InsertRent = R"(
INSERT INTO rent (leaseID, rentdue, datefrom, dateto, status)
VALUES (?, ?, ?, ?, ?)
)";

const char* const TenantNames[] = {"Ann Nguyen", "Bo Smith", "Cy Brown", "Dee Lee", "Eli Wilson", "Fay Taylor",
                                   "Gus Martin", "Hal White", "Ivy Clark", "Jo Hall", "Kim Young", "Lou King"};
const char* const Chores[] = {"Fix roof", "Inspect smoke alarms", "Clean gutters", "Entry notice", "Repaint fence",
                              "Service air conditioner", "Replace tap washer", "Call tenant", "Renew insurance"};
// Completed is listed twice, so two draws in five give a completed task.
const char* const Statuses[] = {"Not started", "In progress", "Completed", "Completed", "Cancelled"};

const Money GstFactor = Money::fromCount(11000);   // 1.1000 at 10 %

// The tax inside a tax-inclusive amount: gross less gross divided by the factor, so 110.00 gives
// 10.00.
Money gstIn(Money gross)
{
    return gross - gross.dividedBy(GstFactor);
}

// One generated property with the current lease that its rent, transactions and register rows
// point at.
struct Property {
    QString code;
    qint64 ownerID;
    qint64 leaseID;
    Money weeklyRent;
    Money commissionRate;   // percent
};

// Wraps one prepared trans insert and numbers receipts in the ref column from 1001 upward.
class Writer {
public:
    Writer(Database& db) : m_insert(db.connection(), QString::fromLatin1(InsertTrans)) {}

    struct Row {
        QDate date;
        QString detail;
        Money gross;
        Money tax;
        Money comm;
        Money management;
        QString category = QStringLiteral("-");
        QString transtype;
        QString paymenttype = QStringLiteral("Cash");
        bool voided = false;
    };

    // Net is gross less tax. The commission and management columns and their tax parts are filled
    // only when either fee is non-zero; otherwise all four get typed nulls. A voided row gets a
    // voidID at 10:00 the next day, else a null date-time.
    void write(const Property& p, const Row& r)
    {
        const bool fees = !r.comm.isZero() || !r.management.isZero();
        const QVariant none(QMetaType(QMetaType::LongLong));
        m_insert.bind(r.date).bind(QString::number(++m_receipt)).bind(r.detail).bind(r.gross - r.tax).bind(r.tax)
            .bind(r.gross)
            .bind(fees ? r.comm.toDb() : none).bind(fees ? gstIn(r.comm).toDb() : none)
            .bind(fees ? r.management.toDb() : none).bind(fees ? gstIn(r.management).toDb() : none)
            .bind(r.category).bind(r.transtype).bind(r.paymenttype).bind(p.leaseID).bind(p.code).bind(p.ownerID)
            .bind(r.voided ? QDateTime(r.date.addDays(1), QTime(10, 0)) : QDateTime());
        m_insert.exec();
        // count becomes Summary::transactions.
        ++count;
    }

    int count = 0;

private:
    Query m_insert;
    qint64 m_receipt = 1000;
};

// A statement prepared once and run for each row: the register holds a million rent rows.
class Repeated {
public:
    // Prepares once and throws DbError with the statement text if the database refuses it.
    Repeated(Database& db, const char* sql) : m_query(db.connection()), m_sql(QString::fromLatin1(sql))
    {
        if (!m_query.prepare(m_sql))
            throw DbError(Query::describeError(m_query.lastError(), m_sql));
    }
    // Binds by position, so the list must follow the statement's placeholder order.
    void run(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw DbError(Query::describeError(m_query.lastError(), m_sql));
    }
    // The key of the row the last run inserted, as the driver reports it.
    qint64 lastKey() const { return m_query.lastInsertId().toLongLong(); }

private:
    QSqlQuery m_query;
    QString m_sql;
};

// A null typed as text, for optional text columns.
QVariant noText()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// Writes weeks consecutive one-week rent rows from start, each ending six days after it begins. A
// week is paid only when status is non-zero and it starts on or before paidUntil, so status 0
// leaves every week unpaid.
void schedule(Repeated& rent, qint64 lease, Money weekly, const QDate& start, int weeks, int status,
              const QDate& paidUntil, AgencyGenerator::Summary& summary)
{
    for (int w = 0; w < weeks; ++w) {
        const QDate from = start.addDays(7 * w);
        const bool paid = status != 0 && from <= paidUntil;
        rent.run({lease, weekly.toDb(), Query::dateValue(from), Query::dateValue(from.addDays(6)), paid ? 1 : 0});
        ++summary.rentRows;
    }
}

// Schedules, the leases before the current ones, and tasks with their links.
void fillRegister(Database& db, const AgencyGenerator::Size& size, const QList<Property>& properties, Random& random,
                  AgencyGenerator::Summary& summary)
{
    Repeated lease(db, InsertLease), update(db, UpdateLease), rent(db, InsertRent), task(db, Fixture::InsertTaskSql),
        link(db, Fixture::InsertTaskLinkSql);
    const QDate today = AgencyGenerator::today(size);
    const int weeks = size.rentPerLease;
    const auto tenant = [&random] { return QString::fromLatin1(TenantNames[random.below(int(std::size(TenantNames)))]); };
    QList<qint64> running;
    for (qsizetype n = 0; n < properties.size(); ++n) {
        const Property& p = properties[n];
        // The current lease began up to half its length before the generated months, so it covers them.
        const QDate start = size.firstMonth.addDays(-7 * random.below(qMax(1, weeks / 2)) - random.below(7));
        // One lease in five is flagged for direct debit through tenantABA.
        const bool directDebit = random.oneIn(5);
        // The current lease is moved to that start and runs exactly weeks weeks: 52 weeks ends 363
        // days after the start.
        update.run({Query::dateValue(start), Query::dateValue(start.addDays(7 * weeks - 1)), tenant(),
                    random.oneIn(3) ? QVariant(tenant()) : noText(), directDebit ? 1 : 0, p.leaseID});
        // Keeps each current lease ID at the same index as its property, for T task links.
        running << p.leaseID;
        // A lease whose ID is a multiple of 7 falls one to three weeks behind: ID 14 gives 1 + 14
        // % 3 = 3 weeks, so rent is paid only up to 21 days before today.
        const int arrears = p.leaseID % 7 == 0 ? 1 + int(p.leaseID % 3) : 0;
        schedule(rent, p.leaseID, p.weeklyRent, start, weeks, 1, today.addDays(-7 * arrears), summary);

        // Every tenth property (indexes 9, 19 and so on) gets a coming lease right after the
        // current one, with status 0 and unpaid. The rest get an earlier lease of the same length
        // with status 2, paid up to today.
        const bool comingUp = (n + 1) % 10 == 0;
        const QDate otherStart = comingUp ? start.addDays(7 * weeks) : start.addDays(-7 * weeks);
        const int otherStatus = comingUp ? 0 : 2;
        // Inserted by copying the current lease's row, then given its own schedule under the new
        // key.
        lease.run({otherStatus, Query::dateValue(otherStart), Query::dateValue(otherStart.addDays(7 * weeks - 1)), tenant(),
                   noText(), 0, p.leaseID});
        schedule(rent, lease.lastKey(), p.weeklyRent, otherStart, weeks, otherStatus, today, summary);
        summary.leases += 1;
    }

    // Each task draws its type, status, dates, title and flags in this fixed order.
    for (int t = 1; t <= size.tasks; ++t) {
        const int kind = random.below(3);
        const QString type = kind == 0 ? QStringLiteral("G") : kind == 1 ? QStringLiteral("P") : QStringLiteral("T");
        const QString status = QString::fromLatin1(Statuses[random.below(int(std::size(Statuses)))]);
        // Created on one of the 730 days before today, on a whole hour from 8 to 16, and due 1 to
        // 120 days later.
        const QDateTime created(today.addDays(-random.below(730)), QTime(8 + random.below(9), 0));
        const QDateTime due = created.addDays(1 + random.below(120));
        // The completion date is the due date only for completed tasks. The alarm is set for one
        // task in 20 and goes off a day before the due date.
        task.run({type, QStringLiteral("%1 %2").arg(QString::fromLatin1(Chores[random.below(int(std::size(Chores)))])).arg(t),
                  QStringLiteral("Task %1 of the generated agency").arg(t), Query::dateTimeValue(created),
                  Query::dateTimeValue(due), status == QLatin1String("Completed") ? Query::dateTimeValue(due) : noText(),
                  status, random.oneIn(20) ? 1 : 0, Query::dateTimeValue(due.addDays(-1))});
        ++summary.tasks;
        // G tasks get no links, and neither does any task when there are no properties to point
        // at.
        if (type == QLatin1String("G") || properties.isEmpty())
            continue;
        const qint64 taskID = task.lastKey();
        for (int l = 0, links = 1 + random.below(3); l < links; ++l) {
            const int n = random.below(int(properties.size()));
            const Property& p = properties[n];
            // Link IDs are name-based UUIDs made from the task ID and link index, upper-cased, so
            // they repeat from run to run. P tasks link the property's owner; T tasks link its
            // current lease.
            link.run({QUuid::createUuidV5(QUuid(), QStringLiteral("%1-%2").arg(taskID).arg(l)).toString().toUpper(), taskID,
                      type == QLatin1String("P") ? p.ownerID : running[n], p.code, QStringLiteral("Linked %1").arg(l),
                      Money::fromDollars(random.below(500)).toDb(), status == QLatin1String("Completed") ? 1 : 0});
        }
    }
}

} // namespace

namespace AgencyGenerator {

QString propertyCode(int n)
{
    // Zero-padded to five digits: 1 gives P00001.
    return QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'));
}

QDate today(const Size& size)
{
    // The same day months after the first month, that is, the first day past the generated period.
    return size.firstMonth.addMonths(size.months);
}

Summary generate(Database& db, const Size& size)
{
    Random random(size.seed);
    // Everything below runs in this one transaction.
    TransactionGuard transaction(db);
    Summary summary;
    QList<Property> properties;

    for (int o = 0; o < size.owners; ++o) {
        // kind sets the owner's options. 0 drops postage and handling; 0 to 6 gives gsttype O, 7
        // and 8 give M, and 9 leaves it empty. Four owners in five get bankfile.
        const int kind = random.below(10);
        const bool bank = random.below(5) != 0;
        const QString name = QStringLiteral("Owner%1").arg(o + 1, 5, 10, QLatin1Char('0'));
        const qint64 owner = Fixture::insertOwner(db, {
            .firstname = QStringLiteral("Gen"), .lastname = name,
            .BSB = QStringLiteral("%1-%2").arg(random.below(900) + 100).arg(random.below(900) + 100),
            .accountnum = QString::number(100000 + random.below(899999999)),
            .accname = name.toUpper(), .lodgeref = QStringLiteral("RENT"), .bankfile = bank,
            .postageandhandling = kind == 0 ? Money() : Money::fromCents(550),
            .commission = Money::fromCount(random.oneIn(2) ? 75000 : 60000),
            .managementfees = Money::fromDollars(random.below(3)),
            .gsttype = kind < 7 ? QStringLiteral("O") : kind < 9 ? QStringLiteral("M") : QString()});
        ++summary.owners;
        for (int i = 0; i < size.propertiesPerOwner; ++i) {
            const QString code = propertyCode(int(properties.size()) + 1);
            Fixture::insertProperty(db, {.propertyID = code, .ownerID = owner});
            const Money rent = Money::fromDollars(300 + 10 * random.below(50));
            // Each property starts with one lease covering exactly the generated months.
            const qint64 lease = Fixture::insertLease(db, {.propertyID = code, .leasefrom = size.firstMonth,
                                                           .leaseto = size.firstMonth.addMonths(size.months).addDays(-1),
                                                           .payamount = rent});
            properties << Property{code, owner, lease, rent, Money::fromCount(random.oneIn(2) ? 75000 : 60000)};
        }
    }
    // leases starts at one per property; fillRegister adds one more for each.
    summary.properties = summary.leases = int(properties.size());

    Writer writer(db);
    const QString categories = QStringLiteral("ABCDEF");
    for (int m = 0; m < size.months; ++m) {
        const QDate first = size.firstMonth.addMonths(m);
        const QDate last = first.addMonths(1).addDays(-1);
        for (qsizetype n = 0; n < properties.size(); ++n) {
            const Property& p = properties[n];
            // Commission is the rent divided by 100 times the rate, so 300.00 at 7.5 gives 22.50.
            // Management is 2 per cent of the rent, so 6.00.
            const Money comm = p.weeklyRent.dividedBy(Money::fromDollars(100)).times(p.commissionRate);
            const Money management = p.weeklyRent.dividedBy(Money::fromDollars(100)).times(Money::fromDollars(2));
            // Rent comes weekly from a day 0 to 6 days into the month until its last day. An
            // offset of 3 in a 31-day month gives days 4, 11, 18 and 25. One receipt in 40 is
            // voided.
            for (QDate day = first.addDays(random.below(7)); day <= last; day = day.addDays(7))
                writer.write(p, {.date = day, .detail = QStringLiteral("Rent"), .gross = p.weeklyRent, .comm = comm,
                                 .management = management, .transtype = QStringLiteral("R"),
                                 .voided = random.oneIn(40)});

            const QDate mid = first.addDays(random.below(first.daysInMonth()));
            // Repairs in categories A to C carry tax, D to F none; each costs 50.00 to 399.99.
            const QString category = categories.mid(random.below(6), 1);
            const Money expense = Money::fromCents(5000 + random.below(35000));
            writer.write(p, {.date = mid, .detail = QStringLiteral("Repairs"), .gross = expense,
                             .tax = category < QStringLiteral("D") ? gstIn(expense) : Money(), .category = category,
                             .transtype = QStringLiteral("E"), .paymenttype = QStringLiteral("-")});
            // Occasional extras: water 1 in 10, a refund of a week's rent with fees 1 in 30, and a
            // four-week bond taken on the first day and lodged on the last 1 in 40.
            if (random.oneIn(10))
                writer.write(p, {.date = mid, .detail = QStringLiteral("Water usage"), .gross = Money::fromDollars(20),
                                 .transtype = QStringLiteral("A")});
            if (random.oneIn(30))
                writer.write(p, {.date = last, .detail = QStringLiteral("Refund"), .gross = p.weeklyRent, .comm = comm,
                                 .management = management, .transtype = QStringLiteral("RR"),
                                 .paymenttype = QStringLiteral("-")});
            if (random.oneIn(40)) {
                const Money bond = p.weeklyRent.times(4);
                writer.write(p, {.date = first, .detail = QStringLiteral("Bond"), .gross = bond, .transtype = QStringLiteral("B")});
                writer.write(p, {.date = last, .detail = QStringLiteral("Bond lodged"), .gross = bond,
                                 .transtype = QStringLiteral("BP"), .paymenttype = QStringLiteral("-")});
            }
            // One month in 50 moves 100.00 by journal, credited to this property and debited to
            // the next one; the last property wraps around to the first.
            if (random.oneIn(50)) {
                const Property& other = properties[(n + 1) % properties.size()];
                const Money moved = Money::fromDollars(100);
                writer.write(p, {.date = mid, .detail = QStringLiteral("Journal"), .gross = moved,
                                 .transtype = QStringLiteral("JC"), .paymenttype = QStringLiteral("-")});
                writer.write(other, {.date = mid, .detail = QStringLiteral("Journal"), .gross = moved,
                                     .transtype = QStringLiteral("JD"), .paymenttype = QStringLiteral("-")});
            }
        }
    }
    summary.transactions = writer.count;
    // When no rent weeks are asked for, the whole register is skipped, tasks included.
    if (size.rentPerLease > 0)
        fillRegister(db, size, properties, random, summary);

    Query(db.connection(), QString::fromLatin1(UpdateTrustAccount)).exec();
    // Makes the first generated month the open period.
    Fixture::setOpenPeriod(db, size.firstMonth, size.firstMonth.addMonths(1).addDays(-1));
    // Commits only once every row, the trust details and the open period are in place.
    transaction.Commit();
    return summary;
}

} // namespace AgencyGenerator

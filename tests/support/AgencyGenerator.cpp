#include "AgencyGenerator.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "platform/money/Money.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QUuid>

namespace {

constexpr const char* InsertOwner = R"(
INSERT INTO owner (ownerID, firstname, lastname, street, suburb, state, postcode, commission, managementfees,
                   userdefinedfees, userdefined_type, postoremail, gsttype, visible)
VALUES (?, ?, ?, ?, 'Brisbane', 'QLD', '4000', 80000, 0, 0, '%', 'P', 'O', 1)
)";

constexpr const char* InsertProperty = R"(
INSERT INTO property (propertyID, ownerID, street, suburb, city, state, postcode, rentroll)
VALUES (?, ?, ?, ?, 'Brisbane', 'QLD', '4000', 1)
)";

constexpr const char* InsertLease = R"(
INSERT INTO lease (leaseID, propertyID, ownerID, status, leasefrom, leaseto, payperiod, payamount,
                   property_street, property_suburb, owner_firstname, owner_lastname,
                   tenantname1, tenantname2, tenantname3, tenantABA, tenantBSB)
VALUES (?, ?, ?, ?, ?, ?, 'W', ?, ?, ?, ?, ?, ?, ?, ?, ?, '   -   ')
)";

constexpr const char* InsertRent = R"(
INSERT INTO rent (leaseID, rentdue, datefrom, dateto, status, ref, aba)
VALUES (?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* InsertTrans = R"(
INSERT INTO trans ("date", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax, comm_userdefined,
                   usertax, category, transtype, paymenttype, leaseID, propertyID, ownerID)
VALUES (?, ?, 'Rent', ?, 0, ?, ?, ?, 0, 0, 0, 0, '-', 'R', 'Cash', ?, ?, ?)
)";

constexpr const char* InsertReceipt = R"(
INSERT INTO receipt (ref, "date", lessors, tenants, property, details1, amount1, paymenttype1, receipttype)
VALUES (?, ?, ?, ?, ?, 'Rent', ?, 'Cash', 'Rent')
)";

constexpr const char* InsertTask = R"(
INSERT INTO task (tasktype, title, description, date_created, date_due, date_completed, status, alarmset, alarmtime)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* InsertTaskLink = R"(
INSERT INTO tasklink (tasklinkID, taskID, ID, propertyID, name, amount, paid)
VALUES (?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* UpdateNextReceipt = R"(
UPDATE options
SET nextreceipt = ?, firsttime = 0, start_of_month = ?, end_of_month = ?
)";

const char* const FirstNames[] = {"Ann", "Bo", "Cy", "Dee", "Eli", "Fay", "Gus", "Hal", "Ivy", "Jo", "Kim", "Lou"};
const char* const LastNames[] = {"Nguyen", "Smith", "Brown", "Lee", "Wilson", "Taylor", "Martin", "White", "Clark"};
const char* const Streets[] = {"River Road", "Harbour Street", "Hill Avenue", "Park Lane", "Station Road"};
const char* const Suburbs[] = {"New Farm", "Ascot", "Paddington", "Kangaroo Point", "Bulimba", "Toowong"};
const char* const Chores[] = {"Fix roof", "Inspect smoke alarms", "Clean gutters", "Entry notice", "Repaint fence",
                              "Service air conditioner", "Replace tap washer", "Call tenant", "Renew insurance"};
const char* const Statuses[] = {"Not started", "In progress", "Completed", "Completed", "Cancelled"};

// A statement prepared once and run for each row: the generator writes a million rows.
class Repeated {
public:
    Repeated(Database& db, const char* sql) : m_query(db.connection()), m_sql(QString::fromLatin1(sql))
    {
        if (!m_query.prepare(m_sql))
            throw DbError(Query::describeError(m_query.lastError(), m_sql));
    }
    void run(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw DbError(Query::describeError(m_query.lastError(), m_sql));
    }
    qint64 lastKey() const { return m_query.lastInsertId().toLongLong(); }

private:
    QSqlQuery m_query;
    QString m_sql;
};

QVariant noText() { return QVariant(QMetaType(QMetaType::QString)); }

template <typename T, size_t N>
QString pick(QRandomGenerator& random, const T (&list)[N])
{
    return QString::fromLatin1(list[random.bounded(int(N))]);
}

} // namespace

namespace AgencyGenerator {

QString propertyCode(int n)
{
    return QStringLiteral("P%1").arg(n, 5, 10, QLatin1Char('0'));
}

Summary generate(Database& db, const Size& size)
{
    QRandomGenerator random(size.seed);
    Summary summary;
    TransactionGuard transaction(db);
    Repeated owner(db, InsertOwner), property(db, InsertProperty), lease(db, InsertLease), rent(db, InsertRent),
        trans(db, InsertTrans), receipt(db, InsertReceipt), task(db, InsertTask), link(db, InsertTaskLink);

    QList<QString> ownerNames;
    for (int o = 1; o <= size.owners; ++o) {
        const QString first = pick(random, FirstNames), last = pick(random, LastNames);
        owner.run({o, first, last, QStringLiteral("%1 %2").arg(o).arg(pick(random, Streets))});
        ownerNames << first + QLatin1Char(' ') + last;
    }
    summary.owners = size.owners;

    const QDate today = size.today;
    const QDate receiptsFrom = today.addDays(-7 * size.receiptWeeks);
    int ref = 1;
    qint64 leaseID = 0;
    QList<qint64> activeLeases;
    for (int p = 1; p <= size.properties; ++p) {
        const int ownerID = 1 + (p - 1) % size.owners;
        const QString code = propertyCode(p);
        const QString street = QStringLiteral("%1 %2").arg(p).arg(pick(random, Streets));
        const QString suburb = pick(random, Suburbs);
        property.run({code, ownerID, street, suburb});
        const QStringList ownerName = ownerNames[ownerID - 1].split(QLatin1Char(' '));
        const Money weekly = Money::fromDollars(300 + random.bounded(400));

        // The finished lease ended just before the current one began; every tenth property has
        // its next lease still to come, the others a running one some weeks in.
        const bool future = p % 10 == 0;
        const QDate currentStart = future ? today.addDays(7 * (1 + random.bounded(8)))
                                          : today.addDays(-7 * random.bounded(size.rentPerLease));
        const QDate finishedStart = currentStart.addDays(-7 * size.rentPerLease);
        for (const auto& [start, status] : {std::pair{finishedStart, 2}, std::pair{currentStart, future ? 0 : 1}}) {
            ++leaseID;
            const QString tenant1 = pick(random, FirstNames) + QLatin1Char(' ') + pick(random, LastNames);
            const QString tenant2 = random.bounded(3) == 0 ? pick(random, FirstNames) + QStringLiteral(" Jones") : QString();
            const bool directDebit = random.bounded(5) == 0;
            const QDate end = start.addDays(7 * size.rentPerLease - 1);
            lease.run({leaseID, code, ownerID, status, Query::dateValue(start), Query::dateValue(end), weekly.toDb(), street,
                       suburb, ownerName.value(0), ownerName.value(1), tenant1, Query::textValue(tenant2), noText(),
                       directDebit ? 1 : 0});
            if (status == 1)
                activeLeases << leaseID;
            // A few tenants of running leases owe the last weeks.
            const int arrears = status == 1 && leaseID % 7 == 0 ? 1 + int(leaseID % 3) : 0;
            const QDate paidUntil = today.addDays(-7 * arrears);
            for (int w = 0; w < size.rentPerLease; ++w) {
                const QDate from = start.addDays(7 * w);
                const bool paid = from <= paidUntil && status != 0;
                const bool receipted = paid && from > receiptsFrom;
                const QString rentRef = receipted ? QString::number(ref) : QString();
                rent.run({leaseID, weekly.toDb(), Query::dateValue(from), Query::dateValue(from.addDays(6)), paid ? 1 : 0,
                          Query::textValue(rentRef), noText()});
                ++summary.rentRows;
                if (!receipted)
                    continue;
                const Money comm = weekly.times(Money::fromDollars(8)).dividedBy(Money::fromDollars(100));
                const Money commTax = comm.dividedBy(Money::fromDollars(10));
                trans.run({Query::dateValue(from), QString::number(ref), weekly.toDb(), weekly.toDb(), comm.toDb(),
                           commTax.toDb(), leaseID, code, ownerID});
                receipt.run({QString::number(ref), Query::dateValue(from), ownerNames[ownerID - 1], tenant1,
                             street + QStringLiteral(", ") + suburb, weekly.toDb()});
                ++ref;
                ++summary.receipts;
            }
            ++summary.leases;
        }
    }
    summary.properties = size.properties;

    for (int t = 1; t <= size.tasks; ++t) {
        const int kind = random.bounded(3);
        const QString type = kind == 0 ? QStringLiteral("G") : kind == 1 ? QStringLiteral("P") : QStringLiteral("T");
        const QString status = pick(random, Statuses);
        const QDateTime created(today.addDays(-random.bounded(730)), QTime(8 + random.bounded(9), 0));
        const QDateTime due = created.addDays(1 + random.bounded(120));
        const bool alarm = random.bounded(20) == 0;
        task.run({type, QStringLiteral("%1 %2").arg(pick(random, Chores)).arg(t),
                  QStringLiteral("Task %1 for the %2 office").arg(t).arg(pick(random, Suburbs)),
                  Query::dateTimeValue(created), Query::dateTimeValue(due),
                  status == QLatin1String("Completed") ? Query::dateTimeValue(due) : noText(), status, alarm ? 1 : 0,
                  Query::dateTimeValue(due.addDays(-1))});
        if (type == QLatin1String("G") || activeLeases.isEmpty())
            continue;
        const qint64 taskID = task.lastKey();
        for (int l = 0, links = 1 + random.bounded(3); l < links; ++l) {
            const int p = 1 + random.bounded(size.properties);
            const qint64 id = type == QLatin1String("P") ? 1 + (p - 1) % size.owners
                                                          : activeLeases.value(random.bounded(int(activeLeases.size())));
            link.run({QUuid::createUuidV5(QUuid(), QStringLiteral("%1-%2").arg(taskID).arg(l)).toString().toUpper(), taskID,
                      id, propertyCode(p), QStringLiteral("Linked %1").arg(l),
                      Money::fromDollars(random.bounded(500)).toDb(), status == QLatin1String("Completed") ? 1 : 0});
        }
    }
    summary.tasks = size.tasks;

    const QDate monthStart(today.year(), today.month(), 1);
    Query(db.connection(), QString::fromLatin1(UpdateNextReceipt))
        .bind(ref).bind(monthStart).bind(monthStart.addMonths(1).addDays(-1)).exec();
    transaction.Commit();
    return summary;
}

} // namespace AgencyGenerator

/*
 * Fills the database inside one transaction with data that can be reproduced: a fixed seed drives
 * every random choice. For each owner it inserts the owner, one property coded P plus five digits,
 * a stored balance for the locked month, and then transPerOwner trust rows. Each statement is
 * prepared once through Repeated and run again with positional values, whose order must match its
 * placeholders.
 */
#include "AgencyGenerator.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QRandomGenerator>
#include <QSqlQuery>

namespace {

constexpr const char* InsertOwner = R"(
INSERT INTO owner (firstname, lastname, commission, managementfees, userdefinedfees, userdefined_type, visible)
VALUES (?, ?, ?, ?, ?, '%', 1)
)";

constexpr const char* InsertProperty = R"(
INSERT INTO property (propertyID, ownerID, street, rentroll)
VALUES (?, ?, ?, 1)
)";

constexpr const char* InsertStoredBalance = R"(
INSERT INTO eomownerbalance (eomID, ownerID, balance)
VALUES (1, ?, ?)
)";

constexpr const char* InsertLockedMonth = R"(
INSERT INTO eomlog (eomID, "start", "end", balance)
VALUES (1, ?, ?, 0)
)";

constexpr const char* InsertTrans = R"(
INSERT INTO trans ("date", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax,
                   category, transtype, paymenttype, propertyID, ownerID, eomID, voidID)
VALUES (?, ?, 'Generated', ?, 0, ?, ?, ?, ?, ?, '-', ?, ?, ?, ?, ?, ?)
)";

// "R" fills six of the nineteen slots, so nearly a third of the rows are rent.
const char* const Types[] = {"R", "R", "R", "R", "R", "R", "A", "B", "BP", "D", "PD", "O", "E", "E", "P",
                             "OP", "RR", "JC", "JD"};

// Only these types get fee values; on every other type the four fee columns are NULL.
bool carriesFees(const QString& type)
{
    return type == QLatin1String("R") || type == QLatin1String("D") || type == QLatin1String("PD")
        || type == QLatin1String("O") || type == QLatin1String("RR");
}

// A prepared statement run once per row: the bench inserts hundreds of thousands.
class Repeated {
public:
    Repeated(Database& db, const char* sql) : m_query(db.connection())
    {
        if (!m_query.prepare(QString::fromLatin1(sql)))
            throw DbError(Query::describeError(m_query.lastError(), QString::fromLatin1(sql)));
    }
    void run(const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values[i]);
        if (!m_query.exec())
            throw DbError(Query::describeError(m_query.lastError(), m_query.lastQuery()));
    }

private:
    QSqlQuery m_query;
};

QVariant null() { return QVariant(QMetaType(QMetaType::LongLong)); }

} // namespace

void AgencyGenerator::fill(Database& db) const
{
    QRandomGenerator random(20240701u);
    // With openStart 2024-07-01, the locked month runs from 2024-06-01 to 2024-06-30.
    const QDate lockedStart = openStart.addMonths(-1);
    const QDate lockedEnd = openStart.addDays(-1);
    const Money percent = Money::fromDollars(1);

    TransactionGuard transaction(db);
    Repeated owner(db, InsertOwner), property(db, InsertProperty), stored(db, InsertStoredBalance),
        trans(db, InsertTrans);
    // eomID 1 here is the same month that the stored balances and the locked trust rows point to.
    Repeated(db, InsertLockedMonth).run({Query::dateValue(lockedStart), Query::dateValue(lockedEnd)});

    int ref = 1;
    for (int o = 1; o <= owners; ++o) {
        // Commission runs from 5% to 9% by owner number: owner 7 gets 5 + 7 % 5 = 7, stored as
        // 7.00.
        const Money commission = percent.times(qint64(5 + o % 5));
        owner.run({QStringLiteral("Owner"), QStringLiteral("Number %1").arg(o), commission.toDb(),
                   percent.times(qint64(o % 3)).toDb(), Money().toDb()});
        // Owner 42 gets the code P00042, which is also this owner's property ID on every trust
        // row.
        const QString code = QStringLiteral("P%1").arg(o, 5, 10, QLatin1Char('0'));
        property.run({code, o, QStringLiteral("%1 Generated Street").arg(o)});
        stored.run({o, Money::fromCents(random.bounded(1000000)).toDb()});

        for (int i = 0; i < transPerOwner; ++i) {
            const QString type = QString::fromLatin1(Types[random.bounded(int(std::size(Types)))]);
            const bool locked = random.bounded(2) == 0;
            // About half the rows fall in the locked month and half in openStart to openEnd
            // inclusive. bounded excludes its upper bound, hence the + 1.
            const QDate date = locked ? lockedStart.addDays(random.bounded(lockedStart.daysInMonth()))
                                      : openStart.addDays(random.bounded(openStart.daysTo(openEnd) + 1));
            const Money gross = Money::fromCents(1000 + random.bounded(200000));
            // Gross runs from 10.00 to 2,009.99; a gross of 1,500.00 at 7 gives 15.00 × 7 =
            // 105.00.
            const Money comm = gross.dividedBy(Money::fromDollars(100)).times(commission);
            const Money management = gross.dividedBy(Money::fromDollars(100)).times(percent);
            const bool fees = carriesFees(type);
            const bool voided = random.bounded(50) == 0;
            // Net and gross are both gross because tax is 0. Only rent rows get "Cash". Locked
            // rows carry eomID 1. About one row in fifty is voided and carries a timestamp in
            // voidID; every other row gets a null string there.
            trans.run({Query::dateValue(date), QString::number(ref++), gross.toDb(), gross.toDb(),
                       fees ? comm.toDb() : null(), fees ? Money().toDb() : null(),
                       fees ? management.toDb() : null(), fees ? Money().toDb() : null(), type,
                       type == QLatin1String("R") ? QStringLiteral("Cash") : QStringLiteral("-"), code, o,
                       locked ? QVariant(1) : null(),
                       voided ? Query::dateTimeValue(QDateTime(date, QTime(12, 0))) : QVariant(QMetaType(QMetaType::QString))});
        }
    }
    // Commit is reached only if every insert succeeded; a thrown DbError skips it.
    transaction.Commit();
}

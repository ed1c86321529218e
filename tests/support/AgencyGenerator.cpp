#include "AgencyGenerator.h"

#include "Fixture.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

namespace {

constexpr const char* InsertTrans = R"(
INSERT INTO trans ("date", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax,
                   category, transtype, paymenttype, leaseID, propertyID, ownerID, voidID)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)
)";

constexpr const char* UpdateTrustAccount = R"(
UPDATE options
SET trust_company = 'Generated Realty Trust', trust_bank = 'WBC', trust_usernumber = '123456',
    trust_BSB = '034-002', trust_accountno = '12345678', trust_usertrace = 'GENERATED REALTY'
)";

// A fixed linear congruential generator: the same seed gives the same agency everywhere.
class Random {
public:
    explicit Random(quint32 seed) : m_state(seed) {}
    int below(int n)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return int((m_state >> 8) % quint32(n));
    }
    bool oneIn(int n) { return below(n) == 0; }

private:
    quint32 m_state;
};

const Money GstFactor = Money::fromCount(11000);   // 1.1000 at 10 %

Money gstIn(Money gross)
{
    return gross - gross.dividedBy(GstFactor);
}

struct Property {
    QString code;
    qint64 ownerID;
    qint64 leaseID;
    Money weeklyRent;
    Money commissionRate;   // percent
};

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
        ++count;
    }

    int count = 0;

private:
    Query m_insert;
    qint64 m_receipt = 1000;
};

} // namespace

namespace AgencyGenerator {

Summary generate(Database& db, const Size& size)
{
    Random random(size.seed);
    TransactionGuard transaction(db);
    Summary summary;
    QList<Property> properties;

    for (int o = 0; o < size.owners; ++o) {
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
            const QString code = QStringLiteral("P%1").arg(properties.size() + 1, 5, 10, QLatin1Char('0'));
            Fixture::insertProperty(db, {.propertyID = code, .ownerID = owner});
            const Money rent = Money::fromDollars(300 + 10 * random.below(50));
            const qint64 lease = Fixture::insertLease(db, {.propertyID = code, .leasefrom = size.firstMonth,
                                                           .leaseto = size.firstMonth.addMonths(size.months).addDays(-1),
                                                           .payamount = rent});
            properties << Property{code, owner, lease, rent, Money::fromCount(random.oneIn(2) ? 75000 : 60000)};
        }
    }
    summary.properties = summary.leases = int(properties.size());

    Writer writer(db);
    const QString categories = QStringLiteral("ABCDEF");
    for (int m = 0; m < size.months; ++m) {
        const QDate first = size.firstMonth.addMonths(m);
        const QDate last = first.addMonths(1).addDays(-1);
        for (qsizetype n = 0; n < properties.size(); ++n) {
            const Property& p = properties[n];
            const Money comm = p.weeklyRent.dividedBy(Money::fromDollars(100)).times(p.commissionRate);
            const Money management = p.weeklyRent.dividedBy(Money::fromDollars(100)).times(Money::fromDollars(2));
            for (QDate day = first.addDays(random.below(7)); day <= last; day = day.addDays(7))
                writer.write(p, {.date = day, .detail = QStringLiteral("Rent"), .gross = p.weeklyRent, .comm = comm,
                                 .management = management, .transtype = QStringLiteral("R"),
                                 .voided = random.oneIn(40)});

            const QDate mid = first.addDays(random.below(first.daysInMonth()));
            const QString category = categories.mid(random.below(6), 1);
            const Money expense = Money::fromCents(5000 + random.below(35000));
            writer.write(p, {.date = mid, .detail = QStringLiteral("Repairs"), .gross = expense,
                             .tax = category < QStringLiteral("D") ? gstIn(expense) : Money(), .category = category,
                             .transtype = QStringLiteral("E"), .paymenttype = QStringLiteral("-")});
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

    Query(db.connection(), QString::fromLatin1(UpdateTrustAccount)).exec();
    Fixture::setOpenPeriod(db, size.firstMonth, size.firstMonth.addMonths(1).addDays(-1));
    transaction.Commit();
    return summary;
}

} // namespace AgencyGenerator

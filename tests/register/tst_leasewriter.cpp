/*
 * Exercises LeaseWriter::create, which stores a new lease and its rent schedule in one
 * transaction, against a fresh test database made in init and dropped in cleanup. A successful
 * call copies property and owner details into the lease row. It stores dates as ISO text and money
 * as whole ten-thousandths of a dollar, and adds one unpaid rent row per schedule item. Any
 * failure, from the database or from a schedule that does not cover the lease exactly, throws
 * DbError and leaves both tables untouched with no transaction open. An optional callback runs
 * before commit with the new lease ID, and throwing from it rolls everything back.
 */
#include "tests/support/Fixture.h"
#include "tests/support/TestDatabase.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "register/LeaseWriter.h"
#include "register/RentSchedule.h"

#include <QTest>

namespace {

// A weekly lease of three weeks at $400 for PROP1, as the wizard hands it over.
LeaseRecord newLease()
{
    LeaseRecord lease;
    lease.propertyID = QStringLiteral("PROP1");
    lease.status = LeaseStatus::Active;
    lease.leasefrom = QDate(2024, 7, 1);
    // 21 July is the last day of the third week, so the schedule below covers the lease with
    // nothing left over.
    lease.leaseto = QDate(2024, 7, 21);
    lease.payperiod = QStringLiteral("W");
    lease.payamount = Money::fromDollars(400);
    lease.tenants[0] = {QStringLiteral("Tess Tenant"), QDate(1990, 5, 17), QStringLiteral("0400 111 222")};
    lease.tenant_email = QStringLiteral("tess@example.com");
    lease.rentpaidon = QStringLiteral("Monday");
    return lease;
}

QList<RentRow> threeWeeks()
{
    // Seven-day periods from 1 to 21 July give three rows, 1–7, 8–14 and 15–21, each $400.
    return RentSchedule::fixedPeriods(QDate(2024, 7, 1), QDate(2024, 7, 21), 7, Money::fromDollars(400));
}

qint64 count(TestDatabase& t, const char* table)
{
    // The table name is pasted straight into the SQL, so callers pass only fixed names.
    return t.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong();
}

} // namespace

class tst_LeaseWriter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void writesLeaseWithCopiesAndSchedule();
    void leavesUnenteredColumnsEmpty();
    void failureWritesNothing_data();
    void failureWritesNothing();
    void beforeCommitSeesTheNewLease();

private:
    std::unique_ptr<TestDatabase> t;
    // Set by init to the fixture owner whose property the leases use, so tests can check that the
    // lease copied it.
    qint64 ownerID = 0;
};

void tst_LeaseWriter::init()
{
    // A new database for each test, so rows written by one test never reach the next.
    t = std::make_unique<TestDatabase>();
    ownerID = Fixture::insertOwner(t->db, {.firstname = "Olive", .lastname = "Owner", .phone = "07 3000 0000"});
    Fixture::insertProperty(t->db, {.ownerID = ownerID, .phone = "07 3111 1111", .petsallowed = true, .pay_water = true});
}

void tst_LeaseWriter::cleanup()
{
    t.reset();
}

void tst_LeaseWriter::writesLeaseWithCopiesAndSchedule()
{
    const qint64 leaseID = LeaseWriter::create(t->db, newLease(), threeWeeks());

    QCOMPARE(count(*t, "lease"), 1);
    const auto stored = LeaseRecord::load(t->connection(), leaseID);
    QVERIFY(stored);
    QCOMPARE(stored->propertyID, QStringLiteral("PROP1"));
    // The lease passed in carries no owner ID; the writer finds it through the property.
    QCOMPARE(stored->ownerID, ownerID);
    QCOMPARE(stored->status, LeaseStatus::Active);
    QCOMPARE(stored->payperiod, QStringLiteral("W"));
    QCOMPARE(stored->payamount, Money::fromDollars(400));
    // This street comes from the property fixture's defaults, not from the lease passed in.
    QCOMPARE(stored->property_street, QStringLiteral("10 River Road"));
    QCOMPARE(stored->property_phone, QStringLiteral("07 3111 1111"));
    QVERIFY(stored->petsallowed);
    QVERIFY(stored->pay_water);
    QVERIFY(!stored->pay_gas);
    QCOMPARE(stored->owner_firstname, QStringLiteral("Olive"));
    QCOMPARE(stored->owner_phone, QStringLiteral("07 3000 0000"));
    QCOMPARE(stored->tenants[0], (LeaseRecord::Tenant{"Tess Tenant", QDate(1990, 5, 17), "0400 111 222"}));
    QCOMPARE(stored->rentpaidon, QStringLiteral("Monday"));

    // Typed values in their stored forms, never display texts.
    Query lease(t->connection(), QStringLiteral("SELECT leasefrom, leaseto, dob1, payamount FROM lease"));
    QVERIFY(lease.execFirst());
    QCOMPARE(lease.value(0).toString(), QStringLiteral("2024-07-01"));
    QCOMPARE(lease.value(1).toString(), QStringLiteral("2024-07-21"));
    QCOMPARE(lease.value(2).toString(), QStringLiteral("1990-05-17"));
    // $400 is stored as 4000000, in ten-thousandths of a dollar.
    QCOMPARE(lease.value(3).toLongLong(), 4000000);

    Query rent(t->connection(), QStringLiteral("SELECT leaseID, datefrom, dateto, rentdue, status, ref, aba FROM rent ORDER BY datefrom"));
    rent.exec();
    QStringList rows;
    while (rent.next()) {
        QCOMPARE(rent.integer(0), leaseID);
        // New rent rows have no reference or aba value, and each has status 0, as the rows
        // compared below show.
        QVERIFY(rent.isNull(5) && rent.isNull(6));
        rows << QStringLiteral("%1 %2 %3 %4").arg(rent.text(1), rent.text(2), rent.text(3), rent.text(4));
    }
    QCOMPARE(rows, (QStringList{"2024-07-01 2024-07-07 4000000 0", "2024-07-08 2024-07-14 4000000 0",
                                "2024-07-15 2024-07-21 4000000 0"}));

    // A later change to the property does not reach the lease.
    t->exec(QStringLiteral("UPDATE property SET street = '2 Other Street'"));
    // The copied street stays as it was when the lease was written.
    QCOMPARE(LeaseRecord::load(t->connection(), leaseID)->property_street, QStringLiteral("10 River Road"));
}

void tst_LeaseWriter::leavesUnenteredColumnsEmpty()
{
    LeaseWriter::create(t->db, newLease(), threeWeeks());
    Query q(t->connection(), QStringLiteral(
        "SELECT tenantname2, tenantname3, dob2, dob3, contact2, contact3, notice_address, petdetails, bondno, bondpaid, "
        "ATSdetails, ATSamount, tenantBSB, tenantaccountnum FROM lease"));
    QVERIFY(q.execFirst());
    // The first twelve columns, tenantname2 through ATSamount, must be NULL; tenantBSB is the
    // exception, checked next.
    for (int column = 0; column < 12; ++column)
        QVERIFY2(q.isNull(column), qPrintable(QString::number(column)));
    // tenantBSB holds the blank mask even though no BSB was entered.
    QCOMPARE(q.text(12), QStringLiteral("   -   "));
    QVERIFY(q.isNull(13));
}

void tst_LeaseWriter::failureWritesNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QList<RentRow>>("schedule");
    QTest::addColumn<QString>("property");

    const QList<RentRow> weeks = threeWeeks();
    QList<RentRow> gap = weeks;
    // Starting the second week a day late leaves 8 July uncovered.
    gap[1].from = gap[1].from.addDays(1);
    QList<RentRow> short_ = weeks;
    // Without the third week the schedule ends on 14 July, a week before the lease does.
    short_.removeLast();
    QList<RentRow> underACent = weeks;
    // With $400 stored as 4000000, a count of 99 is less than one cent.
    underACent[2].rentDue = Money::fromCount(99);

    // The trigger aborts the third rent insert, after the lease and two rent rows are already
    // written, so the zero counts afterwards prove the rollback.
    const QString failThirdRent = QStringLiteral(
        "CREATE TRIGGER fail_rent BEFORE INSERT ON rent WHEN (SELECT COUNT(*) FROM rent) = 2 "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    QTest::newRow("third rent row fails") << failThirdRent << weeks << "PROP1";
    // No property named GONE exists in the fixture.
    QTest::newRow("property gone") << QString() << weeks << "GONE";
    QTest::newRow("gap in the schedule") << QString() << gap << "PROP1";
    QTest::newRow("schedule stops short") << QString() << short_ << "PROP1";
    QTest::newRow("item under a cent") << QString() << underACent << "PROP1";
    // An empty schedule is refused as well.
    QTest::newRow("no schedule") << QString() << QList<RentRow>() << "PROP1";
}

void tst_LeaseWriter::failureWritesNothing()
{
    QFETCH(QString, trigger);
    QFETCH(QList<RentRow>, schedule);
    QFETCH(QString, property);

    if (!trigger.isEmpty())
        t->exec(trigger);
    LeaseRecord lease = newLease();
    lease.propertyID = property;
    QVERIFY_THROWS_EXCEPTION(DbError, LeaseWriter::create(t->db, lease, schedule));
    QCOMPARE(count(*t, "lease"), 0);
    QCOMPARE(count(*t, "rent"), 0);
    // The writer must not leave the transaction open after failing.
    QVERIFY(!t->db.InTransaction());
}

void tst_LeaseWriter::beforeCommitSeesTheNewLease()
{
    qint64 seen = 0;
    // The callback runs inside the transaction, so it already sees the lease row and all three
    // rent rows before commit.
    const qint64 leaseID = LeaseWriter::create(t->db, newLease(), threeWeeks(), [&](qint64 id) {
        seen = t->scalar(QStringLiteral("SELECT COUNT(*) FROM rent WHERE leaseID = %1").arg(id)).toLongLong();
        QCOMPARE(id, t->scalar(QStringLiteral("SELECT leaseID FROM lease")).toLongLong());
    });
    QCOMPARE(seen, 3);
    QVERIFY(leaseID > 0);

    // Raising there undoes everything.
    QVERIFY_THROWS_EXCEPTION(DbError, LeaseWriter::create(t->db, newLease(), threeWeeks(), [](qint64) {
        throw DbError(QStringLiteral("printer jammed"));
    }));
    // The second lease and its rows were rolled back; only the first call's rows remain.
    QCOMPARE(count(*t, "lease"), 1);
    QCOMPARE(count(*t, "rent"), 3);
}

QTEST_APPLESS_MAIN(tst_LeaseWriter)
#include "tst_leasewriter.moc"

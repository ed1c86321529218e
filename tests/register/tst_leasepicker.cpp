/*
 * Checks the query helpers behind the lease and property pickers against a test database, with no
 * widgets involved. initTestCase seeds two owners and four properties once, and every slot reads
 * that shared data. QTest runs slots in declaration order, so that order matters: addresses
 * expects HILL1 still owned by Bob, and leasesOfAProperty, which runs later, adds leases and hands
 * HILL1 to Olive. The data-driven slots take their rows from the matching _data functions.
 */
#include "tests/support/Fixture.h"
#include "tests/support/TestDatabase.h"

#include "register/LeasePicker.h"
#include "register/RentRollProperty.h"

#include <QTest>

class tst_LeasePicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void rentRoll_data();
    void rentRoll();
    void addresses_data();
    void addresses();
    void leasesOfAProperty();
    void acceptCheck_data();
    void acceptCheck();

private:
    TestDatabase t;
    // Owner ids returned by insertOwner, used for the property rows and for the ownerID
    // comparisons.
    qint64 olive = 0, bob = 0;
};

void tst_LeasePicker::initTestCase()
{
    olive = Fixture::insertOwner(t.db, {.firstname = "Olive", .lastname = "Owner"});
    bob = Fixture::insertOwner(t.db, {.firstname = "Bob", .lastname = "Buyer"});
    // RIV2 keeps the fixture's full address. HILL1 blanks suburb and city, and riv1 blanks street
    // and city, so each address case has its own property. RIV9 is off the rent roll and must
    // never be listed.
    Fixture::insertProperty(t.db, {.propertyID = "RIV2", .ownerID = olive});
    Fixture::insertProperty(t.db, {.propertyID = "HILL1", .ownerID = bob, .suburb = "", .city = ""});
    Fixture::insertProperty(t.db, {.propertyID = "riv1", .ownerID = olive, .street = "", .city = ""});
    Fixture::insertProperty(t.db, {.propertyID = "RIV9", .ownerID = olive, .rentroll = false});
}

void tst_LeasePicker::rentRoll_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("codes");

    // The expected order follows a case-sensitive sort of the codes, not insertion order, so
    // upper-case HILL1 and RIV2 come before riv1.
    QTest::newRow("every property on the rent roll") << "" << QStringList{"HILL1", "RIV2", "riv1"};
    // A search made only of spaces behaves like an empty one and lists the whole rent roll.
    QTest::newRow("blanks are no search") << "  " << QStringList{"HILL1", "RIV2", "riv1"};
    // "iV" matches anywhere in the code regardless of case: RIV2 and riv1 match, HILL1 does not.
    QTest::newRow("anywhere in the code, whatever the case") << "iV" << QStringList{"RIV2", "riv1"};
    QTest::newRow("no match") << "zz" << QStringList();
}

void tst_LeasePicker::rentRoll()
{
    QFETCH(QString, search);
    QFETCH(QStringList, codes);
    QStringList found;
    for (const RentRollProperty& p : RentRollProperty::list(t.connection(), search))
        found << p.propertyID;
    QCOMPARE(found, codes);
}

void tst_LeasePicker::addresses_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("owner");

    QTest::newRow("street, suburb and city") << "RIV2" << "10 River Road, New Farm, Brisbane" << "Olive Owner";
    QTest::newRow("street alone") << "HILL1" << "10 River Road" << "Bob Buyer";
    // The empty street still leaves its separator, so the suburb alone reads ", New Farm". HILL1's
    // empty suburb and city drop theirs.
    QTest::newRow("suburb alone") << "riv1" << ", New Farm" << "Olive Owner";
}

void tst_LeasePicker::addresses()
{
    QFETCH(QString, code);
    QFETCH(QString, address);
    QFETCH(QString, owner);
    // The code doubles as the search text. Each code here matches exactly one rent-roll property,
    // since "riv1" and "RIV2" differ in their last character.
    const QList<RentRollProperty> found = RentRollProperty::list(t.connection(), code);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].address(), address);
    QCOMPARE(found[0].ownerName(), owner);
}

void tst_LeasePicker::leasesOfAProperty()
{
    const qint64 first = Fixture::insertLease(t.db, {.propertyID = "HILL1", .status = 2, .tenantname1 = "Ann"});
    // The property changes hands: the next lease records the new owner, the first keeps the old one.
    t.exec(QStringLiteral("UPDATE property SET ownerID = %1 WHERE propertyID = 'HILL1'").arg(olive));
    const qint64 second = Fixture::insertLease(t.db, {.propertyID = "HILL1", .tenantname1 = "Cy", .tenantname3 = "Di"});
    Fixture::insertLease(t.db, {.propertyID = "RIV2"});

    // Both HILL1 leases come back in the order they were written, the status-2 one included. The
    // RIV2 lease is left out.
    const QList<LeasePicker::LeaseItem> items = LeasePicker::leasesOf(t.connection(), QStringLiteral("HILL1"));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0].leaseID, first);
    QCOMPARE(items[0].tenants, QStringLiteral("Ann"));
    QCOMPARE(items[0].ownerID, bob);
    QCOMPARE(items[1].leaseID, second);
    // Empty tenant slots are skipped when the names are joined with ", ".
    QCOMPARE(items[1].tenants, QStringLiteral("Cy, Di"));
    QCOMPARE(items[1].ownerID, olive);
    // A property with no leases gives an empty list rather than an error.
    QVERIFY(LeasePicker::leasesOf(t.connection(), QStringLiteral("riv1")).isEmpty());
}

void tst_LeasePicker::acceptCheck_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("property");
    QTest::addColumn<bool>("lease");
    QTest::addColumn<QStringList>("lines");

    // Each reason begins with a newline and " - ", so the lines can follow a heading directly.
    const QString noProperty = QStringLiteral("\n - A property was not selected");
    const QString noLease = QStringLiteral("\n - A lease was not selected");
    QTest::newRow("lease chosen") << 0 << true << true << QStringList();
    QTest::newRow("lease missing") << 0 << true << false << QStringList{noLease};
    // With both missing, the property line comes before the lease line.
    QTest::newRow("nothing chosen") << 0 << false << false << QStringList{noProperty, noLease};
    // Mode 1 asks only for a property; mode 0 needs a lease as well.
    QTest::newRow("property mode needs no lease") << 1 << true << false << QStringList();
    QTest::newRow("property mode, nothing chosen") << 1 << false << false << QStringList{noProperty};
}

void tst_LeasePicker::acceptCheck()
{
    QFETCH(int, mode);
    QFETCH(bool, property);
    QFETCH(bool, lease);
    QFETCH(QStringList, lines);
    QCOMPARE(LeasePicker::check(LeasePicker::Mode(mode), property, lease), lines);
}

QTEST_APPLESS_MAIN(tst_LeasePicker)
#include "tst_leasepicker.moc"

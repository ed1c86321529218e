/*
 * Checks TDM's database lookups through a ConnectedDataModule that init creates before each test
 * function and cleanup destroys after it. Each test inserts rows with the Fixture helpers, calls a
 * dm lookup and compares the result. Some tests then change rows directly with exec and call the
 * lookup again, to show that it reads the current data. DaysInMonth and GetGUID are static and are
 * checked without any rows.
 */
#include "platform/db/Query.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

class tst_DataModuleLookups : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void propertyAddress_data();
    void propertyAddress();
    void ownerAddressAndName_data();
    void ownerAddressAndName();
    void propertyCodeExistsWhateverItsCase();
    void liveLeasesAndOwnerCounts();
    void taskLinksPaid();
    void daysInMonth_data();
    void daysInMonth();
    void expenseTitlesInCategoryOrder();
    void guidsAreBracedUpperCaseAndNew();

private:
    // Owns the connected data module for one test function; it is replaced in init and released in
    // cleanup.
    std::unique_ptr<ConnectedDataModule> m_data;
};

void tst_DataModuleLookups::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
}

void tst_DataModuleLookups::cleanup()
{
    m_data.reset();
}

void tst_DataModuleLookups::propertyAddress_data()
{
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("suburb");
    QTest::addColumn<QString>("postcode");
    QTest::addColumn<QString>("address");
    // Only street, suburb and postcode are given here, so "Brisbane", "QLD" and "Australia" come
    // from the row's other columns as the fixture fills them; the test nulls those columns below.
    QTest::newRow("every column") << "10 River Road" << "New Farm" << "4005"
                                  << "10 River Road, New Farm, Brisbane, QLD, 4005, Australia";
    // An empty street keeps its separator, so the address starts with ", " rather than dropping
    // the first part.
    QTest::newRow("blank street kept") << "" << "New Farm" << "4005" << ", New Farm, Brisbane, QLD, 4005, Australia";
    // A suburb of blanks only is dropped together with its comma, while the postcode's leading
    // space is kept, which gives two spaces after "QLD,".
    QTest::newRow("blank suburb left out") << "10 River Road" << "  " << " 4005" << "10 River Road, Brisbane, QLD,  4005, Australia";
}

void tst_DataModuleLookups::propertyAddress()
{
    QFETCH(QString, street);
    QFETCH(QString, suburb);
    QFETCH(QString, postcode);
    QFETCH(QString, address);
    const qint64 owner = Fixture::insertOwner(m_data->db());
    Fixture::insertProperty(m_data->db(), {.ownerID = owner, .street = street, .suburb = suburb, .postcode = postcode});
    QCOMPARE(m_data->dm.GetPropertyAddress(QStringLiteral("PROP1")), address);
    // An unknown property code gives an empty string, not an error.
    QCOMPARE(m_data->dm.GetPropertyAddress(QStringLiteral("NONE")), QString());

    // With suburb, city, state and country null, only street and postcode remain, joined by one ",
    // ". For the first row that gives "10 River Road, 4005", and for the blank-street row ",
    // 4005".
    m_data->exec(QStringLiteral("UPDATE property SET suburb = NULL, city = NULL, state = NULL, country = NULL"));
    QCOMPARE(m_data->dm.GetPropertyAddress(QStringLiteral("PROP1")), street + QStringLiteral(", ") + postcode);
}

void tst_DataModuleLookups::ownerAddressAndName_data()
{
    QTest::addColumn<QString>("firstname");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("name");
    // The details have one line per part, each ending in a newline: name, street, suburb, city,
    // then state and postcode together. The name adds the fixture's surname to the first name.
    QTest::newRow("every line") << "Olive" << "1 Harbour Street" << "QLD"
                                << "Olive Owner\n1 Harbour Street\nKangaroo Point\nBrisbane\nQLD 4169\n" << "Olive Owner";
    // A first name of blanks only drops the whole name, not just the first word: the details lose
    // the name line and GetOwnerName returns an empty string.
    QTest::newRow("no first name, no name line") << " " << "1 Harbour Street" << "QLD"
                                                 << "1 Harbour Street\nKangaroo Point\nBrisbane\nQLD 4169\n" << "";
    // Unlike the property address, an empty street line is dropped here. An empty state also
    // removes the postcode, because both share one line.
    QTest::newRow("no state, no postcode") << "Olive" << "" << "" << "Olive Owner\nKangaroo Point\nBrisbane\n" << "Olive Owner";
}

void tst_DataModuleLookups::ownerAddressAndName()
{
    QFETCH(QString, firstname);
    QFETCH(QString, street);
    QFETCH(QString, state);
    QFETCH(QString, details);
    QFETCH(QString, name);
    const qint64 owner = Fixture::insertOwner(m_data->db(), {.firstname = firstname, .street = street, .state = state});
    QCOMPARE(m_data->dm.GetOwnerAddressDetails(owner), details);
    QCOMPARE(m_data->dm.GetOwnerName(owner), name);
    // Only one owner is inserted, so owner + 1 matches no row and both lookups return an empty
    // string.
    QCOMPARE(m_data->dm.GetOwnerAddressDetails(owner + 1), QString());
    QCOMPARE(m_data->dm.GetOwnerName(owner + 1), QString());
}

void tst_DataModuleLookups::propertyCodeExistsWhateverItsCase()
{
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("AB12"), .ownerID = Fixture::insertOwner(m_data->db())});
    // The match ignores case but compares the whole code, so "AB1" does not match "AB12" as a
    // prefix.
    QCOMPARE(m_data->dm.PropertyExists(QStringLiteral("ab12")), 1);
    QCOMPARE(m_data->dm.PropertyExists(QStringLiteral("AB1")), 0);
    // The quotes are taken as part of the value, not as SQL, so no property matches.
    QCOMPARE(m_data->dm.PropertyExists(QStringLiteral("x' OR '1'='1")), 0);
}

void tst_DataModuleLookups::liveLeasesAndOwnerCounts()
{
    TDM& dm = m_data->dm;
    const qint64 owner = Fixture::insertOwner(m_data->db());
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("P1"), .ownerID = owner});
    // With rentroll false, P2 still counts toward the owner's properties but not toward
    // GetRentRollCount, giving 2 and 1 below.
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("P2"), .ownerID = owner, .rentroll = false});
    // Status 2 is taken as finished and status 0 as a future lease; the tests show only these two
    // values.
    Fixture::insertLease(m_data->db(), {.propertyID = QStringLiteral("P1"), .status = 2});
    QVERIFY2(!dm.HasLiveLeases(QStringLiteral("P1")), "a finished lease is not live");
    Fixture::insertLease(m_data->db(), {.propertyID = QStringLiteral("P1"), .status = 0});
    QVERIFY2(dm.HasLiveLeases(QStringLiteral("P1")), "a future lease is live");
    QVERIFY(!dm.HasLiveLeases(QStringLiteral("P2")));
    QCOMPARE(dm.GetOwnerPropertyCount(owner), 2);
    QCOMPARE(dm.GetRentRollCount(owner), 1);
    QCOMPARE(dm.GetOwnerPropertyCount(owner + 1), 0);
}

void tst_DataModuleLookups::taskLinksPaid()
{
    TDM& dm = m_data->dm;
    const qint64 task = Fixture::insertTask(m_data->db());
    // TasklinksPaid counts the task's links that are marked paid, so it starts at zero.
    QCOMPARE(dm.TasklinksPaid(task), 0);
    QVERIFY2(dm.TasklinksAllPaid(task), "a task without links has all its links paid");
    Fixture::insertTaskLink(m_data->db(), {.taskID = task, .paid = true});
    Fixture::insertTaskLink(m_data->db(), {.taskID = task, .paid = false});
    QCOMPARE(dm.TasklinksPaid(task), 1);
    QVERIFY(!dm.TasklinksAllPaid(task));
    // Marking every link paid takes the count from 1 to 2 and turns TasklinksAllPaid true.
    m_data->exec(QStringLiteral("UPDATE tasklink SET paid = 1"));
    QCOMPARE(dm.TasklinksPaid(task), 2);
    QVERIFY(dm.TasklinksAllPaid(task));
}

void tst_DataModuleLookups::daysInMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("days");
    QTest::newRow("leap February") << 2024 << 2 << 29;
    QTest::newRow("February") << 2023 << 2 << 28;
    // 2100 is divisible by 100 but not by 400, so its February has 28 days.
    QTest::newRow("century not leap") << 2100 << 2 << 28;
    QTest::newRow("December") << 2023 << 12 << 31;
    QTest::newRow("April") << 2024 << 4 << 30;
}

void tst_DataModuleLookups::daysInMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, days);
    QCOMPARE(TDM::DaysInMonth(year, month), days);
}

void tst_DataModuleLookups::expenseTitlesInCategoryOrder()
{
    TDM& dm = m_data->dm;
    // Rows in another physical order than their letters: the titles still follow the letters.
    m_data->exec(QStringLiteral("UPDATE expensecategory SET catID = catID + 100"));
    // Giving 'P' id 1 and, below, the new 'G' row id 0 gives them the lowest ids. An order by id
    // would therefore change which titles come first, yet the slots below stay in letter order.
    m_data->exec(QStringLiteral("UPDATE expensecategory SET catID = 1 WHERE category = 'P'"));
    m_data->exec(QStringLiteral("INSERT INTO expensecategory (catID, category, expensetitle) VALUES (0, 'G', 'Eighth')"));
    dm.GetExpenseTitle();
    QCOMPARE(dm.ExpenseTitles[0], QStringLiteral("Repairs & Maintenance"));
    QCOMPARE(dm.ExpenseTitles[5], QStringLiteral("Sundries"));
    QCOMPARE(dm.ExpenseTitles[6], QStringLiteral("Eighth"));

    m_data->exec(QStringLiteral("DELETE FROM expensecategory WHERE category IN ('E', 'F', 'G')"));
    // Reading again after the delete must not keep titles from the earlier call: slot 5 held
    // "Sundries" and now comes back empty.
    dm.GetExpenseTitle();
    QCOMPARE(dm.ExpenseTitles[4], QStringLiteral("Postage & Handling"));
    QVERIFY(dm.ExpenseTitles[5].isEmpty() && dm.ExpenseTitles[6].isEmpty());
}

void tst_DataModuleLookups::guidsAreBracedUpperCaseAndNew()
{
    // Braces around 8-4-4-4-12 groups of hex digits, upper case only.
    static const QRegularExpression format(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString guid = TDM::GetGUID();
        QVERIFY2(format.match(guid).hasMatch(), qPrintable(guid));
        seen.insert(guid);
    }
    // A hundred calls give a hundred distinct values, so each call makes a new GUID.
    QCOMPARE(seen.size(), 100);
}

QTEST_MAIN(tst_DataModuleLookups)
#include "tst_datamodulelookups.moc"

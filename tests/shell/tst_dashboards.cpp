/*
 * Checks the rent, task and lease dashboards through one DashboardModel, which takes a
 * DashboardSource and fills its rows by refill from a connection and a DashboardCriteria. The
 * criteria hold search text, a filter number, a range flag, from and to dates and the current
 * time. initTestCase builds one shared fixture measured against the fixed moment Now, so every
 * expected list of keys can be traced by hand from the inserted rows. Tests then read row keys,
 * cell roles, balloon text, sorting and paging. The two tests that write to the fixture wrap their
 * changes in a TransactionGuard, so later tests still see the original rows.
 */
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"
#include "shell/DashboardModel.h"
#include "shell/LeaseDashboard.h"
#include "shell/RentDashboard.h"
#include "shell/TaskDashboard.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QFont>
#include <QTest>

#include <memory>

namespace {

// Every filter that depends on today measures against this moment, 15 August 2024 at 10:00, not
// the clock. Over due, due today and not yet due rows therefore stay the same on every run.
const QDateTime Now(QDate(2024, 8, 15), QTime(10, 0));

// Maps a dashboard name from the data rows to its source; any name other than rent or task gives
// the lease dashboard.
std::unique_ptr<DashboardSource> sourceFor(const QString& dashboard)
{
    if (dashboard == QLatin1String("rent"))
        return std::make_unique<RentDashboard>();
    if (dashboard == QLatin1String("task"))
        return std::make_unique<TaskDashboard>();
    return std::make_unique<LeaseDashboard>();
}

// Collects the key of each row in display order, which is what the tests compare against their
// expected lists.
QList<qint64> keys(const DashboardModel& model)
{
    QList<qint64> list;
    for (int r = 0; r < model.rowCount(); ++r)
        list << model.keyAt(r);
    return list;
}

} // namespace

// Rent rows 1 to 9, tasks 1 to 7 and leases 1 to 4 are numbered in the order they are inserted.
// The fixture is made once; a test that changes it does so in a transaction it rolls back.
class tst_Dashboards : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void rowsChosen_data();
    void rowsChosen();
    void rentRowShowsPeriodTenantsAndBalloon();
    void taskRowsColouredByStatus_data();
    void taskRowsColouredByStatus();
    void leaseBalloonAndTenants();
    void sortsByColumnButNotByPictureOrButton();
    void readsPagesBeyondTheFirst();

private:
    // Owns the database shared by all tests; built in initTestCase and released in
    // cleanupTestCase.
    std::unique_ptr<TestDatabase> m_data;
};

void tst_Dashboards::initTestCase()
{
    m_data = std::make_unique<TestDatabase>();
    Database& db = m_data->db;
    // One owner holds all three properties, so every row shows the owner name Olive Owner.
    const qint64 owner = Fixture::insertOwner(db, {.firstname = "Olive", .lastname = "Owner"});
    for (const char* code : {"AB12", "Cab3", "ZZ9"})
        Fixture::insertProperty(db, {.propertyID = code, .ownerID = owner, .street = "1 Main St", .suburb = "Ascot"});
    // Lease 1 has a blank third tenant, which the tenant lists must drop. It is also the only
    // lease with tenantABA set, so only its rents can be ABA due.
    Fixture::insertLease(db, {.propertyID = "AB12", .status = 1, .leasefrom = QDate(2024, 7, 1), .tenantname1 = "Ann",
                              .tenantname2 = "Bob", .tenantname3 = "  ", .tenantABA = true});
    Fixture::insertLease(db, {.propertyID = "Cab3", .status = 1, .leasefrom = QDate(2024, 8, 1), .tenantname1 = "Cy"});
    // Lease 3 has status 2 and lease 4 status 0; the rent dashboard lists rents of active leases
    // only, so rent 9 on lease 3 never appears.
    Fixture::insertLease(db, {.propertyID = "ZZ9", .status = 2, .leasefrom = QDate(2023, 1, 1)});
    Fixture::insertLease(db, {.propertyID = "ZZ9", .status = 0, .leasefrom = QDate(2024, 10, 1)});

    // Rent 8 carries this ABA stamp, which keeps it out of the ABA due filter and adds an ABA
    // export line to its balloon.
    const QDateTime stamped(QDate(2024, 8, 9), QTime(16, 30));
    const struct { qint64 lease; QDate from; int status; QDateTime aba; } rents[] = {
        {1, QDate(2024, 8, 1), 1, {}},        // 1 paid
        {1, QDate(2024, 8, 8), 0, {}},        // 2 over due, ABA due
        {1, QDate(2024, 8, 15), 0, {}},       // 3 due today, ABA due
        {1, QDate(2024, 8, 22), 0, {}},       // 4 not yet due
        {2, QDate(2024, 8, 8), 0, {}},        // 5 over due, no direct debit
        {2, QDate(2024, 8, 15), 1, {}},       // 6 paid
        {2, QDate(2024, 9, 1), 0, {}},        // 7 not yet due
        {1, QDate(2024, 8, 10), 0, stamped},  // 8 over due, already in a bank file
        {3, QDate(2024, 8, 1), 0, {}},        // 9 of a finished lease: never shown
    };
    // Each rent period runs seven days, from its start to six days later, so rent 8 shows To
    // 16/08/2024.
    for (const auto& r : rents)
        Fixture::insertRent(db, {.leaseID = r.lease, .datefrom = r.from, .dateto = r.from.addDays(6), .status = r.status,
                                 .aba = r.aba});

    // Against Now, task 6 at 08:00 on the 15th is already over due, while task 1 at 14:00 the same
    // day is only due today.
    const auto at = [](int day, int hour) { return QDateTime(QDate(2024, 8, day), QTime(hour, 0)); };
    Fixture::insertTask(db, {.title = "Inspect smoke alarms", .date_due = at(15, 14)});                        // 1
    Fixture::insertTask(db, {.tasktype = "P", .title = "Fix ROOF", .date_due = at(10, 9), .status = "In progress"});  // 2
    Fixture::insertTask(db, {.tasktype = "T", .title = "Entry notice", .description = "Send form 9 to TENANTS",
                             .date_due = at(20, 9), .alarmset = true, .alarmtime = at(14, 9)});              // 3
    Fixture::insertTask(db, {.title = "Old task", .date_due = at(1, 9), .status = "Completed", .alarmset = true,
                             .alarmtime = at(1, 8)});                                                         // 4
    Fixture::insertTask(db, {.title = "Dropped", .date_due = at(1, 9), .status = "Cancelled", .alarmset = true,
                             .alarmtime = at(1, 8)});                                                         // 5
    Fixture::insertTask(db, {.title = "Morning call", .date_due = at(15, 8)});                                // 6
    Fixture::insertTask(db, {.title = "Later", .date_due = at(25, 9), .alarmset = true, .alarmtime = at(16, 9)});  // 7
}

void tst_Dashboards::cleanupTestCase()
{
    m_data.reset();
}

void tst_Dashboards::rowsChosen_data()
{
    QTest::addColumn<QString>("dashboard");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QDate>("from");   // a valid From ticks the date range
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QList<qint64>>("expected");
    using L = QList<qint64>;
    // An invalid date, so the criteria's range flag is off for rows that pass it as from.
    const QDate none;

    // Rent: active leases only, by period start, ties by key.
    QTest::newRow("rent all") << "rent" << 0 << "" << none << none << L{1, 2, 5, 8, 3, 6, 4, 7};
    // Only rents 3 and 6 start on Now's date, and rent 6 is paid.
    QTest::newRow("rent due today") << "rent" << 1 << "" << none << none << L{3};
    // Over due counts today's unpaid rent too: rents 2, 5 and 8 started before the 15th and rent 3
    // on it, each still unpaid.
    QTest::newRow("rent over due") << "rent" << 2 << "" << none << none << L{2, 5, 8, 3};
    QTest::newRow("rent paid") << "rent" << 3 << "" << none << none << L{1, 6};
    QTest::newRow("rent unpaid") << "rent" << 4 << "" << none << none << L{2, 5, 8, 3, 4, 7};
    // Rents 2 and 3 are over due on the direct-debit lease without a stamp. Rent 8 is stamped, and
    // rent 5 is on lease 2, which has no tenantABA.
    QTest::newRow("rent ABA due") << "rent" << 5 << "" << none << none << L{2, 3};
    // Search ignores case: aB matches both AB12 and Cab3, so every listed rent stays.
    QTest::newRow("rent search any case") << "rent" << 0 << "aB" << none << none << L{1, 2, 5, 8, 3, 6, 4, 7};
    QTest::newRow("rent search one property") << "rent" << 4 << "CAB" << none << none << L{5, 7};
    // A search of blanks alone filters nothing.
    QTest::newRow("rent search blanks") << "rent" << 2 << "   " << none << none << L{2, 5, 8, 3};
    // zz matches only ZZ9, whose rents all belong to the finished lease, so no row is left.
    QTest::newRow("rent search nothing") << "rent" << 0 << "zz" << none << none << L{};
    // The range is inclusive at both ends and tested on the period start: 8 to 15 August keeps
    // starts 8/8, 8/10 and 8/15.
    QTest::newRow("rent range") << "rent" << 0 << "" << QDate(2024, 8, 8) << QDate(2024, 8, 15) << L{2, 5, 8, 3, 6};
    QTest::newRow("rent range one day") << "rent" << 2 << "" << QDate(2024, 8, 8) << QDate(2024, 8, 8) << L{2, 5};
    // A reversed range leaves the same rows as no range for this filter: the paid rents 1 and 6.
    QTest::newRow("rent range reversed") << "rent" << 3 << "" << QDate(2024, 8, 15) << QDate(2024, 8, 1) << L{1, 6};
    // Unpaid, AB12 only and starting from 9 August on: rents 8, 3 and 4.
    QTest::newRow("rent all three") << "rent" << 4 << "ab1" << QDate(2024, 8, 9) << QDate(2024, 8, 31) << L{8, 3, 4};

    // Tasks: by key.
    QTest::newRow("task all") << "task" << 0 << "" << none << none << L{1, 2, 3, 4, 5, 6, 7};
    // Due today means due on Now's date whatever the hour: tasks 1 and 6.
    QTest::newRow("task due today") << "task" << 1 << "" << none << none << L{1, 6};
    // Task 6, due at 08:00 today, counts as over due, as does task 2; the completed task 4 and
    // cancelled task 5 are left out though their dates are past.
    QTest::newRow("task over due") << "task" << 2 << "" << none << none << L{2, 6};
    QTest::newRow("task not due") << "task" << 3 << "" << none << none << L{3, 7};
    // Task 3 (alarm 14 August) and the completed task 4 are listed; the cancelled task 5 and task
    // 7, whose alarm falls on the 16th, are not.
    QTest::newRow("task alarm reminders") << "task" << 4 << "" << none << none << L{3, 4};
    QTest::newRow("task search title") << "task" << 0 << "roof" << none << none << L{2};
    // Search looks in descriptions as well as titles, in any case.
    QTest::newRow("task search description") << "task" << 0 << "Tenants" << none << none << L{3};
    QTest::newRow("task search blanks") << "task" << 1 << " " << none << none << L{1, 6};
    // Task ranges go by due date: 10 to 15 August keeps tasks 1, 2 and 6, listed by key.
    QTest::newRow("task range") << "task" << 0 << "" << QDate(2024, 8, 10) << QDate(2024, 8, 15) << L{1, 2, 6};
    // A reversed range leaves the alarm reminder list as it is without a range.
    QTest::newRow("task range reversed") << "task" << 4 << "" << QDate(2024, 8, 15) << QDate(2024, 8, 10) << L{3, 4};
    // Over due, containing o and due on the 15th leaves only task 6; task 2 matches o but is due
    // on the 10th.
    QTest::newRow("task all three") << "task" << 2 << "o" << QDate(2024, 8, 15) << QDate(2024, 8, 15) << L{6};

    // Leases: by key.
    QTest::newRow("lease all") << "lease" << 0 << "" << none << none << L{1, 2, 3, 4};
    // Lease filters follow status: 1 active, 0 future, 2 finished.
    QTest::newRow("lease active") << "lease" << 1 << "" << none << none << L{1, 2};
    QTest::newRow("lease future") << "lease" << 2 << "" << none << none << L{4};
    QTest::newRow("lease finished") << "lease" << 3 << "" << none << none << L{3};
    // zZ matches ZZ9, which has both the finished and the future lease.
    QTest::newRow("lease search") << "lease" << 0 << "zZ" << none << none << L{3, 4};
    // Lease ranges go by lease start: 1 July and 1 August lie in range, ZZ9's starts do not.
    QTest::newRow("lease range") << "lease" << 0 << "" << QDate(2024, 7, 1) << QDate(2024, 8, 1) << L{1, 2};
    // ab matches AB12 and Cab3, and the range from 2 July drops lease 1, which starts on 1 July.
    QTest::newRow("lease all three") << "lease" << 1 << "ab" << QDate(2024, 7, 2) << QDate(2024, 12, 31) << L{2};
}

void tst_Dashboards::rowsChosen()
{
    QFETCH(QString, dashboard);
    QFETCH(int, filter);
    QFETCH(QString, search);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QList<qint64>, expected);

    DashboardModel model(sourceFor(dashboard));
    const DashboardCriteria criteria{search, filter, from.isValid(), from, to, Now};
    // refill returns the number of rows it loaded, which must match the expected key count before
    // the keys themselves are compared.
    QCOMPARE(model.refill(m_data->connection(), criteria), int(expected.size()));
    QCOMPARE(keys(model), expected);
}

void tst_Dashboards::rentRowShowsPeriodTenantsAndBalloon()
{
    DashboardModel model(std::make_unique<RentDashboard>());
    // With no filter and no range the order is 1, 2, 5, 8, 3, 6, 4, 7, as in the rent all data
    // row.
    model.refill(m_data->connection(), {QString(), RentDashboard::All, false, {}, {}, Now});
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) { return model.index(row, column).data(role); };

    // Row 0 is rent 1 (paid), row 3 rent 8 (unpaid, stamped by a bank file).
    QCOMPARE(cell(3, RentDashboard::LeaseIdColumn).toLongLong(), 1);
    // The blank third tenant is dropped and the two names are joined with a comma.
    QCOMPARE(cell(3, RentDashboard::TenantsColumn).toString(), QStringLiteral("Ann, Bob"));
    QCOMPARE(cell(3, RentDashboard::AddressColumn).toString(), QStringLiteral("1 Main St, Ascot"));
    QCOMPARE(cell(3, RentDashboard::FromColumn).toDate(), QDate(2024, 8, 10));
    QCOMPARE(cell(3, RentDashboard::AmountColumn).value<Money>(), Money::fromDollars(400));
    QCOMPARE(cell(3, RentDashboard::StatusColumn).toString(), QStringLiteral("Not Paid"));
    QCOMPARE(cell(3, RentDashboard::OwnerColumn).toString(), QStringLiteral("Olive Owner"));
    // Picture role gives 0 for this unpaid rent and 1 for the paid rent in row 0.
    QCOMPARE(cell(3, RentDashboard::PictureColumn, DashboardModel::PictureRole).toInt(), 0);
    // Unpaid rows keep the default colour: the foreground role is empty.
    QVERIFY(!cell(3, RentDashboard::StatusColumn, Qt::ForegroundRole).isValid());
    // Balloon roles are read on column 0; the title joins the property code in brackets and the
    // address.
    QCOMPARE(cell(3, 0, DashboardModel::BalloonTitleRole).toString(), QStringLiteral("(AB12) 1 Main St, Ascot"));
    // Dates show day first; the ABA export line appears, with the stamp's date and time, only
    // because this rent has a stamp.
    QCOMPARE(cell(3, 0, DashboardModel::BalloonTextRole).toString(),
             QStringLiteral("Tenants: Ann, Bob\nOwner: Olive Owner\n\nFrom: 10/08/2024\nTo: 16/08/2024\n\n"
                            "Amount: $400.00\n\nStatus: Not Paid\n\nABA export: 09/08/2024 4:30:00 PM"));

    QCOMPARE(cell(0, RentDashboard::StatusColumn).toString(), QStringLiteral("Paid"));
    QCOMPARE(cell(0, RentDashboard::PictureColumn, DashboardModel::PictureRole).toInt(), 1);
    // A paid row is drawn in grey and struck out, shown here on the owner column.
    QCOMPARE(cell(0, RentDashboard::OwnerColumn, Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0x80, 0x80));
    QVERIFY(cell(0, RentDashboard::OwnerColumn, Qt::FontRole).value<QFont>().strikeOut());
    // Rent 1 has no ABA stamp, so its balloon has no export line.
    QVERIFY(!cell(0, 0, DashboardModel::BalloonTextRole).toString().contains(QStringLiteral("ABA export")));
}

void tst_Dashboards::taskRowsColouredByStatus_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("struck");
    // Rows are in key order, so rows 0, 1, 3 and 4 are tasks 1, 2, 4 and 5. An invalid colour
    // means a task with no status gets no foreground at all.
    QTest::newRow("not started") << 0 << QColor() << false;
    QTest::newRow("in progress") << 1 << QColor(0xFF, 0, 0) << false;
    QTest::newRow("completed") << 3 << QColor(0x80, 0x80, 0x80) << true;
    QTest::newRow("cancelled") << 4 << QColor(0xC0, 0xC0, 0xC0) << false;
}

void tst_Dashboards::taskRowsColouredByStatus()
{
    QFETCH(int, row);
    QFETCH(QColor, colour);
    QFETCH(bool, struck);
    DashboardModel model(std::make_unique<TaskDashboard>());
    model.refill(m_data->connection(), {QString(), TaskDashboard::All, false, {}, {}, Now});
    // Colour and strike-out are checked on the title column.
    const QModelIndex title = model.index(row, TaskDashboard::TitleColumn);
    QCOMPARE(title.data(Qt::ForegroundRole).value<QColor>(), colour);
    QCOMPARE(title.data(Qt::FontRole).value<QFont>().strikeOut(), struck);
}

void tst_Dashboards::leaseBalloonAndTenants()
{
    // Rolled back when the guard leaves scope, so the longer description of task 2 does not reach
    // later tests.
    TransactionGuard undo(m_data->db);
    // A 120-character description, longer than the balloon shows.
    m_data->exec(QStringLiteral("UPDATE task SET description = '%1' WHERE taskID = 2").arg(QString(120, QLatin1Char('x'))));
    DashboardModel tasks(std::make_unique<TaskDashboard>());
    tasks.refill(m_data->connection(), {QString(), TaskDashboard::All, false, {}, {}, Now});
    // Row 1 is task 2, of type P: its picture is 1 and its type reads Property.
    QCOMPARE(tasks.index(1, TaskDashboard::PictureColumn).data(DashboardModel::PictureRole).toInt(), 1);
    QCOMPARE(tasks.index(1, TaskDashboard::TypeColumn).data().toString(), QStringLiteral("Property"));
    QCOMPARE(tasks.index(1, TaskDashboard::DueColumn).data().toString(), QStringLiteral("10/08/2024 9:00:00 AM"));
    QCOMPARE(tasks.index(1, TaskDashboard::ButtonColumn).data().toString(), QStringLiteral("?"));
    // The balloon cuts the description to its first 100 characters and appends three dots.
    QCOMPARE(tasks.index(1, 0).data(DashboardModel::BalloonTextRole).toString(),
             QStringLiteral("Created: 01/07/2024 9:00:00 AM\nDue: 10/08/2024 9:00:00 AM\n\nStatus: In progress\n\n"
                            "Details...\n") + QString(100, QLatin1Char('x')) + QStringLiteral("...\n\nType: Property"));

    DashboardModel leases(std::make_unique<LeaseDashboard>());
    leases.refill(m_data->connection(), {QString(), LeaseDashboard::All, false, {}, {}, Now});
    // Lease 1's blank third tenant is dropped here too.
    QCOMPARE(leases.index(0, LeaseDashboard::TenantsColumn).data().toString(), QStringLiteral("Ann, Bob"));
    QCOMPARE(leases.index(0, LeaseDashboard::OwnerColumn).data().toString(), QStringLiteral("Olive Owner"));
    // Lease balloons carry the lease key and property code in the title, and the lease dates,
    // owner and tenants in the text.
    QCOMPARE(leases.index(0, 0).data(DashboardModel::BalloonTitleRole).toString(),
             QStringLiteral("LeaseID (1). Property (AB12)"));
    QCOMPARE(leases.index(0, 0).data(DashboardModel::BalloonTextRole).toString(),
             QStringLiteral("From: 01/07/2024\nTo: 30/06/2025\n\nOwner: Olive Owner\nTenants: Ann, Bob"));
}

void tst_Dashboards::sortsByColumnButNotByPictureOrButton()
{
    DashboardModel model(std::make_unique<RentDashboard>());
    model.refill(m_data->connection(), {QString(), RentDashboard::Unpaid, false, {}, {}, Now});
    // The picture column cannot be sorted, and asking to sort by it leaves the Unpaid order 2, 5,
    // 8, 3, 4, 7 unchanged.
    QVERIFY(!model.canSort(RentDashboard::PictureColumn));
    model.sort(RentDashboard::PictureColumn, Qt::DescendingOrder);
    QCOMPARE(keys(model), (QList<qint64>{2, 5, 8, 3, 4, 7}));

    // Property descending puts Cab3 before AB12. Rows with the same property also come out by key
    // descending: 7, 5, then 8, 4, 3, 2.
    model.sort(RentDashboard::PropertyColumn, Qt::DescendingOrder);
    QCOMPARE(keys(model), (QList<qint64>{7, 5, 8, 4, 3, 2}));

    DashboardModel tasks(std::make_unique<TaskDashboard>());
    // Task button and picture columns refuse sorting while the due column accepts it, checked
    // before any refill.
    QVERIFY(!tasks.canSort(TaskDashboard::ButtonColumn));
    QVERIFY(!tasks.canSort(TaskDashboard::PictureColumn));
    QVERIFY(tasks.canSort(TaskDashboard::DueColumn));
}

void tst_Dashboards::readsPagesBeyondTheFirst()
{
    // The extra rents are rolled back when the test ends.
    TransactionGuard undo(m_data->db);
    // Two full pages plus five rows, so the rows cannot all come from the first two pages.
    const int extra = DashboardModel::PageSize * 2 + 5;
    // Weekly rents on active lease 2 start on 1 January 2025, after every fixture rent, so they
    // sort after all of them.
    Fixture::insertRentSchedule(m_data->db, 2, QDate(2025, 1, 1), extra, 7, Money::fromDollars(1));
    DashboardModel model(std::make_unique<RentDashboard>());
    QCOMPARE(model.refill(m_data->connection(), {QString(), RentDashboard::All, false, {}, {}, Now}), 8 + extra);
    const QList<qint64> all = keys(model);
    QCOMPARE(all.size(), 8 + extra);
    // Rents 1 to 9 already exist, so the new keys run from 10 to 9 + extra, and the last row holds
    // the last one.
    QCOMPARE(all.last(), 9 + extra);
    // No key repeats, so no row was read twice across page boundaries.
    QCOMPARE(QSet<qint64>(all.begin(), all.end()).size(), all.size());
    // The k-th new rent starts 7 × (k − 1) days after 1 January 2025, so the last starts 7 ×
    // (extra − 1) days on.
    QCOMPARE(model.index(8 + extra - 1, RentDashboard::FromColumn).data().toDate(), QDate(2025, 1, 1).addDays(7 * (extra - 1)));
}

QTEST_MAIN(tst_Dashboards)
#include "tst_dashboards.moc"

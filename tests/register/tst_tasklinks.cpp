/*
 * Tests for storing task links and for the grid model that shows them. Each test gets a fresh
 * ConnectedDataModule from init, seeds rows through Fixture, then drives TaskLinkStore,
 * TaskLinkCandidates or TaskLinkModel and checks the outcome in the database or the model. The
 * store tests cover which task types load their links, that write replaces one task's links and
 * leaves other tasks alone, and that a failed write inside an outer transaction keeps the old
 * links. The model tests cover amount editing, the refusal message captured by ScriptedResponder,
 * and how paid links are marked.
 */
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "register/TaskLinkCandidates.h"
#include "register/TaskLinkModel.h"
#include "register/TaskLinkStore.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"

#include <QFont>
#include <QTest>

#include <memory>

class tst_TaskLinks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void loadListsLinksOfPropertyAndTenantTasksOnly_data();
    void loadListsLinksOfPropertyAndTenantTasksOnly();
    void writeReplacesEveryLinkUnpaid();
    void writeFromAnEmptyListRemovesAll();
    void failedRewriteKeepsTheOldLinks();
    void linksNeedAnExistingTask();
    void candidates();
    void gridModelRefusesNegativeAmounts();
    void gridModelMarksPaidLinks();

private:
    Database& db() { return m_data->db(); }
    QList<TaskLink> links(int count);
    // Rebuilt by init and dropped by cleanup, so each test function works on a data module of its
    // own.
    std::unique_ptr<ConnectedDataModule> m_data;
};

void tst_TaskLinks::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
}

void tst_TaskLinks::cleanup()
{
    m_data.reset();
}

// Builds count paid links with IDs 1 to count, property P<i>, name Name <i> and 1050 cents per
// step; links(2) gives a second row of 2100 cents, which the grid model test checks against.
QList<TaskLink> tst_TaskLinks::links(int count)
{
    QList<TaskLink> list;
    for (int i = 1; i <= count; ++i)
        list << TaskLink{i, QStringLiteral("P%1").arg(i), QStringLiteral("Name %1").arg(i), Money::fromCents(1050 * i), true};
    return list;
}

void tst_TaskLinks::loadListsLinksOfPropertyAndTenantTasksOnly_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("listed");
    // Both links stored for a G task are expected to load as none, while P and T tasks load both.
    QTest::newRow("general") << "G" << 0;
    QTest::newRow("property") << "P" << 2;
    QTest::newRow("tenant") << "T" << 2;
}

void tst_TaskLinks::loadListsLinksOfPropertyAndTenantTasksOnly()
{
    QFETCH(QString, type);
    QFETCH(int, listed);
    const qint64 task = Fixture::insertTask(db(), {.tasktype = type});
    const qint64 other = Fixture::insertTask(db(), {.tasktype = type});
    Fixture::insertTaskLink(db(), {.taskID = task, .ID = 7, .propertyID = "A1", .name = "Ann", .amount = Money::fromCents(1234)});
    Fixture::insertTaskLink(db(), {.taskID = task, .ID = 8, .propertyID = "B2", .name = "Bo", .paid = true});
    // A link of a second task must not show up in the first task's list.
    Fixture::insertTaskLink(db(), {.taskID = other, .ID = 9});

    const QList<TaskLink> loaded = TaskLinkStore::load(db(), task);
    QCOMPARE(loaded.size(), listed);
    if (listed) {
        QVERIFY(loaded.contains((TaskLink{7, "A1", "Ann", Money::fromCents(1234), false})));
        QVERIFY(loaded.contains((TaskLink{8, "B2", "Bo", Money(), true})));
    }
    // A task with no links loads an empty list whatever its type.
    QVERIFY(TaskLinkStore::load(db(), Fixture::insertTask(db(), {.tasktype = type})).isEmpty());
}

void tst_TaskLinks::writeReplacesEveryLinkUnpaid()
{
    const qint64 task = Fixture::insertTask(db(), {.tasktype = "P"});
    const qint64 other = Fixture::insertTask(db(), {.tasktype = "P"});
    Fixture::insertTaskLink(db(), {.taskID = task, .ID = 99});
    Fixture::insertTaskLink(db(), {.taskID = other, .ID = 98});

    // write stores every link unpaid even though links() marks each one paid, so the expected list
    // clears the flag.
    TaskLinkStore::write(db(), task, links(3));
    QList<TaskLink> expected = links(3);
    for (TaskLink& link : expected)
        link.paid = false;
    QCOMPARE(TaskLinkStore::load(db(), task), expected);
    QCOMPARE(TaskLinkStore::load(db(), other).size(), 1);
    // Link 99 of this task is gone and link 98 of the other stays, so four rows remain, three new
    // plus 98, each with a key of that length and none repeated.
    QCOMPARE(m_data->scalar("SELECT COUNT(DISTINCT tasklinkID) FROM tasklink WHERE length(tasklinkID) = 38").toInt(), 4);
}

void tst_TaskLinks::writeFromAnEmptyListRemovesAll()
{
    const qint64 task = Fixture::insertTask(db(), {.tasktype = "T"});
    TaskLinkStore::write(db(), task, links(2));
    // An empty list is a valid write and deletes the task's two links.
    TaskLinkStore::write(db(), task, {});
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM tasklink").toInt(), 0);
}

void tst_TaskLinks::failedRewriteKeepsTheOldLinks()
{
    const qint64 task = Fixture::insertTask(db(), {.tasktype = "P"});
    Fixture::insertTaskLink(db(), {.taskID = task, .ID = 50, .propertyID = "OLD", .name = "Old", .paid = true});
    const QList<TaskLink> before = TaskLinkStore::load(db(), task);
    // The trigger admits Name 1 and Name 2 and aborts at Name 3, so write fails after it has
    // already changed part of the stored set.
    m_data->exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON tasklink WHEN NEW.name = 'Name 3' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    TransactionGuard transaction(db());   // the task window's, held by the main window
    QVERIFY_THROWS_EXCEPTION(DbError, TaskLinkStore::write(db(), task, links(3)));
    // The window saves anyway: what it commits are the links as they were.
    transaction.Commit();
    // Only link 50 with its paid flag survives, so write has to undo its own partial changes even
    // though the outer transaction is committed.
    QCOMPARE(TaskLinkStore::load(db(), task), before);
}

void tst_TaskLinks::linksNeedAnExistingTask()
{
    // No task rows exist, so both 0 and 42 name a missing task; each write throws and neither
    // leaves a row.
    QVERIFY_THROWS_EXCEPTION(DbError, TaskLinkStore::write(db(), 0, links(1)));
    QVERIFY_THROWS_EXCEPTION(DbError, TaskLinkStore::write(db(), 42, links(1)));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM tasklink").toInt(), 0);
}

void tst_TaskLinks::candidates()
{
    const qint64 ann = Fixture::insertOwner(db(), {.firstname = "Ann", .lastname = "Lee"});
    const qint64 bo = Fixture::insertOwner(db(), {.firstname = "Bo", .lastname = "Ray"});
    Fixture::insertProperty(db(), {.propertyID = "ZED", .ownerID = ann});
    Fixture::insertProperty(db(), {.propertyID = "ALPHA", .ownerID = bo});
    Fixture::insertProperty(db(), {.propertyID = "OFF", .ownerID = bo, .rentroll = false});
    const qint64 zed1 = Fixture::insertLease(db(), {.propertyID = "ZED", .tenantname1 = "Yan", .tenantname2 = "Xu"});
    const qint64 zed2 = Fixture::insertLease(db(), {.propertyID = "ZED", .tenantname1 = "Abe"});
    const qint64 alpha = Fixture::insertLease(db(), {.propertyID = "ALPHA", .tenantname1 = "Max"});
    Fixture::insertLease(db(), {.propertyID = "ALPHA", .status = 2, .tenantname1 = "Old"});

    // Properties come ordered by ID, ALPHA before ZED, each carrying its owner's key and full
    // name; OFF is off the rent roll and left out.
    QCOMPARE(TaskLinkCandidates::rentRollProperties(db()),
             (QList<TaskLink>{{bo, "ALPHA", "Bo Ray"}, {ann, "ZED", "Ann Lee"}}));
    // Leases come ordered by tenant name, and the lease with status 2 is left out; names are the
    // tenant names joined with the trailing spaces the expected strings show.
    QCOMPARE(TaskLinkCandidates::activeLeases(db()),
             (QList<TaskLink>{{zed2, "ZED", "Abe  "}, {alpha, "ALPHA", "Max  "}, {zed1, "ZED", "Yan Xu "}}));
    // One lease stands for a property with two.
    QCOMPARE(TaskLinkCandidates::activeLeasesByProperty(db()),
             (QList<TaskLink>{{alpha, "ALPHA", "Max  "}, {zed1, "ZED", "Yan Xu "}}));
}

void tst_TaskLinks::gridModelRefusesNegativeAmounts()
{
    ScriptedResponder responder;
    TaskLinkModel model;
    model.setRows(links(2));
    const QModelIndex amount = model.index(1, TaskLinkModel::AmountColumn);
    QVERIFY(!model.setData(amount, QVariant::fromValue(Money::fromCents(5))));   // not editable yet
    model.setAmountEditable(true);
    // Even with amount editing on, the name column stays read-only.
    QVERIFY(!(model.flags(model.index(1, TaskLinkModel::NameColumn)) & Qt::ItemIsEditable));
    // A negative amount is refused and reported through the responder, and row 1 keeps its 2100
    // cents.
    QVERIFY(!model.setData(amount, QVariant::fromValue(Money::fromCents(-1))));
    QCOMPARE(responder.texts(), QStringList{"The Post figure must be 0.00 or greater"});
    QCOMPARE(model.row(1).amount, Money::fromCents(2100));
    // Zero is accepted, so the lower bound is inclusive.
    QVERIFY(model.setData(amount, QVariant::fromValue(Money())));
    QCOMPARE(model.row(1).amount, Money());

    // contains needs the ID and property to match together: ID 2 with P1 is no match.
    QVERIFY(model.contains(2, "P2"));
    QVERIFY(!model.contains(2, "P1"));
    // take removes row 0 and returns it, after which its link is no longer contained.
    QCOMPARE(model.take(0).ID, 1);
    QVERIFY(!model.contains(1, "P1"));
}

void tst_TaskLinks::gridModelMarksPaidLinks()
{
    TaskLinkModel model;
    QList<TaskLink> rows = links(2);
    rows[1].paid = false;
    model.setRows(rows);
    QCOMPARE(model.index(0, TaskLinkModel::PaidColumn).data().toString(), QStringLiteral("True"));
    // Paid rows carry no font until setMarkPaid(true); then they are struck out and drawn grey.
    QVERIFY(!model.index(0, TaskLinkModel::NameColumn).data(Qt::FontRole).isValid());
    model.setMarkPaid(true);
    QVERIFY(model.index(0, TaskLinkModel::NameColumn).data(Qt::FontRole).value<QFont>().strikeOut());
    QCOMPARE(model.index(0, TaskLinkModel::NameColumn).data(Qt::ForegroundRole).value<QColor>(), QColor(0x80, 0x80, 0x80));
    // Row 1 was made unpaid, so it stays unmarked.
    QVERIFY(!model.index(1, TaskLinkModel::NameColumn).data(Qt::FontRole).isValid());
}

QTEST_MAIN(tst_TaskLinks)
#include "tst_tasklinks.moc"

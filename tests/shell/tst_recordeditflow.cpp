/*
 * Checks RecordEditFlow::run, which runs an edit callback inside a database transaction and
 * reports how it ended. Each test body stands in for a record window: it writes through the same
 * connection and returns whether the user saved. Every case builds a fresh TestDatabase and a
 * fixture task. It then checks the outcome, that no transaction is left open, and what the task
 * table holds afterward. Saving keeps the writes, cancelling or throwing undoes them, and a row
 * that is already gone skips the callback entirely.
 */
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/RecordEditFlow.h"
#include "support/Fixture.h"
#include "support/TestDatabase.h"

#include <QTest>

using RecordEditFlow::Outcome;
using RecordEditFlow::Table;

class tst_RecordEditFlow : public QObject {
    Q_OBJECT
private slots:
    void savedCommitsCancelledRollsBack_data();
    void savedCommitsCancelledRollsBack();
    void vanishedRowOpensNoWindow_data();
    void vanishedRowOpensNoWindow();
    void failureRollsBackAndReports();
};

void tst_RecordEditFlow::savedCommitsCancelledRollsBack_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("title");
    QTest::newRow("saved") << true << "Changed";
    // The cancelled row expects the title that Fixture::insertTask gives a task by default,
    // because the update is undone.
    QTest::newRow("cancelled") << false << "Inspect smoke alarms";
}

void tst_RecordEditFlow::savedCommitsCancelledRollsBack()
{
    QFETCH(bool, saved);
    QFETCH(QString, title);
    TestDatabase data;
    const qint64 task = Fixture::insertTask(data.db);
    const RecordEditFlow::Result result = RecordEditFlow::run(data.db, Table::Task, task, [&] {
        // Writes to two tables so the check spans more than one statement, though only the task
        // title is compared afterward.
        Query(data.connection(), "UPDATE task SET title = 'Changed' WHERE taskID = ?").bind(task).exec();
        Query(data.connection(), "DELETE FROM tasklink").exec();
        return saved;
    });
    QCOMPARE(result.outcome, saved ? Outcome::Saved : Outcome::Cancelled);
    // Whichever way the edit ends, the flow must have closed its transaction.
    QVERIFY(!data.db.InTransaction());
    QCOMPARE(data.scalar("SELECT title FROM task").toString(), title);
}

void tst_RecordEditFlow::vanishedRowOpensNoWindow_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("task") << int(Table::Task);
    QTest::newRow("lease") << int(Table::Lease);
}

void tst_RecordEditFlow::vanishedRowOpensNoWindow()
{
    QFETCH(int, table);
    TestDatabase data;
    // An owner and a property are inserted ahead of the lease and task whose IDs the test keeps.
    Fixture::insertProperty(data.db, {.ownerID = Fixture::insertOwner(data.db)});
    const qint64 lease = Fixture::insertLease(data.db);
    const qint64 task = Fixture::insertTask(data.db);
    // Both tables are emptied whatever the data row, so either case looks up an ID that no longer
    // exists.
    data.exec("DELETE FROM task");
    data.exec("DELETE FROM lease");
    bool shown = false;
    // The callback flips shown, so any call to it would be caught.
    const RecordEditFlow::Result result = RecordEditFlow::run(data.db, Table(table), Table(table) == Table::Task ? task : lease,
                                                              [&] { return shown = true; });
    QCOMPARE(result.outcome, Outcome::Missing);
    QVERIFY(!shown);
    QVERIFY(!data.db.InTransaction());
}

void tst_RecordEditFlow::failureRollsBackAndReports()
{
    TestDatabase data;
    const qint64 task = Fixture::insertTask(data.db);
    // The explicit bool return type is needed because the body ends in a throw, and a lambda with
    // no return statement would otherwise be deduced as returning void.
    const RecordEditFlow::Result result = RecordEditFlow::run(data.db, Table::Task, task, [&]() -> bool {
        Query(data.connection(), "UPDATE task SET title = 'Half done'").exec();
        throw DbError(QStringLiteral("disk full"));
    });
    QCOMPARE(result.outcome, Outcome::Failed);
    // The DbError text reaches result.error unchanged.
    QCOMPARE(result.error, QStringLiteral("disk full"));
    QVERIFY(!data.db.InTransaction());
    // The update made before the throw must be gone, leaving the fixture title.
    QCOMPARE(data.scalar("SELECT title FROM task").toString(), QStringLiteral("Inspect smoke alarms"));
}

QTEST_MAIN(tst_RecordEditFlow)
#include "tst_recordeditflow.moc"

/*
 * Tests for the task windows driven as a user would: the task form, the linked-items form and the
 * task wizard, all working on the small register that init builds. init creates the data module,
 * the responder that records and answers prompts, and the two windows, and points the globals Task
 * and LinkedItems at those windows. cleanup clears the globals before destroying the windows and
 * fails the test if the responder noted any unexpected prompt. Windows read the fixed Now through
 * setClock, and controls are found by object name, so a missing name stops the whole run with a
 * fatal error.
 */
#include "platform/widgets/RadioGroup.h"
#include "register/LinkedItemsForm.h"
#include "register/TaskForm.h"
#include "register/TaskLinkModel.h"
#include "register/TaskLinkStore.h"
#include "register/TaskRecord.h"
#include "register/TaskWizardForm.h"
#include "register/Wizard.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Moment handed to the windows through setClock; fixture dates and expected stamps are reckoned
// from it.
const QDateTime Now(QDate(2024, 8, 15), QTime(10, 0));

// Finds a control by object name and aborts the run through qFatal when it is missing, so callers
// never get null.
template <typename T>
T* child(QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// QPushButton::click emits clicked at once, so each test checks the button's effect on the very
// next line.
void click(QWidget* window, const char* button)
{
    child<QPushButton>(window, button)->click();
}

} // namespace

// The task windows on a small register: owners Ann (property A1) and Bo (B2, C3 off the rent roll),
// active leases on A1 and B2 and a second active lease on A1.
class tst_TaskWindows : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fillItemsAndSetUpByType_data();
    void fillItemsAndSetUpByType();
    void firedAlarmRefusesSaveUntilUnticked();
    void completingStampsTheMoment();
    void linkedItemsOffersUnlinkedAndSavesInTheTransaction();
    void linkedItemsOfACancelledTaskKeepsItsLinksEditable();
    void entryNoticeDataFile();
    void wizardPagesAndFinish();
    void wizardGeneralTaskSkipsSelection();

private:
    Database& db() { return m_data->db(); }
    qint64 task(const QString& type, const QString& status = QStringLiteral("In progress"));
    void open(qint64 taskID);

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_responder;
    std::unique_ptr<TTask> m_task;
    std::unique_ptr<TLinkedItems> m_linked;
    // Keys of the fixture owners and leases, kept by init for building expected rows.
    qint64 m_ann = 0, m_bo = 0, m_leaseA = 0, m_leaseB = 0, m_leaseA2 = 0;
};

void tst_TaskWindows::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_responder = std::make_unique<ScriptedResponder>();
    m_ann = Fixture::insertOwner(db(), {.firstname = "Ann", .lastname = "Lee"});
    m_bo = Fixture::insertOwner(db(), {.firstname = "Bo", .lastname = "Ray"});
    Fixture::insertProperty(db(), {.propertyID = "A1", .ownerID = m_ann});
    Fixture::insertProperty(db(), {.propertyID = "B2", .ownerID = m_bo});
    Fixture::insertProperty(db(), {.propertyID = "C3", .ownerID = m_bo, .rentroll = false});
    m_leaseA = Fixture::insertLease(db(), {.propertyID = "A1", .tenantname1 = "Tia"});
    m_leaseB = Fixture::insertLease(db(), {.propertyID = "B2", .tenantname1 = "Sam"});
    m_leaseA2 = Fixture::insertLease(db(), {.propertyID = "A1", .tenantname1 = "Uma"});
    m_task = std::make_unique<TTask>();
    // With the clock set, stamps such as date_completed equal Now exactly.
    m_task->setClock([] { return Now; });
    Task = m_task.get();
    m_linked = std::make_unique<TLinkedItems>();
    LinkedItems = m_linked.get();
}

void tst_TaskWindows::cleanup()
{
    // The globals are cleared before the windows are destroyed so they never point at freed
    // windows.
    LinkedItems = nullptr;
    Task = nullptr;
    m_linked.reset();
    m_task.reset();
    // Any prompt the responder did not expect is listed in the failure message.
    QVERIFY2(m_responder->unexpected.isEmpty(), qPrintable(m_responder->unexpected.join(", ")));
    m_responder.reset();
    m_data.reset();
}

qint64 tst_TaskWindows::task(const QString& type, const QString& status)
{
    // Created two days before Now and due two days after; the entry notice test reads those dates
    // back from the data file.
    return Fixture::insertTask(db(), {.tasktype = type, .date_created = Now.addDays(-2), .date_due = Now.addDays(2),
                                      .status = status});
}

void tst_TaskWindows::open(qint64 taskID)
{
    // TaskID is set before show, and the tests read the window's contents right after show.
    m_task->TaskID = taskID;
    m_task->show();
}

void tst_TaskWindows::fillItemsAndSetUpByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("paidLink");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("nameTitle");
    QTest::addColumn<bool>("linkedEnabled");
    QTest::addColumn<bool>("entryNotice");
    QTest::newRow("general") << "G" << false << 0 << "General Task" << "" << false << false;
    QTest::newRow("property") << "P" << false << 2 << "Property Task" << "Owner" << true << false;
    // A paid link keeps the linked-items button disabled for a property task; only tenant tasks
    // show the entry notice button, and general tasks list no items.
    QTest::newRow("property with a paid link") << "P" << true << 2 << "Property Task" << "Owner" << false << false;
    QTest::newRow("tenant") << "T" << false << 2 << "Tenant Task" << "Tenants" << true << true;
}

void tst_TaskWindows::fillItemsAndSetUpByType()
{
    QFETCH(QString, type);
    QFETCH(bool, paidLink);
    QFETCH(int, items);
    QFETCH(QString, title);
    QFETCH(QString, nameTitle);
    QFETCH(bool, linkedEnabled);
    QFETCH(bool, entryNotice);
    const qint64 id = task(type);
    Fixture::insertTaskLink(db(), {.taskID = id, .ID = 1, .propertyID = "A1", .amount = Money::fromCents(1999)});
    // Two links per task, the second paid only in the paid-link row.
    Fixture::insertTaskLink(db(), {.taskID = id, .ID = 2, .propertyID = "B2", .paid = paidLink});
    open(id);

    QCOMPARE(m_task->LinkedItemsModel()->rowCount(), items);
    TaskLinkModel other;
    // FillItems fills any model it is given and returns the row count, which matches the window's
    // own model.
    QCOMPARE(m_task->FillItems(other), items);
    QCOMPARE(child<QLabel>(m_task.get(), "TitleLabel")->text(), title);
    QCOMPARE(m_task->LinkedItemsModel()->title(TaskLinkModel::NameColumn), nameTitle);
    QCOMPARE(m_linked->ToItems()->title(TaskLinkModel::NameColumn), type == "G" ? QString() : nameTitle);
    QCOMPARE(child<QPushButton>(m_task.get(), "LinkedBtn")->isEnabled(), linkedEnabled);
    QCOMPARE(child<QPushButton>(m_task.get(), "EntryNoticeBtn")->isVisible(), entryNotice);
    // The status group stays enabled for every type while the task is In progress.
    QVERIFY(child<RadioGroup>(m_task.get(), "StatusRadioGroup")->isEnabled());
}

void tst_TaskWindows::firedAlarmRefusesSaveUntilUnticked()
{
    // The alarm went off an hour before Now, and the task is due a day after.
    const qint64 id = Fixture::insertTask(db(), {.date_created = Now.addDays(-2), .date_due = Now.addDays(1),
                                                 .alarmset = true, .alarmtime = Now.addSecs(-3600)});
    open(id);
    child<RadioGroup>(m_task.get(), "StatusRadioGroup")->setValue("Completed");
    click(m_task.get(), "SaveBtn");
    // The save is refused with the check's line under a heading, the window stays open and the
    // stored status is still Not started.
    QCOMPARE(m_responder->texts(), QStringList{"Please correct the following:\n\n - The Alarm set must be in the future."});
    QVERIFY(m_task->isVisible());
    QCOMPARE(TaskRecord::load(m_data->dm.db(), id)->status, QStringLiteral("Not started"));

    // Ticking proposes the day before the due moment, which has passed too; unticking lets it save.
    child<QCheckBox>(m_task.get(), "AlarmDBCheckBox")->click();
    QVERIFY(!child<QCheckBox>(m_task.get(), "AlarmDBCheckBox")->isChecked());
    // With the alarm unticked the check passes, the window closes as Accepted and Completed is
    // stamped with Now from the clock.
    click(m_task.get(), "SaveBtn");
    QVERIFY(m_task->Saved);
    QVERIFY(!m_task->isVisible());
    const std::optional<TaskRecord> saved = TaskRecord::load(m_data->dm.db(), id);
    QCOMPARE(saved->status, QStringLiteral("Completed"));
    QCOMPARE(saved->date_completed, Now);
    QVERIFY(!saved->alarmset);
    QCOMPARE(m_task->result(), int(QDialog::Accepted));
}

void tst_TaskWindows::completingStampsTheMoment()
{
    const qint64 id = task("G", "Completed");
    open(id);
    // A task already Completed has its status group disabled, yet its other fields can still be
    // saved.
    QVERIFY(!child<RadioGroup>(m_task.get(), "StatusRadioGroup")->isEnabled());
    child<QLineEdit>(m_task.get(), "TitleDBEdit")->setText("Renamed");
    click(m_task.get(), "SaveBtn");
    const std::optional<TaskRecord> saved = TaskRecord::load(m_data->dm.db(), id);
    QCOMPARE(saved->title, QStringLiteral("Renamed"));
    QVERIFY(!saved->date_completed.isValid());   // completed before: no new stamp

    // Cancel leaves the window only through its button; the close box is refused.
    open(id);
    m_task->close();
    QVERIFY(m_task->isVisible());
    click(m_task.get(), "CloseBtn");
    QVERIFY(!m_task->isVisible());
    QCOMPARE(m_task->result(), int(QDialog::Rejected));
}

void tst_TaskWindows::linkedItemsOffersUnlinkedAndSavesInTheTransaction()
{
    const qint64 id = task("P");
    // The task starts linked to Ann's A1 with five dollars.
    Fixture::insertTaskLink(db(), {.taskID = id, .ID = m_ann, .propertyID = "A1", .name = "Ann Lee", .amount = Money::fromDollars(5)});
    open(id);
    m_linked->show();
    QCOMPARE(m_linked->ToItems()->rows(), (QList<TaskLink>{{m_ann, "A1", "Ann Lee", Money::fromDollars(5), false}}));
    QCOMPARE(m_linked->FromItems()->rows(), (QList<TaskLink>{{m_bo, "B2", "Bo Ray"}}));   // C3 is off the rent roll

    click(m_linked.get(), "DeselectAllBtn");
    // Deselect All moves the linked A1 back to the offered list, placed after B2.
    QCOMPARE(m_linked->FromItems()->rows(), (QList<TaskLink>{{m_bo, "B2", "Bo Ray"}, {m_ann, "A1", "Ann Lee"}}));
    click(m_linked.get(), "SelectBtn");
    // Select moves one row, B2, across to the linked list.
    QCOMPARE(m_linked->ToItems()->rows(), (QList<TaskLink>{{m_bo, "B2", "Bo Ray"}}));
    m_linked->ToItems()->setData(m_linked->ToItems()->index(0, TaskLinkModel::AmountColumn),
                                 QVariant::fromValue(Money::fromCents(12345)));

    m_data->db().StartTransaction();   // the main window's, around the task window
    click(m_linked.get(), "SaveBtn");
    QVERIFY(!m_linked->isVisible());
    // Saving hides the linked-items window and hands its rows, amount included, to the task
    // window's model.
    QCOMPARE(m_task->LinkedItemsModel()->rows(), (QList<TaskLink>{{m_bo, "B2", "Bo Ray", Money::fromCents(12345), false}}));
    click(m_task.get(), "CloseBtn");
    m_data->db().Rollback();
    // Rolling back the outer transaction brings back the original A1 link, so the linked-items
    // save wrote inside that transaction.
    QCOMPARE(TaskLinkStore::load(db(), id).size(), 1);
    QCOMPARE(TaskLinkStore::load(db(), id).first().propertyID, QStringLiteral("A1"));

    // Tenant tasks are offered one lease for each property.
    const qint64 tenant = task("T");
    open(tenant);
    m_linked->show();
    QCOMPARE(m_linked->FromItems()->rowCount(), 2);
    QVERIFY(m_linked->FromItems()->contains(m_leaseB, "B2"));
    // Of A1's two leases only m_leaseA is offered, alongside B2's.
    QVERIFY(!m_linked->FromItems()->contains(m_leaseA2, "A1"));
}

void tst_TaskWindows::linkedItemsOfACancelledTaskKeepsItsLinksEditable()
{
    const qint64 id = task("T", "Cancelled");
    Fixture::insertTaskLink(db(), {.taskID = id, .ID = m_leaseA, .propertyID = "A1", .name = "Tia"});
    open(id);
    m_linked->show();
    // A cancelled task offers nothing to add: Select All is disabled and the offered list is
    // empty.
    QVERIFY(!child<QPushButton>(m_linked.get(), "SelectAllBtn")->isEnabled());
    QCOMPARE(m_linked->FromItems()->rowCount(), 0);
    // The existing link's amount stays editable, with the same refusal for a negative figure.
    QVERIFY(!m_linked->ToItems()->setData(m_linked->ToItems()->index(0, TaskLinkModel::AmountColumn),
                                          QVariant::fromValue(Money::fromCents(-1))));
    QCOMPARE(m_responder->texts().last(), QStringLiteral("The Post figure must be 0.00 or greater"));
    QVERIFY(m_linked->ToItems()->setData(m_linked->ToItems()->index(0, TaskLinkModel::AmountColumn),
                                         QVariant::fromValue(Money::fromCents(700))));
    click(m_linked.get(), "SaveBtn");
    // Saving writes the new amount with the link unpaid.
    QCOMPARE(TaskLinkStore::load(db(), id), (QList<TaskLink>{{m_leaseA, "A1", "Tia", Money::fromCents(700), false}}));
}

void tst_TaskWindows::entryNoticeDataFile()
{
    const qint64 id = task("T");
    open(id);
    click(m_task.get(), "EntryNoticeBtn");
    // With no linked leases the button only reports that there is nothing to write.
    QCOMPARE(m_responder->texts(), QStringList{"There are no linked leases to produce Entry Notices for!"});

    click(m_task.get(), "CloseBtn");
    Fixture::insertTaskLink(db(), {.taskID = id, .ID = m_leaseB, .propertyID = "B2", .name = "Sam"});
    // The agency name set here is expected as the last value of the data row.
    m_data->dm.AgencyCompany = QStringLiteral("Harbour Realty");
    open(id);
    click(m_task.get(), "EntryNoticeBtn");
    QVERIFY(m_responder->texts().last().startsWith(QStringLiteral("The data of 1 entry notice(s) has been written to ")));
    QFile file(m_data->dm.AppDir + QStringLiteral("mailmerge/lastmerge.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is written under AppDir in mailmerge and must not be readable by group or others.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Lines end in CRLF and fields are tab-separated: a header of names, then one row per linked
    // lease, one here.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList names = lines[0].split(QLatin1Char('\t'));
    const QStringList values = lines[1].split(QLatin1Char('\t'));
    QCOMPARE(names.mid(0, 4), (QStringList{"ID", "date_created", "datedue", "timedue"}));
    // ID is the lease key, the two dates are the task's creation and due dates two days either
    // side of Now, and the due time is Now's time.
    QCOMPARE(values.mid(0, 4), (QStringList{QString::number(m_leaseB), "2024-08-13", "2024-08-17", "10:00:00"}));
    QCOMPARE(values.at(names.indexOf("tenantname1")), QStringLiteral("Sam"));
    QCOMPARE(values.last(), QStringLiteral("Harbour Realty"));
}

void tst_TaskWindows::wizardPagesAndFinish()
{
    TTaskWizard wizard;
    wizard.setClock([] { return Now; });
    wizard.show();
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Task Wizard (Step 1)"));
    // The first page is Step 1, and its Next button reads Start.
    QCOMPARE(child<QPushButton>(&wizard, "NextBtn")->text(), QStringLiteral("Start"));
    click(&wizard, "NextBtn");
    QCOMPARE(m_responder->texts().last(), QStringLiteral("You need to correct the following:\n\n - Title is blank\n - "
                                                         "Description is blank\n - Task Type not selected"));
    // An empty details page lists all three problems and the wizard stays on page 0.
    QCOMPARE(wizard.wizard()->GetPageIndex(), 0);

    child<QLineEdit>(&wizard, "TitleEdit")->setText("Entry notice");
    child<QPlainTextEdit>(&wizard, "DescriptionMemo")->setPlainText("Form 9");
    child<RadioGroup>(&wizard, "TaskTypeGroup")->setValue("T");
    wizard.TaskTypeGroupClick();
    click(&wizard, "NextBtn");
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Task Wizard (Step 2)"));
    // Every active lease is offered, both leases of A1 among them.
    QCOMPARE(wizard.FromItems()->rowCount(), 3);

    // Nine this morning has passed.
    click(&wizard, "NextBtn");
    QCOMPARE(m_responder->texts().last(), QStringLiteral("You need to correct the following:\n\n - Due date / time must be in the future!"));
    child<QDateEdit>(&wizard, "DateDue")->setDate(Now.date().addDays(3));
    child<QCheckBox>(&wizard, "AlarmCheckBox")->click();
    // Ticking the alarm after choosing a due date three days on proposes the day before due as the
    // alarm date.
    QCOMPARE(child<QDateEdit>(&wizard, "AlarmDate")->date(), Now.date().addDays(2));
    click(&wizard, "NextBtn");
    // The dates now pass and the wizard moves to page 2, the lease selection.
    QCOMPARE(wizard.wizard()->GetPageIndex(), 2);

    click(&wizard, "SelectBtn");
    // Two Select clicks move two leases to the chosen list, which the review page then shows.
    click(&wizard, "SelectBtn");
    click(&wizard, "NextBtn");
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Task Wizard (Review)"));
    QCOMPARE(wizard.ReviewItemsModel()->rowCount(), 2);
    // The amount edited here on review row 1 must reach the stored link.
    wizard.ReviewItemsModel()->setData(wizard.ReviewItemsModel()->index(1, TaskLinkModel::AmountColumn),
                                       QVariant::fromValue(Money::fromCents(4500)));

    m_responder->answerQuestions({false});
    click(&wizard, "NextBtn");
    // Answering no to the confirmation writes nothing.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM task").toInt(), 0);
    m_responder->answerQuestions({true});
    click(&wizard, "NextBtn");
    QCOMPARE(m_responder->texts().last(), QStringLiteral("Are you sure you wish to create the Task?"));
    // Answering yes creates the task and its links, sets Saved and closes the wizard as Accepted.
    QVERIFY(wizard.Saved);
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    const qint64 id = m_data->scalar("SELECT taskID FROM task").toLongLong();
    const QList<TaskLink> links = TaskLinkStore::load(db(), id);
    QCOMPARE(links.size(), 2);
    QCOMPARE(links[1].amount, Money::fromCents(4500));
    const std::optional<TaskRecord> made = TaskRecord::load(m_data->dm.db(), id);
    QCOMPARE(made->tasktype, QStringLiteral("T"));
    // Due and alarm keep the 9:00 time the dates page started with, on the chosen days.
    QCOMPARE(made->date_due, QDateTime(Now.date().addDays(3), QTime(9, 0)));
    QVERIFY(made->alarmset);
    QCOMPARE(made->alarmtime, QDateTime(Now.date().addDays(2), QTime(9, 0)));
}

void tst_TaskWindows::wizardGeneralTaskSkipsSelection()
{
    TTaskWizard wizard;
    wizard.setClock([] { return Now; });
    wizard.show();
    child<QLineEdit>(&wizard, "TitleEdit")->setText("Call");
    child<QPlainTextEdit>(&wizard, "DescriptionMemo")->setPlainText("Ring back");
    child<RadioGroup>(&wizard, "TaskTypeGroup")->setValue("G");
    wizard.TaskTypeGroupClick();
    click(&wizard, "NextBtn");
    child<QDateEdit>(&wizard, "DateDue")->setDate(Now.date().addDays(1));
    click(&wizard, "NextBtn");
    // A general task goes from the dates page straight to page 3, the review, skipping lease
    // selection.
    QCOMPARE(wizard.wizard()->GetPageIndex(), 3);
    m_responder->answerQuestions({true});
    click(&wizard, "NextBtn");
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM task WHERE tasktype = 'G'").toInt(), 1);
    // No link rows are written for it.
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM tasklink").toInt(), 0);

    // The next show starts afresh.
    wizard.show();
    QCOMPARE(wizard.wizard()->GetPageIndex(), 0);
    QVERIFY(child<QLineEdit>(&wizard, "TitleEdit")->text().isEmpty());
}

QTEST_MAIN(tst_TaskWindows)
#include "tst_taskwindows.moc"

/*
 * Drives the TLeaseSelect window through its widgets against a fresh database for each test. init
 * seeds two owners, two rent-roll properties and one property off the roll, plus two RIV2 leases.
 * ScriptedResponder records the message boxes raised, and cleanup fails the test if any of them
 * was unscripted. Each test sets a mode through SelectMode before showing, moves the grid's
 * current row and clicks Save. It then reads the Accepted flag and the output strings the window
 * fills.
 */
#include "register/LeaseSelectForm.h"

#include "platform/widgets/LookupCombo.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Every refusal box starts with this heading, followed by one " - " line per problem.
const QString Heading = QStringLiteral("Selection cannot be accepted because:\n");

} // namespace

class tst_LeaseSelect : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void leaseMode();
    void propertyMode();
    void searchThatFindsNothingKeepsTheGrid();
    void propertyWithoutLeases();
    void leaseListFollowsTheCurrentRow();
    void cancelKeepsTheLastChoice();
    void nothingOnTheRentRoll();

private:
    // SelectMode is set before show because the title, hidden columns and lease widgets checked
    // right after showing already reflect the mode.
    void showIn(int mode)
    {
        m_window->SelectMode = mode;
        m_window->show();
    }
    // Clicking Save runs the same checks a user triggers, message box included.
    void accept() { QTest::mouseClick(m_window->SaveBtn, Qt::LeftButton); }
    // Collects the display text of every row in one column, as the grid's model presents it.
    QStringList gridColumn(int column) const
    {
        QStringList texts;
        const QAbstractItemModel* model = m_window->PropertyGrid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    // Sets the current row at column 0. The lease list follows the current row, so no click is
    // needed.
    void currentRow(int row) { m_window->PropertyGrid->setCurrentIndex(m_window->PropertyGrid->model()->index(row, 0)); }

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_boxes;
    std::unique_ptr<TLeaseSelect> m_window;
    qint64 m_olive = 0, m_bob = 0, m_oldLease = 0, m_newLease = 0;
};

void tst_LeaseSelect::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_olive = Fixture::insertOwner(m_data->db(), {.firstname = "Olive", .lastname = "Owner"});
    m_bob = Fixture::insertOwner(m_data->db(), {.firstname = "Bob", .lastname = "Buyer"});
    Fixture::insertProperty(m_data->db(), {.propertyID = "HILL1", .ownerID = m_olive, .suburb = "", .city = ""});
    Fixture::insertProperty(m_data->db(), {.propertyID = "RIV2", .ownerID = m_olive});
    Fixture::insertProperty(m_data->db(), {.propertyID = "OFF9", .ownerID = m_olive, .rentroll = false});
    // RIV2 changes hands between its two leases.
    m_oldLease = Fixture::insertLease(m_data->db(), {.propertyID = "RIV2", .status = 2, .tenantname1 = "Ann", .tenantname2 = "Al"});
    m_data->exec(QStringLiteral("UPDATE property SET ownerID = %1 WHERE propertyID = 'RIV2'").arg(m_bob));
    m_newLease = Fixture::insertLease(m_data->db(), {.propertyID = "RIV2", .tenantname1 = "Cy"});
    m_boxes = std::make_unique<ScriptedResponder>();
    m_window = std::make_unique<TLeaseSelect>();
}

void tst_LeaseSelect::cleanup()
{
    // The window is destroyed first, so anything it raises while closing is still recorded before
    // the unexpected list is checked.
    m_window.reset();
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
    m_boxes.reset();
    m_data.reset();
}

void tst_LeaseSelect::leaseMode()
{
    showIn(0);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("LeaseSelect"));
    QCOMPARE(m_window->TitleLabel->text(), QStringLiteral("Select a Lease"));
    QVERIFY(m_window->LeaseLookup->isVisible() && m_window->SelectLeaseLabel->isVisible());
    // In lease mode columns 2 and 3 are hidden; property mode shows column 3, the owner name.
    QVERIFY(m_window->PropertyGrid->isColumnHidden(2) && m_window->PropertyGrid->isColumnHidden(3));
    QCOMPARE(gridColumn(0), (QStringList{"HILL1", "RIV2"}));
    // HILL1's blank suburb and city leave only the street.
    QCOMPARE(gridColumn(1), (QStringList{"10 River Road", "10 River Road, New Farm, Brisbane"}));

    // The first property is current; its leases are listed, none chosen.
    QCOMPARE(m_window->LeaseLookup->rowCount(), 0);
    // Row 1 is RIV2, whose two leases now fill the lookup.
    currentRow(1);
    QCOMPARE(m_window->LeaseLookup->rowCount(), 2);
    QCOMPARE(m_window->LeaseLookup->currentIndex(), -1);
    accept();
    QCOMPARE(m_boxes->texts(), QStringList{Heading + QStringLiteral("\n - A lease was not selected")});
    // A refused accept leaves Accepted false and the window open.
    QVERIFY(!m_window->Accepted);

    QVERIFY(m_window->LeaseLookup->setCurrentKey(m_oldLease));
    accept();
    QVERIFY(m_window->Accepted);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->PropertyIDStr, QStringLiteral("RIV2"));
    QCOMPARE(m_window->AddressStr, QStringLiteral("10 River Road, New Farm, Brisbane"));
    QCOMPARE(m_window->LeaseIDStr, QString::number(m_oldLease));
    QCOMPARE(m_window->TenantsStr, QStringLiteral("Ann, Al"));
    // The owner recorded on the lease, not the property's present owner.
    QCOMPARE(m_window->OwnerIDStr, QString::number(m_olive));
    // Lease mode leaves the owner name empty.
    QCOMPARE(m_window->OwnerNameStr, QString());
}

void tst_LeaseSelect::propertyMode()
{
    showIn(1);
    QCOMPARE(m_window->TitleLabel->text(), QStringLiteral("Select a Property"));
    QVERIFY(m_window->LeaseLookup->isHidden() && m_window->SelectLeaseLabel->isHidden());
    QVERIFY(m_window->PropertyGrid->isColumnHidden(2));
    QVERIFY(!m_window->PropertyGrid->isColumnHidden(3));
    // Owner names follow each property's present owner, so RIV2 shows Bob even though its first
    // lease recorded Olive.
    QCOMPARE(gridColumn(3), (QStringList{"Olive Owner", "Bob Buyer"}));
    currentRow(1);
    accept();
    QVERIFY(m_window->Accepted);
    QCOMPARE(m_window->PropertyIDStr, QStringLiteral("RIV2"));
    QCOMPARE(m_window->LeaseIDStr, QString());
    QCOMPARE(m_window->TenantsStr, QString());
    QCOMPARE(m_window->OwnerIDStr, QString::number(m_bob));
    QCOMPARE(m_window->OwnerNameStr, QStringLiteral("Bob Buyer"));
    // No box at all is raised, because a property alone passes the check in this mode.
    QVERIFY(m_boxes->requests.isEmpty());
}

void tst_LeaseSelect::searchThatFindsNothingKeepsTheGrid()
{
    showIn(0);
    // The filter runs on each keystroke. "iv" leaves only RIV2, which becomes current and lists
    // its two leases.
    QTest::keyClicks(m_window->SearchEdit, QStringLiteral("iv"));
    QCOMPARE(gridColumn(0), QStringList{"RIV2"});
    QCOMPARE(m_window->LeaseLookup->rowCount(), 2);
    // The full text "ivzz" matches nothing, yet the grid keeps showing RIV2 while the lease list
    // is emptied.
    QTest::keyClicks(m_window->SearchEdit, QStringLiteral("zz"));
    QCOMPARE(gridColumn(0), QStringList{"RIV2"});
    QCOMPARE(m_window->LeaseLookup->rowCount(), 0);
    accept();
    QCOMPARE(m_boxes->texts(), QStringList{Heading + QStringLiteral("\n - A lease was not selected")});

    // A property can still be chosen from what the grid shows.
    m_window->SelectMode = 1;
    accept();
    QVERIFY(m_window->Accepted);
    QCOMPARE(m_window->PropertyIDStr, QStringLiteral("RIV2"));
}

void tst_LeaseSelect::propertyWithoutLeases()
{
    showIn(0);
    // On show, the first row (HILL1) is current, and it has no leases.
    QCOMPARE(m_window->PropertyGrid->currentIndex().row(), 0);
    QCOMPARE(m_window->LeaseLookup->rowCount(), 0);
    accept();
    QCOMPARE(m_boxes->texts(), QStringList{Heading + QStringLiteral("\n - A lease was not selected")});
    QVERIFY(m_window->isVisible());
}

void tst_LeaseSelect::leaseListFollowsTheCurrentRow()
{
    showIn(0);
    m_window->PropertyGrid->setFocus();
    // Arrow keys move the current row and the lease list refreshes each time; the later lease is
    // listed second.
    QTest::keyClick(m_window->PropertyGrid, Qt::Key_Down);
    QCOMPARE(m_window->PropertyGrid->currentIndex().row(), 1);
    QCOMPARE(m_window->LeaseLookup->rowCount(), 2);
    QCOMPARE(m_window->LeaseLookup->keyAt(1).toLongLong(), m_newLease);
    QTest::keyClick(m_window->PropertyGrid, Qt::Key_Up);
    QCOMPARE(m_window->LeaseLookup->rowCount(), 0);
}

void tst_LeaseSelect::cancelKeepsTheLastChoice()
{
    showIn(0);
    currentRow(1);
    m_window->LeaseLookup->setCurrentKey(m_newLease);
    accept();
    QVERIFY(m_window->Accepted);

    // Showing again clears Accepted but keeps the strings from the last accepted choice. Closing
    // does not overwrite them.
    showIn(1);
    QVERIFY(!m_window->Accepted);
    currentRow(0);
    QTest::mouseClick(m_window->CloseBtn, Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_window->Accepted);
    QCOMPARE(m_window->PropertyIDStr, QStringLiteral("RIV2"));
    QCOMPARE(m_window->LeaseIDStr, QString::number(m_newLease));
    QCOMPARE(m_window->TenantsStr, QStringLiteral("Cy"));
}

void tst_LeaseSelect::nothingOnTheRentRoll()
{
    // With nothing on the rent roll the grid is empty, and both reasons arrive in a single box,
    // property first.
    m_data->exec(QStringLiteral("UPDATE property SET rentroll = 0"));
    showIn(0);
    QCOMPARE(m_window->PropertyGrid->model()->rowCount(), 0);
    accept();
    QCOMPARE(m_boxes->texts(),
             QStringList{Heading + QStringLiteral("\n - A property was not selected\n - A lease was not selected")});
}

// QTEST_MAIN creates the application object the widgets need.
QTEST_MAIN(tst_LeaseSelect)
#include "tst_leaseselect.moc"

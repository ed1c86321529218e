#pragma once

#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"

#include "accounting/NonRentalSelection.h"
#include "accounting/Receipting.h"

#include <QTest>

#include <memory>

// What the tests of a receipting operation without its window arrange alike: a fresh data
// module with the next receipt number the test chooses and July 2024 open, scripted message
// boxes, the receipts previewed, and property PROP1 of one owner. A test class derives from it
// beside QObject, calls arrange() in init() and finish() in cleanup().
class ReceiptingTest {
public:
    // A lease on PROP1 as the picker returns it.
    static NonRentalSelection leasePick(qint64 owner, qint64 lease, const QString& tenants)
    {
        NonRentalSelection pick;
        pick.propertyID = QStringLiteral("PROP1");
        pick.leaseID = QString::number(lease);
        pick.ownerID = QString::number(owner);
        pick.tenants = tenants;
        return pick;
    }

protected:
    void arrange(int nextReceipt, const Fixture::Owner& owner = {})
    {
        m_data = std::make_unique<ConnectedDataModule>();
        m_responder = std::make_unique<ScriptedResponder>();
        m_previewed.clear();
        m_data->exec(QStringLiteral("UPDATE options SET nextreceipt = %1").arg(nextReceipt));
        Fixture::setOpenPeriod(db(), QDate(2024, 7, 1), QDate(2024, 7, 31));
        m_owner = Fixture::insertOwner(db(), owner);
        Fixture::insertProperty(db(), {.propertyID = QStringLiteral("PROP1"), .ownerID = m_owner});
    }

    // A message box that no test scripted fails the test.
    void finish()
    {
        QCOMPARE(m_responder->unexpected, QStringList());
        m_responder.reset();
        m_data.reset();
    }

    Database& db() { return m_data->db(); }
    // The procedure on the test's data module, each previewed receipt noted.
    Receipting receipting()
    {
        return Receipting(m_data->dm, [this](const QString& ref) { m_previewed << ref; });
    }

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_responder;
    QStringList m_previewed;
    qint64 m_owner = 0;
};

/*
 * Drives lease creation and editing through the real program windows. The test registers and
 * creates every window under a main window and adds a property with an owner. It installs a modal
 * driver on ScriptedResponder that fills each window as it runs: the lease wizard page by page,
 * and the lease window with a bond number. Any report preview is handled by capturing its prepared
 * texts. Clicking AddLeaseBtn runs the wizard, and the created lease is then opened in the lease
 * window inside a TransactionGuard, saved and committed before the database is read.
 */
#include "app/ProgramWindows.h"
#include "platform/db/TransactionGuard.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "register/LeaseForm.h"
#include "register/LeaseWizardForm.h"
#include "reporting/ReportForm.h"
#include "shell/MainForm.h"
#include "shell/WindowRegistry.h"
#include "tests/support/Fixture.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TestProgramFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The lease windows as the program makes them: Add Lease on the leases page opens the lease
// wizard, whose new lease's agreement the report host previews, and the lease it creates is then
// edited in the lease window inside its opener's transaction.
class tst_LeaseWindows : public QObject {
    Q_OBJECT
private slots:
    void createAndEditALease();
};

void tst_LeaseWindows::createAndEditALease()
{
    TestProgramFolder folder;
    linkReportTemplates(folder.path());
    folder.exec(QStringLiteral("UPDATE options SET leasetype = 'Q'"));
    ScriptedResponder responder;
    WindowRegistry windows;
    addProgramWindows(windows);
    TMain main(windows);
    // The splash text and progress callbacks are ignored; createAll sets the global window
    // pointers checked next.
    windows.createAll(&main, [](const QString&) {}, [](int) {});
    QVERIFY(LeaseWizard && Lease && Report);
    Fixture::insertProperty(DM->QuorvalenDatabase, {.ownerID = Fixture::insertOwner(DM->QuorvalenDatabase)});

    QStringList agreement;
    // Previews are read and accepted without being shown. Other windows are shown so the clicks
    // take effect, and their result is read before they are hidden.
    responder.setModalDriver([&](QDialog* window) {
        if (qobject_cast<ReportPreview*>(window)) {
            agreement = reportTexts(Report->frxReport1->preparedPages());
            return int(QDialog::Accepted);
        }
        window->show();
        if (window == LeaseWizard) {
            auto next = [] { LeaseWizard->NextBtn->click(); };
            LeaseWizard->PropertyGrid->setCurrentIndex(LeaseWizard->PropertyGrid->model()->index(0, 0));
            next();
            LeaseWizard->TenantName[0]->setText(QStringLiteral("Tess Tenant"));
            next();
            LeaseWizard->StartOfLease->setDate(QDate(2024, 7, 1));
            LeaseWizard->EndOfLease->setDate(QDate(2024, 7, 28));
            // Weekly from 1 to 28 July is four periods, which matches the 4 rent rows counted
            // after the wizard.
            LeaseWizard->PeriodComboBox->setCurrentIndex(int(PayPeriod::Weekly));
            LeaseWizard->Amount->setText(QStringLiteral("400"));
            LeaseWizard->LeaseStatusRadioGroup->setValue(QStringLiteral("1"));
            LeaseWizard->PaymentsBtn->click();
            next();
            LeaseWizard->PrintLeaseCheckBox->setChecked(true);
            next();
        } else if (window == Lease) {
            Lease->findChild<QLineEdit*>(QStringLiteral("bondno"))->setText(QStringLiteral("B-77"));
            Lease->SaveBtn->click();
        }
        const int result = window->result();
        window->hide();
        return result;
    });

    // One yes is queued for the questions asked while the wizard runs.
    responder.answerQuestions({true});
    main.findChild<QPushButton*>(QStringLiteral("AddLeaseBtn"))->click();
    QVERIFY(LeaseWizard->Saved);
    QVERIFY(agreement.contains(QStringLiteral("Tess Tenant")));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM rent")).toInt(), 4);
    const qint64 leaseID = folder.scalar(QStringLiteral("SELECT leaseID FROM lease")).toLongLong();

    TransactionGuard transaction(DM->QuorvalenDatabase);
    QVERIFY(Lease->OpenLease(leaseID));
    windows.showModal(QStringLiteral("Lease"));
    QVERIFY(Lease->Saved);
    // The bond number is read only after this commit.
    transaction.Commit();
    QCOMPARE(folder.scalar(QStringLiteral("SELECT bondno FROM lease")).toString(), QStringLiteral("B-77"));
    // Any prompt the responder had no script for is recorded in unexpected.
    QVERIFY(responder.unexpected.isEmpty());
}

QTEST_MAIN(tst_LeaseWindows)
#include "tst_leasewindows.moc"

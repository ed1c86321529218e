/*
 * Lists each window with its splash text, global name, splash value and factory, then creates them
 * behind a splash screen. addProgramWindows only records the lines. createProgramWindows shows the
 * splash, and the registry's createAll reports each step's text and value through two callbacks.
 * Those callbacks reach the splash through the global Loading pointer, which is pointed at a
 * splash that lives on the stack of createProgramWindows, so the callbacks must not run after it
 * returns.
 */
#include "app/ProgramWindows.h"

#include "accounting/BankRecForm.h"
#include "accounting/BanksForm.h"
#include "accounting/EndOfMonthForm.h"
#include "accounting/NonRentalForm.h"
#include "accounting/ProcessOwnerStatementsForm.h"
#include "accounting/RentPaidForm.h"
#include "register/AddressAutoFillForm.h"
#include "register/LeaseForm.h"
#include "register/LeaseSelectForm.h"
#include "register/LeaseWizardForm.h"
#include "register/LinkedItemsForm.h"
#include "register/OwnersForm.h"
#include "register/PostcodeForm.h"
#include "register/PropertyForm.h"
#include "register/TaskForm.h"
#include "register/TaskWizardForm.h"
#include "reporting/ReportForm.h"
#include "shell/AboutForm.h"
#include "shell/DatabaseSetupForm.h"
#include "shell/DataModule.h"
#include "shell/FirstTimeForm.h"
#include "shell/LoadingForm.h"
#include "shell/OptionsForm.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QEventLoop>

// One line per window: the splash text, the global instance's name, the splash bar's value after
// it, and the factory that makes it. A window that is not built yet has no factory; its line
// stays so that the splash values keep their places.
void addProgramWindows(WindowRegistry& windows)
{
    using W = WindowRegistry;
    windows.add(QStringLiteral("Owners"), QStringLiteral("Owners"), 6, W::create(Owners));
    windows.add(QStringLiteral("Property"), QStringLiteral("Property"), 9, W::create(Property));
    windows.add(QStringLiteral("Leases"), QStringLiteral("Lease"), 12, W::create(Lease));
    windows.add(QStringLiteral("Tasks"), QStringLiteral("Task"), 15, W::create(Task));
    windows.add(QStringLiteral("Transactions"), QStringLiteral("Transactions"), 18);
    windows.add(QStringLiteral("About"), QStringLiteral("About"), 21, W::create(About));
    windows.add(QStringLiteral("Postcode"), QStringLiteral("Postcode"), 24, W::create(Postcode));
    windows.add(QStringLiteral("Auto Address Fill"), QStringLiteral("AddressAutoFill"), 27, W::create(AddressAutoFill));
    windows.add(QStringLiteral("Reports"), QStringLiteral("Report"), 30, W::create(Report));
    windows.add(QStringLiteral("Task Wizard"), QStringLiteral("TaskWizard"), 33, W::create(TaskWizard));
    windows.add(QStringLiteral("Linked Items"), QStringLiteral("LinkedItems"), 36, W::create(LinkedItems));
    windows.add(QStringLiteral("Lease Wizard"), QStringLiteral("LeaseWizard"), 39, W::create(LeaseWizard));
    windows.add(QStringLiteral("Options"), QStringLiteral("OptionsSettings"), 42, W::create(OptionsSettings));
    windows.add(QStringLiteral("Rent Paid"), QStringLiteral("RentPaid"), 45, W::create(RentPaid));
    windows.add(QStringLiteral("Non Rental"), QStringLiteral("NonRental"), 48, W::create(NonRental));
    windows.add(QStringLiteral("Backup Data"), QStringLiteral("BackupData"), 51);
    windows.add(QStringLiteral("Lease Select"), QStringLiteral("LeaseSelect"), 57, W::create(LeaseSelect));
    windows.add(QStringLiteral("End Of Month"), QStringLiteral("EndOfMonth"), 60,
                [&windows, make = W::create(EndOfMonth)](QWidget* parent) {
                    QDialog* window = make(parent);
                    EndOfMonth->Windows = &windows;
                    EndOfMonth->PreviewReport = [](const TEndOfMonth::ReportRequest& r) {
                        // When the Report window was not created, the preview request is dropped.
                        // The template is passed as its base name: "owners.rpt" becomes "owners".
                        if (Report)
                            Report->PreviewListing(QFileInfo(r.templateName).completeBaseName(), r.title, r.description, r.sql,
                                                   r.values);
                    };
                    return window;
                });
    windows.add(QStringLiteral("Global Posting"), QStringLiteral("GlobalPosting"), 63);
    windows.add(QStringLiteral("Report Options"), QStringLiteral("ReportOptions"), 66);
    windows.add(QStringLiteral("Database Setup"), QStringLiteral("DatabaseSetup"), 69, W::create(DatabaseSetup));
    windows.add(QStringLiteral("Bank Reconciliation"), QStringLiteral("BankRec"), 72, W::create(BankRec));
    windows.add(QStringLiteral("Banks"), QStringLiteral("Banks"), 75, W::create(Banks));
    windows.add(QStringLiteral("Historic Transactions"), QStringLiteral("HistoricTransactions"), 78);
    windows.add(QStringLiteral("Import Transactions"), QStringLiteral("ImportTrans"), 80);
    windows.add(QStringLiteral("Task Posting"), QStringLiteral("TaskPosting"), 85);
    windows.add(QStringLiteral("First Time"), QStringLiteral("FirstTime"), 90, W::create(FirstTime));
    windows.add(QStringLiteral("Reprint Receipts"), QStringLiteral("ReprintReceipts"), 91);
    windows.add(QStringLiteral("Restore Data"), QStringLiteral("RestoreData"), 92);
    windows.add(QStringLiteral("Availability Grid"), QStringLiteral("Availability"), 94);
    windows.add(QStringLiteral("Lease Copy"), QStringLiteral("LeaseCopy"), 96);
    windows.add(QStringLiteral("Expense Import"), QStringLiteral("ImportExpense"), 98);
    windows.add(QStringLiteral("Receipt Refund"), QStringLiteral("ReceiptRefund"), 100);
    // This line shares 100 with Receipt Refund, so the bar already stands at 100 before this
    // window is made.
    windows.add(QStringLiteral("Process Owner Statements"), QStringLiteral("ProcessOwnerStatements"), 100,
                W::create(ProcessOwnerStatements));
    windows.add(QStringLiteral("Tenants ABA"), QStringLiteral("TenantABA"), W::ProgressUnchanged);
}

void createProgramWindows(WindowRegistry& windows, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The splash image is found under the data module's AppDir, so DM must be set before this
    // runs.
    TLoading splash(DM->AppDir + QStringLiteral("resources/splash.jpg"));
    Loading = &splash;
    splash.show();
    // Lets the splash paint before the long creation starts, without handling clicks or keys in
    // the meantime.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    splash.repaint();
    // 3 is the starting value, below the 6 that the first line sets.
    splash.SetProgress(3);
    windows.createAll(
        parent, [](const QString& text) { Loading->SetStep(text); }, [](int value) { Loading->SetProgress(value); });
    // If createAll throws, this line is skipped; main's catch restores the cursor instead.
    QApplication::restoreOverrideCursor();
}

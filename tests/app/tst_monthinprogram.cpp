#include "accounting/BankRecForm.h"
#include "accounting/EndOfMonthForm.h"
#include "accounting/NonRentalForm.h"
#include "accounting/OtherIncomePage.h"
#include "accounting/ProcessOwnerStatementsForm.h"
#include "app/ProgramWindows.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "register/LeaseSelectForm.h"
#include "reporting/ReportForm.h"
#include "shell/MainForm.h"
#include "shell/WindowRegistry.h"
#include "tests/support/Controls.h"
#include "tests/support/FakeMailer.h"
#include "tests/support/Fixture.h"
#include "tests/support/ProgramFiles.h"
#include "tests/support/ReportTemplates.h"
#include "tests/support/ScriptedResponder.h"
#include "tests/support/TestProgramFolder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// A month of a small agency in the program as it is wired: a bond and other income received
// through the non-rental window, then the month end run from the main window through every
// page of its wizard, with the bank reconciliation and the owner statements in their own windows.
class tst_MonthInProgram : public QObject {
    Q_OBJECT
private slots:
    void receiptsThenTheMonthEndSaved();
};

namespace {

struct Agency {
    QDate first, last;   // the open month, today within it
    qint64 olive = 0, bruce = 0;
    qint64 oliveLease = 0, bruceLease = 0;
};

// Three owners, each with a property let and its rent in; Olive is e-mailed, Bruce e-mailed
// and printed, Paula printed; Olive and Bruce are paid through the bank file.
Agency smallAgency(Database& db)
{
    Agency a;
    a.first = QDate::currentDate().addDays(1 - QDate::currentDate().day());
    a.last = a.first.addMonths(1).addDays(-1);
    Fixture::setOpenPeriod(db, a.first, a.last);
    db.execute(QStringLiteral("UPDATE options SET trust_company = 'Harbour Realty', trust_bank = 'WBC', "
                              "trust_usernumber = '123456', trust_BSB = '032-000', trust_accountno = '123456', "
                              "trust_usertrace = 'Harbour Trust'"));
    a.olive = Fixture::insertOwner(db, {.bankfile = true, .postageandhandling = Money::fromCents(550), .postoremail = "E"});
    a.bruce = Fixture::insertOwner(db, {.firstname = "Bruce", .lastname = "Bay", .email = "bruce@example.com",
                                        .accname = "B Bay", .bankfile = true, .postoremail = "B"});
    const qint64 paula = Fixture::insertOwner(db, {.firstname = "Paula", .lastname = "Post", .email = ""});
    const struct {
        const char* property;
        qint64 owner;
        const char* tenant;
        Money rent;
    } lets[] = {{"PROP1", a.olive, "Tess Tenant", Money::fromDollars(800)},
                {"PROP2", a.bruce, "Tom Tenant", Money::fromDollars(600)},
                {"PROP3", paula, "Tia Tenant", Money::fromDollars(500)}};
    QList<qint64> leases;
    for (const auto& let : lets) {
        const QString property = QString::fromLatin1(let.property);
        Fixture::insertProperty(db, {.propertyID = property, .ownerID = let.owner});
        leases << Fixture::insertLease(db, {.propertyID = property, .tenantname1 = QString::fromLatin1(let.tenant)});
        Fixture::insertTrans(db, {.date = a.first, .ref = QString::number(leases.size()), .gross = let.rent,
                                  .leaseID = leases.last(), .propertyID = property, .ownerID = let.owner});
    }
    a.oliveLease = leases[0];
    a.bruceLease = leases[1];
    return a;
}

// The lease picker as the user works it: the property searched for, then its lease chosen.
void pickLease(TLeaseSelect* picker, const QString& property, qint64 lease)
{
    type(picker, "SearchEdit", property);
    QVERIFY(picker->LeaseLookup->setCurrentKey(lease));
    click(picker, "SaveBtn");
}

} // namespace

void tst_MonthInProgram::receiptsThenTheMonthEndSaved()
{
    TestProgramFolder folder;
    linkReportTemplates(folder.path());
    QVERIFY(copyProgramFile(folder.path(), QStringLiteral("misc/blank_rec.bkr")));
    ScriptedResponder responder;
    WindowRegistry windows;
    addProgramWindows(windows);
    TMain main(windows);
    windows.createAll(&main, [](const QString&) {}, [](int) {});
    responder.requests.clear();   // windows missing their pictures here, which is theirs to tell
    auto owned = std::make_unique<FakeMailer>();
    FakeMailer& mailer = *owned;
    DM->setMailer(std::move(owned));
    const Agency agency = smallAgency(DM->QuorvalenDatabase);

    // Every modal window runs the script given for it while it is shown, as exec() shows it;
    // previews are looked at and closed.
    QHash<QDialog*, std::function<void()>> scripts;
    QStringList opened, leftOpen;
    responder.setModalDriver([&](QDialog* window) {
        if (qobject_cast<ReportPreview*>(window)) {
            opened << QStringLiteral("Preview ") + QFileInfo(Report->frxReport1->reportTemplate().fileName).completeBaseName();
            return int(QDialog::Accepted);
        }
        opened << window->objectName();
        const std::function<void()> script = scripts.value(window);
        if (!script)
            return int(QDialog::Rejected);
        window->setResult(0);
        window->show();
        script();
        if (window->isVisible())
            leftOpen << window->objectName();
        window->hide();
        return window->result();
    });

    // A bond received and lodged, and water usage received and paid on to the water board.
    int receipts = 0;
    scripts[NonRental] = [&] {
        if (receipts++ == 0) {
            NonRental->FunctionComboBox->setCurrentIndex(TNonRental::Bond);
            scripts[LeaseSelect] = [&] { pickLease(LeaseSelect, QStringLiteral("PROP1"), agency.oliveLease); };
            click(NonRental, "BondSelectLeaseBtn");
            control<QComboBox>(NonRental, "BondPaymentTypeComboBox1")->setCurrentText(QStringLiteral("Cash"));
            type(NonRental, "BondTransDetails1", QStringLiteral("Bond received"));
            type(NonRental, "BondAmountPaidEdit1", QStringLiteral("1600"));
            type(NonRental, "BondTransDetails2", QStringLiteral("Bond lodged"));
            type(NonRental, "BondAmountPaidEdit2", QStringLiteral("1600"));
        } else {
            NonRental->FunctionComboBox->setCurrentIndex(TNonRental::Other);
            auto* page = control<OtherIncomePage>(NonRental, "OtherTabSheet");
            scripts[LeaseSelect] = [&] { pickLease(LeaseSelect, QStringLiteral("PROP2"), agency.bruceLease); };
            click(page, "OtherSelectLeaseBtn");
            page->OtherPaymentTypeComboBox->setCurrentText(QStringLiteral("Cash"));
            type(page, "OtherTransDetails", QStringLiteral("Water usage"));
            type(page, "OtherAmountPaidEdit", QStringLiteral("330"));
            for (QComboBox* fee : {page->OtherCommYNComboBox, page->OtherManagementYNComboBox, page->OtherUserDefinedYNComboBox})
                fee->setCurrentText(QStringLiteral("NO"));
            QAbstractItemModel* items = page->OtherGrid->model();
            items->setData(items->index(0, OtherIncomePage::TypeColumn), QStringLiteral("Payment"));
            items->setData(items->index(0, OtherIncomePage::DetailsColumn), QStringLiteral("Water board"));
            items->setData(items->index(0, OtherIncomePage::AmountColumn), QVariant::fromValue(Money::fromDollars(330)));
        }
        click(NonRental, "SaveBtn");
    };
    responder.answerQuestions({true, true});
    for (int i = 0; i < 2; ++i)
        control<QAction>(&main, "NonRental1")->trigger();
    QCOMPARE(folder.rows(QStringLiteral("SELECT transtype, gross FROM trans WHERE transtype <> 'R' ORDER BY transID")),
             (QStringList{"B|16000000", "BP|16000000", "O|3300000", "P|3300000"}));

    // The bank statement shows the month's cash: 1900 of rent, the bond in and out, the water
    // usage in and out.
    scripts[BankRec] = [&] {
        auto* sheet = control<QTableView>(BankRec, "AdvSpreadGrid1");
        QVERIFY(sheet->model()->setData(sheet->model()->index(5, 4), QVariant::fromValue(Money::fromDollars(1900))));
        click(BankRec, "CloseBtn");
    };
    // The statements printed to PDF files, through the window's print seam.
    QTemporaryDir printed;
    QStringList prints;
    ProcessOwnerStatements->PrintStatement = [&](ReportEngine& engine) {
        prints << Report->ReportExtra.section(QLatin1Char('\n'), 0, 0);
        engine.printer().setOutputFormat(QPrinter::PdfFormat);
        engine.printer().setOutputFileName(printed.filePath(QStringLiteral("%1.pdf").arg(prints.size())));
        return engine.print();
    };
    scripts[ProcessOwnerStatements] = [&] { click(ProcessOwnerStatements, "PrintEmailOwnerStatementsBtn"); };

    QTemporaryDir bankFolder;
    QStringList pages;
    scripts[EndOfMonth] = [&] {
        TEndOfMonth* w = EndOfMonth;
        auto next = [&] {
            pages << control<QStackedWidget>(w, "EOMPageControl")->currentWidget()->windowTitle();
            click(w, "NextBtn");
        };
        auto tick = [&](const char* box) { control<QCheckBox>(w, box)->setChecked(true); };
        next();
        next();
        click(w, "PrintTransByDateBtn");
        tick("PrintedTransCheckBox");
        next();
        tick("CheckOffTransCheckBox");
        next();
        click(w, "BankRecBtn");
        QCOMPARE(w->BankRecBalanceLabel->text(), QStringLiteral("$0.00"));
        next();
        click(w, "Reconciliation1Btn");
        next();
        click(w, "PostOwnerBtn");
        next();
        click(w, "Reconciliation2Btn");
        next();
        w->ProcessWhenRadioGroup->setValue(QStringLiteral("On Completion"));
        click(w, "ContinueOwnerStatementsBtn");
        click(w, "PrintOwnerPaymentBtn");
        tick("PrintOwnerCheckBox");
        next();
        responder.choosePaths({bankFolder.path()});
        click(w, "CreateElectronicBankBtn");
        tick("ElectronicPaymentCheckBox");
        next();
        click(w, "ProcessOwnerStatementsBtn");
        QVERIFY(w->StatementsProcessed);
        next();
        control<DatePicker>(w, "NextEOMEndPicker")->setDate(agency.last.addMonths(1));
        next();
    };
    responder.answerQuestions({true, true});   // the statements went out as they should; save the month
    control<QAction>(&main, "EndOfMonth1")->trigger();

    QVERIFY2(responder.unexpected.isEmpty(), qPrintable(responder.unexpected.join(QLatin1Char('|'))));
    QCOMPARE(leftOpen, QStringList());
    QVERIFY(EndOfMonth->Saved);
    QCOMPARE(pages.size(), 12);   // "Continue" moved past the ninth
    QCOMPARE(opened, (QStringList{"NonRental", "LeaseSelect", "Preview TrustAccountReceipt", "NonRental", "LeaseSelect",
                                  "Preview TrustAccountReceipt", "EndOfMonth", "Preview TransBy", "BankRec",
                                  "Preview TrustReconciliation", "Preview TrustReconciliation", "Preview OwnerPayments",
                                  "ProcessOwnerStatements"}));
    QCOMPARE(responder.texts(), (QStringList{"Click YES to Save this Bond OR click NO to Cancel.",
                                             "Click YES to Save this OTHER OR click NO to Cancel.",
                                             OwnerStatementModel::approvalQuestion(0),
                                             "Click 'Yes' to Save the End Of Month or 'No' Cancel."}));

    // The month is saved and the next one open.
    QCOMPARE(folder.scalar(QStringLiteral("SELECT start || ' ' || \"end\" FROM eomlog")).toString(),
             agency.first.toString(Qt::ISODate) + QLatin1Char(' ') + agency.last.toString(Qt::ISODate));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT COUNT(*) FROM trans WHERE eomID IS NULL")).toInt(), 0);
    // The owners were paid their rent, Olive less her postage; the bond and the water usage
    // passed through.
    QCOMPARE(folder.rows(QStringLiteral("SELECT ownerID, gross FROM trans WHERE transtype = 'OP' ORDER BY ownerID")),
             (QStringList{"1|7945000", "2|6000000", "3|5000000"}));
    QCOMPARE(folder.scalar(QStringLiteral("SELECT isendof || ' ' || start_of_month || ' ' || end_of_month FROM options")).toString(),
             QStringLiteral("0 %1 %2").arg(agency.last.addDays(1).toString(Qt::ISODate), agency.last.addMonths(1).toString(Qt::ISODate)));

    // One statement e-mailed to each owner who takes them by e-mail, each its own PDF; the
    // others printed.
    QStringList mailed;
    for (const FakeMailer::Sent& sent : mailer.sent) {
        mailed << sent.message.to.join(QLatin1Char(','));
        QVERIFY(sent.attachment.startsWith("%PDF"));
    }
    QCOMPARE(mailed, (QStringList{"bruce@example.com", "olive@example.com"}));
    QCOMPARE(prints, (QStringList{"Bruce Bay", "Paula Post"}));

    const QString misc = folder.path() + QStringLiteral("misc/");
    QVERIFY(!QFile::exists(misc + QStringLiteral("current.bkr")));
    QVERIFY(QFile::exists(misc + QStringLiteral("bankrec_%1.xlsx").arg(agency.last.toString(Qt::ISODate))));
    QVERIFY(QFile::exists(bankFolder.filePath(QStringLiteral("WBC.aba"))));
    windows.destroyAll();
}

QTEST_MAIN(tst_MonthInProgram)
#include "tst_monthinprogram.moc"

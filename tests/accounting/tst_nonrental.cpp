/*
 * Drives the TNonRental window through WindowTest. It covers choosing a function from the combo
 * box, which page and tab show, the Tab order on each page, the Other grid's size, clearing a page
 * when the function changes, default payment dates, the HTML selection panels, and Accept on the
 * bond and deposit pages. init builds a fresh data module with a period starting in 2099, one
 * owner, PROP1 and a lease, then points the global LeaseSelect at a picker the test owns. Picks
 * are answered by the modal driver that pickNext installs, which fills the picker's public fields
 * the way a user's choice would. cleanup closes the window and clears the global before destroying
 * the picker.
 */
#include "support/Fixture.h"
#include "support/TableRows.h"
#include "support/WindowTest.h"

#include "accounting/NonRentalForm.h"
#include "accounting/NonRentalPage.h"
#include "accounting/OtherIncomeSplit.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "register/LeaseSelectForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

// The non-rental income window: choosing a function, the pages' shared behaviour (dates, the
// picker, the selection panel), and Accept through the bond and deposit pages.
class tst_NonRental : public QObject, public WindowTest<TNonRental> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void acceptWithoutFunctionWritesNothing();
    void onlyTheChosenPageShows();
    void tabFollowsThePage_data();
    void tabFollowsThePage();
    void otherGridShowsEveryItemLine();
    void changingFunctionEmptiesThePage();
    void paymentDateDefault_data();
    void paymentDateDefault();
    void selectionPanelEscapes();
    void cancelledPickChangesNothing();
    void bondAcceptedClosesTheWindow();
    void depositTypeChangeEmptiesThePick();
    void propertyDepositAccepted();

private:
    // Sets the combo index straight from the enum value, so the enum's order must match the
    // combo's items.
    void choose(TNonRental::Function function) { control<QComboBox>("FunctionComboBox")->setCurrentIndex(function); }
    // Reads the help label's miniHtml property rather than its visible text.
    QString details() { return control<QLabel>("HTMLDetails")->property("miniHtml").toString(); }
    // The next pick returns this selection (a property pick: no lease, owner name instead).
    void pickNext(const NonRentalSelection& pick);
    // Clicks the radio button at position item in the deposit type group. In these tests, 0 is the
    // lease type and 1 is the property type.
    void chooseDepositType(int item);
    // Picks the fixture lease and enters 500.00 received against 499.99 paid out, deliberately one
    // cent apart, so the bond does not balance.
    void fillBond();

    // Owned here. While a test runs, the global LeaseSelect points at it.
    std::unique_ptr<TLeaseSelect> m_picker;
    qint64 m_owner = 0;
    qint64 m_lease = 0;
    // Counts picks that the modal driver accepted; picks refused for a wrong mode are not counted.
    int m_picks = 0;
};

namespace {

// An open month that starts after today, so the payment dates are its first day.
const QDate PeriodStart(2099, 1, 1);

} // namespace

void tst_NonRental::init()
{
    // Each test gets its own database, so rows and options never carry over between tests.
    m_data = std::make_unique<ConnectedDataModule>();
    Database& db = m_data->db();
    Fixture::setOpenPeriod(db, PeriodStart, PeriodStart.addDays(30));
    m_owner = Fixture::insertOwner(db);
    Fixture::insertProperty(db, {.propertyID = QStringLiteral("PROP1"), .ownerID = m_owner});
    m_lease = Fixture::insertLease(db);
    m_picks = 0;
    m_picker = std::make_unique<TLeaseSelect>();
    // The pages open the picker through this global. cleanup sets it to null before resetting
    // m_picker so it never points at a destroyed picker.
    LeaseSelect = m_picker.get();
    showWindow();
    // The preview callback ignores its text, so Accept produces no preview window.
    m_window->setPreview([](const QString&) {});
}

void tst_NonRental::cleanup()
{
    closeWindow();
    LeaseSelect = nullptr;
    m_picker.reset();
}

void tst_NonRental::pickNext(const NonRentalSelection& pick)
{
    // Installs the answer for the next modal dialog. It fills the picker's result fields and
    // reports Accepted, as a user's choice would.
    m_boxes->setModalDriver([this, pick](QDialog* dialog) {
        auto* picker = qobject_cast<TLeaseSelect*>(dialog);
        // A picker in the wrong mode returns nothing, and the page shows no pick.
        if (!picker || picker->SelectMode != (pick.property ? 1 : 0))
            return int(QDialog::Rejected);
        ++m_picks;
        // The page reads the picker's fields only after an accepted result, so Accepted is set
        // along with the texts.
        picker->Accepted = true;
        picker->PropertyIDStr = pick.propertyID;
        picker->AddressStr = pick.address;
        picker->OwnerIDStr = pick.ownerID;
        // The picker keeps the lease texts of its last lease pick in property mode.
        if (pick.property) {
            picker->OwnerNameStr = pick.ownerName;
        } else {
            picker->LeaseIDStr = pick.leaseID;
            picker->TenantsStr = pick.tenants;
        }
        return int(QDialog::Accepted);
    });
}

void tst_NonRental::chooseDepositType(int item)
{
    control<RadioGroup>("DepositTypeRadioGroup")->findChildren<QRadioButton*>().at(item)->click();
}

void tst_NonRental::fillBond()
{
    // A lease-mode pick of the fixture lease and owner on PROP1.
    pickNext({.propertyID = "PROP1", .address = "10 River Road", .leaseID = QString::number(m_lease),
              .tenants = "Tess Tenant", .ownerID = QString::number(m_owner)});
    click("BondSelectLeaseBtn");
    control<QComboBox>("BondPaymentTypeComboBox1")->setCurrentIndex(0);
    type("BondTransDetails1", "Bond received");
    type("BondTransDetails2", "Bond lodged");
    type("BondAmountPaidEdit1", "500.00");
    type("BondAmountPaidEdit2", "499.99");
}

void tst_NonRental::acceptWithoutFunctionWritesNothing()
{
    // A newly shown window has no function selected, and the help label prompts for one.
    QCOMPARE(control<QComboBox>("FunctionComboBox")->currentIndex(), -1);
    QCOMPARE(details(), QStringLiteral("<IMG SRC=\"idx:24\"> Select a function type from the drop down list!"));
    const auto before = allTableRows(m_data->db());
    // Accept without a function shows exactly one information box, keeps the window open and
    // writes nothing.
    click("SaveBtn");
    QCOMPARE(m_boxes->requests.size(), 1);
    QCOMPARE(m_boxes->requests[0].kind, Dialogs::Kind::Information);
    QCOMPARE(m_boxes->requests[0].text, QStringLiteral("You must select a Function!"));
    QVERIFY(m_window->isVisible());
    QCOMPARE(allTableRows(m_data->db()), before);
}

void tst_NonRental::onlyTheChosenPageShows()
{
    auto* pages = control<QTabWidget>("FunctionPageControl");
    // For each function, only its own tab is visible and current, and the help image index is 20
    // plus the function's value.
    for (int f = TNonRental::Bond; f < TNonRental::Functions; ++f) {
        choose(TNonRental::Function(f));
        for (int tab = 0; tab < TNonRental::Functions; ++tab)
            QCOMPARE(pages->isTabVisible(tab), tab == f);
        QCOMPARE(pages->currentIndex(), f);
        QCOMPARE(details(), QStringLiteral("<IMG SRC=\"idx:%1\"> Press F1 to show HELP").arg(20 + f));
    }
    // Showing the window again starts without a function.
    m_window->hide();
    m_window->show();
    QCOMPARE(control<QComboBox>("FunctionComboBox")->currentIndex(), -1);
    QVERIFY(!pages->isVisible());
}

void tst_NonRental::tabFollowsThePage_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("bond") << int(TNonRental::Bond)
                          << QStringList{"BondLeaseEdit", "BondSelectLeaseBtn", "BondDatePaidPicker1", "BondPaymentTypeComboBox1",
                                         "BondTransDetails1", "BondAmountPaidEdit1", "BondDatePaidPicker2", "BondTransDetails2",
                                         "BondAmountPaidEdit2", "BondBalanceEdit", "BondCommentsEdit"};
    // The pick button stays hidden until a type is chosen.
    QTest::newRow("deposit") << int(TNonRental::Deposit)
                             << QStringList{"DepositTypeRadioGroup", "DepositEdit", "DepDatePaidPicker", "DepPaymentTypeComboBox",
                                            "DepTransDetails", "DepAmountPaidEdit", "DepositCommYNComboBox",
                                            "DepositManagementYNComboBox", "DepositUserDefinedYNComboBox", "DepositCommentsEdit"};
    QTest::newRow("other") << int(TNonRental::Other)
                           << QStringList{"OtherLeaseEdit", "OtherSelectLeaseBtn", "OtherDatePaidPicker", "OtherPaymentTypeComboBox",
                                          "OtherTransDetails", "OtherAmountPaidEdit", "OtherCommYNComboBox",
                                          "OtherManagementYNComboBox", "OtherUserDefinedYNComboBox", "OtherGrid", "OtherAddItemBtn",
                                          "OtherDeleteItemBtn", "OtherBalanceEdit", "OtherCommentsEdit"};
    QTest::newRow("journal") << int(TNonRental::Journal)
                             << QStringList{"JournalRefEdit", "JournalLeaseFromEdit", "JournalLeaseFromBtn",
                                            "JournalDatePaidPickerFrom", "JournalTransDetailsFrom", "JournalAmountPaidFromEdit",
                                            "JournalLeaseToEdit", "JournalLeaseToBtn", "JournalDatePaidPickerTo",
                                            "JournalTransDetailsTo", "JournalAmountPaidToEdit", "JournalBalanceEdit"};
}

void tst_NonRental::tabFollowsThePage()
{
    QFETCH(int, function);
    QFETCH(QStringList, order);
    choose(TNonRental::Function(function));
    QWidget* page = control<QTabWidget>("FunctionPageControl")->currentWidget();
    // The named controls that Tab reaches on the page, a control's own parts (a radio button,
    // a date's edit) counted as the control.
    QStringList reached;
    // Walks the focus chain once round from the page back to itself. It keeps only visible
    // descendants that accept Tab focus, which is why the deposit pick button, hidden until a type
    // is chosen, is absent from its row.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !w->isVisible() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget* named = w;
        // Unnamed and qt_-prefixed inner widgets are mapped up to their nearest named ancestor.
        while (named->objectName().isEmpty() || named->objectName().startsWith(QLatin1String("qt_")))
            named = named->parentWidget();
        // Consecutive repeats are collapsed, so the radio buttons of DepositTypeRadioGroup appear
        // as one entry.
        if (reached.isEmpty() || reached.last() != named->objectName())
            reached << named->objectName();
    }
    QCOMPARE(reached, order);
}

void tst_NonRental::otherGridShowsEveryItemLine()
{
    choose(TNonRental::Other);
    auto* grid = control<QTableView>("OtherGrid");
    // The grid already holds one line, so MaxItems minus 1 clicks bring it to exactly MaxItems
    // rows.
    for (int i = 1; i < OtherIncomeSplit::MaxItems; ++i)
        click("OtherAddItemBtn");
    QCOMPARE(grid->model()->rowCount(), OtherIncomeSplit::MaxItems);
    // Nothing to scroll: every line is in sight at the window's own size.
    QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
}

void tst_NonRental::changingFunctionEmptiesThePage()
{
    choose(TNonRental::Bond);
    fillBond();
    type("BondCommentsEdit", "Four weeks");
    // 500.00 received less 499.99 paid shows 0.01, and the edit is not marked balanced.
    QCOMPARE(control<QLineEdit>("BondBalanceEdit")->text(), QStringLiteral("0.01"));
    QVERIFY(!control<QLineEdit>("BondBalanceEdit")->property("balanced").toBool());
    // Switching away and back must clear the bond page.
    choose(TNonRental::Other);
    choose(TNonRental::Bond);
    for (const char* edit : {"BondLeaseEdit", "BondTransDetails1", "BondTransDetails2", "BondCommentsEdit"})
        QVERIFY2(control<QLineEdit>(edit)->text().isEmpty(), edit);
    QCOMPARE(control<QLabel>("BondSelectedLease")->text(), QString());
    QCOMPARE(control<QComboBox>("BondPaymentTypeComboBox1")->currentIndex(), -1);
    QCOMPARE(control<MoneyEdit>("BondAmountPaidEdit1")->value(), std::optional(Money()));
    QCOMPARE(control<QLineEdit>("BondBalanceEdit")->text(), QStringLiteral("0.00"));
    QVERIFY(!control<QLineEdit>("BondBalanceEdit")->property("balanced").toBool());   // nothing received yet
    // Nothing picked any more: Accept asks for a lease although the picker still holds one.
    click("SaveBtn");
    QVERIFY(m_boxes->texts().last().contains(QStringLiteral("\n - A Lease must be selected")));
}

void tst_NonRental::paymentDateDefault_data()
{
    QTest::addColumn<int>("startsIn");   // days from today to the open month's first day
    QTest::addColumn<int>("shownIn");    // days from today to the date shown
    // The default date shown is the later of today and the period's first day, and the earliest
    // selectable date is always that first day. For example, a month starting tomorrow shows
    // tomorrow, while one that began ten days ago shows today.
    QTest::newRow("month starts tomorrow") << 1 << 1;
    QTest::newRow("month started before today") << -10 << 0;
    QTest::newRow("month starts today") << 0 << 0;
}

void tst_NonRental::paymentDateDefault()
{
    QFETCH(int, startsIn);
    QFETCH(int, shownIn);
    const QDate today = QDate::currentDate();
    Fixture::setOpenPeriod(m_data->db(), today.addDays(startsIn), today.addDays(startsIn + 30));
    // Choosing both pages after the period is rewritten makes each page take its dates from the
    // new period.
    choose(TNonRental::Deposit);
    choose(TNonRental::Bond);
    for (const char* name : {"BondDatePaidPicker1", "BondDatePaidPicker2", "DepDatePaidPicker"}) {
        auto* picker = control<DatePicker>(name);
        QCOMPARE(picker->date(), today.addDays(shownIn));
        QCOMPARE(picker->minimumDate(), today.addDays(startsIn));
    }
}

void tst_NonRental::selectionPanelEscapes()
{
    choose(TNonRental::Bond);
    // The lease edit holds the raw id, while the panel escapes HTML: < and > become &lt; and &gt;,
    // and & becomes &amp;.
    pickNext({.propertyID = "P<1>", .address = "1 A & B St", .leaseID = "42", .tenants = "<i>Tom</i> & Jo", .ownerID = "1"});
    click("BondSelectLeaseBtn");
    QCOMPARE(control<QLineEdit>("BondLeaseEdit")->text(), QStringLiteral("42"));
    QCOMPARE(control<QLabel>("BondSelectedLease")->text(),
             QStringLiteral("<b>Property code:</b> P&lt;1&gt;<br><b>Address:</b> 1 A &amp; B St<br><b>Tenant(s):</b> "
                            "&lt;i&gt;Tom&lt;/i&gt; &amp; Jo"));

    choose(TNonRental::Deposit);
    // Type 1 puts the picker into property mode, so the panel shows the owner in place of tenants,
    // with quotes escaped as &quot;.
    chooseDepositType(1);
    pickNext({.property = true, .propertyID = "PROP1", .address = "10 River Road", .ownerID = "1", .ownerName = "Olive \"O\" Owner"});
    click("DepositSelectIDBtn");
    QCOMPARE(control<QLineEdit>("DepositEdit")->text(), QStringLiteral("PROP1"));
    QCOMPARE(control<QLabel>("DepositSelected")->text(),
             QStringLiteral("<b>Property code:</b> PROP1<br><b>Address:</b> 10 River Road<br><b>Owner:</b> Olive &quot;O&quot; Owner"));
}

void tst_NonRental::cancelledPickChangesNothing()
{
    choose(TNonRental::Bond);
    fillBond();
    const QString panel = control<QLabel>("BondSelectedLease")->text();
    // Every dialog is rejected from here on, so the earlier pick must survive in both the edit and
    // the panel.
    m_boxes->setModalDriver([](QDialog*) { return int(QDialog::Rejected); });
    click("BondSelectLeaseBtn");
    QCOMPARE(control<QLineEdit>("BondLeaseEdit")->text(), QString::number(m_lease));
    QCOMPARE(control<QLabel>("BondSelectedLease")->text(), panel);
}

void tst_NonRental::bondAcceptedClosesTheWindow()
{
    choose(TNonRental::Bond);
    fillBond();
    click("SaveBtn");
    // The first Accept fails only on the one-cent difference, and the window stays open.
    QCOMPARE(m_boxes->texts(), QStringList{"The BOND cannot be accepted because:\n\n - Bond / Payment does not balance."});
    QVERIFY(m_window->isVisible());

    // Paying 500 brings the balance to 0.00 and marks the edit balanced.
    type("BondAmountPaidEdit2", "500");
    QCOMPARE(control<QLineEdit>("BondBalanceEdit")->text(), QStringLiteral("0.00"));
    QVERIFY(control<QLineEdit>("BondBalanceEdit")->property("balanced").toBool());
    // Two answers are queued, one per Accept. Answering no keeps the window open with its fields
    // intact and writes no rows; the next Accept gets yes.
    m_boxes->answerQuestions({false, true});
    click("SaveBtn");
    QVERIFY(m_window->isVisible());
    QCOMPARE(control<QLineEdit>("BondTransDetails1")->text(), QStringLiteral("Bond received"));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM trans").toInt(), 0);

    click("SaveBtn");
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    // A saved bond writes a B row for the money received and a BP row for the money paid, each 500
    // stored as 5000000 against the lease. The lease's bondpaid is updated to match.
    QCOMPARE(m_data->rows("SELECT transtype, gross, leaseID FROM trans ORDER BY transID"),
             (QStringList{QStringLiteral("B|5000000|%1").arg(m_lease), QStringLiteral("BP|5000000|%1").arg(m_lease)}));
    QCOMPARE(m_data->rows("SELECT bondpaid FROM lease"), QStringList{"5000000"});
}

void tst_NonRental::depositTypeChangeEmptiesThePick()
{
    choose(TNonRental::Deposit);
    auto* edit = control<QLineEdit>("DepositEdit");
    auto* button = control<QPushButton>("DepositSelectIDBtn");
    // Before a type is chosen, the edit shows n/a and the pick button is hidden. Accept then lists
    // the missing type ahead of the other failures.
    QCOMPARE(edit->text(), QStringLiteral("n/a"));
    QVERIFY(button->isHidden());
    click("SaveBtn");
    QVERIFY(m_boxes->texts().last().startsWith("The Deposit cannot be accepted because:\n\n - A deposit type must be selected\n - A Payment"));

    // The lease type relabels the edit, shows the button and clears the n/a text.
    chooseDepositType(0);
    QCOMPARE(control<QLabel>("DepositIDLabel")->text(), QStringLiteral("Lease ID"));
    QVERIFY(!button->isHidden());
    QCOMPARE(edit->text(), QString());
    pickNext({.propertyID = "PROP1", .leaseID = QString::number(m_lease), .tenants = "Tess Tenant", .ownerID = QString::number(m_owner)});
    button->click();
    QCOMPARE(edit->text(), QString::number(m_lease));

    // Changing to the property type clears both the picked lease and its panel, so Accept then
    // asks for a property and writes nothing.
    chooseDepositType(1);
    QCOMPARE(control<QLabel>("DepositIDLabel")->text(), QStringLiteral("Property ID"));
    QCOMPARE(edit->text(), QString());
    QCOMPARE(control<QLabel>("DepositSelected")->text(), QString());
    click("SaveBtn");
    QVERIFY(m_boxes->texts().last().startsWith("The Deposit cannot be accepted because:\n\n - A Property must be selected\n"));
    QCOMPARE(m_data->scalar("SELECT COUNT(*) FROM trans").toInt(), 0);
}

void tst_NonRental::propertyDepositAccepted()
{
    choose(TNonRental::Deposit);
    // A lease picked first leaves its texts in the shared picker.
    chooseDepositType(0);
    pickNext({.propertyID = "PROP1", .leaseID = QString::number(m_lease), .tenants = "Tess Tenant", .ownerID = QString::number(m_owner)});
    click("DepositSelectIDBtn");
    chooseDepositType(1);
    pickNext({.property = true, .propertyID = "PROP1", .ownerID = QString::number(m_owner), .ownerName = "Olive Owner"});
    click("DepositSelectIDBtn");
    // Both the lease pick and the property pick were accepted by the driver.
    QCOMPARE(m_picks, 2);
    control<QComboBox>("DepPaymentTypeComboBox")->setCurrentIndex(1);
    type("DepTransDetails", "Key deposit");
    type("DepAmountPaidEdit", "80");
    // Answering NO for all three commissions leaves the comm, comm_management and comm_userdefined
    // columns NULL.
    control<QComboBox>("DepositCommYNComboBox")->setCurrentText("NO");
    control<QComboBox>("DepositManagementYNComboBox")->setCurrentText("NO");
    control<QComboBox>("DepositUserDefinedYNComboBox")->setCurrentText("NO");
    // A single yes answers the one save question that Accept asks.
    m_boxes->answerQuestions({true});
    click("SaveBtn");
    QCOMPARE(m_boxes->texts(), QStringList{"Click YES to Save this Deposit OR click NO to Cancel."});
    QCOMPARE(m_window->result(), int(QDialog::Accepted));
    // The row's leaseID is NULL even though the earlier lease pick left lease texts in the shared
    // picker. The 80 is stored as 800000 with type PD, and payment type index 1 is saved as
    // Cheque.
    QCOMPARE(m_data->rows("SELECT leaseID, transtype, paymenttype, gross, comm, comm_management, comm_userdefined FROM trans"),
             QStringList{"NULL|PD|Cheque|800000|NULL|NULL|NULL"});
    // The receipt for a property deposit carries no tenants.
    QCOMPARE(m_data->rows("SELECT tenants, receipttype FROM receipt"), QStringList{"NULL|Property Deposit"});
}

QTEST_MAIN(tst_NonRental)
#include "tst_nonrental.moc"

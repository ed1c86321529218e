/*
 * Builds and runs the four-page lease wizard: property, tenants, dates and rent, then review. The
 * constructor builds the pages once and hands them to TWizard, whose Next, Finish and
 * page-entering callbacks are routed to handlers in this class. Each show that the program makes
 * resets every field and reloads the rent-roll properties. Next checks the page being left through
 * LeaseWizardPages and blocks the move when there are warning lines. The rent schedule in
 * m_schedule is produced by Create Payments and emptied whenever a term changes. Finish checks the
 * bank details when they are needed, asks for confirmation, and passes the lease and its schedule
 * to LeaseWriter::create, with an optional agreement preview inside that call.
 */
#include "register/LeaseWizardForm.h"

#include "platform/db/DbError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/DateDelegate.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyDelegate.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "register/LeaseReview.h"
#include "register/LeaseWriter.h"
#include "register/PayPeriodCode.h"
#include "register/RentItemModel.h"
#include "register/RentSchedule.h"
#include "reporting/ReportForm.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Global instance pointer; it starts null and is set by whoever creates the wizard.
TLeaseWizard* LeaseWizard = nullptr;

namespace {

// Must equal the number of header labels set in buildPropertyPage; FormShow hides every column
// from 1 up to this count.
constexpr int PropertyGridColumns = 16;

// Window titles indexed by page number; FormShow uses entry 0 and WizardEnteringPage bounds-checks
// its index before use.
const QStringList PageCaptions{QStringLiteral("Lease Wizard (Step 1)"), QStringLiteral("Lease Wizard (Step 2)"),
                               QStringLiteral("Lease Wizard (Step 3)"), QStringLiteral("Lease Wizard (Review)")};

// Sets the object name and returns the same pointer, so widgets can be created and named inside
// member initialisers.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A maxLength of zero or less leaves the QLineEdit's default length limit in place.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* edit = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// Boolean property fields are shown in the grid as the words True or False.
QString flagText(bool flag) { return flag ? QStringLiteral("True") : QStringLiteral("False"); }

} // namespace

TLeaseWizard::TLeaseWizard(QWidget* parent)
    : QDialog(parent),
      StaticText1(named(new QLabel(this), "StaticText1")),
      StaticText2(named(new QLabel(this), "StaticText2")),
      Wizard(named(new TWizard(this), "Wizard")),
      NextBtn(named(new QPushButton(this), "NextBtn")),
      BackBtn(named(new QPushButton(this), "BackBtn")),
      m_propertyRows(new QStandardItemModel(0, PropertyGridColumns, this)),
      m_schedule(new RentItemModel(this))
{
    setObjectName(QStringLiteral("LeaseWizard"));
    HelpContext::set(this, 270);

    // Pages must be added in this order, because page indexes 0 to 3 are hard-wired in
    // WizardButtonNextClick, WizardEnteringPage and the caption lists.
    Wizard->addWidget(buildPropertyPage());
    Wizard->addWidget(buildTenantsPage());
    Wizard->addWidget(buildLeasePage());
    Wizard->addWidget(buildReviewPage());

    Wizard->placeIn(this, StaticText1, StaticText2, BackBtn, NextBtn);
    resize(640, 560);
    Wizard->SetHeaderCaption({QStringLiteral("Lease Property"), QStringLiteral("Tenants"), QStringLiteral("Lease"),
                              QStringLiteral("Review Lease")});
    Wizard->SetInfoCaption({QStringLiteral("Select property for lease"), QStringLiteral("Enter tenant details"),
                            QStringLiteral("Select lease dates"), QStringLiteral("Review lease details")});
    // Forwards the wizard's callbacks to this dialog's handlers; the lambdas capture this, and the
    // wizard is a child of the dialog.
    Wizard->OnButtonNextClick = [this](QObject* sender, int page, bool& allow) { WizardButtonNextClick(sender, page, allow); };
    Wizard->OnButtonFinishClick = [this](QObject* sender) { WizardButtonFinishClick(sender); };
    Wizard->OnEnteringPage = [this](QObject* sender, int page, TWizardDirection d) { WizardEnteringPage(sender, page, d); };
}

QWidget* TLeaseWizard::buildPropertyPage()
{
    auto* page = named(new QWidget, "Property");
    PropertyGrid = named(new QTableView(page), "PropertyGrid");
    HTMLPropertyDetails = named(new QLabel(page), "HTMLPropertyDetails");
    HTMLPropertyDetails->setTextFormat(Qt::RichText);
    HTMLPropertyDetails->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HTMLPropertyDetails->setWordWrap(true);

    // The property code is column 0, the only one left visible after FormShow; the other columns
    // hold the fields in the order FillProperty writes them.
    m_propertyRows->setHorizontalHeaderLabels(
        {QStringLiteral("Property"), QStringLiteral("OwnerID"), QStringLiteral("Street"), QStringLiteral("Suburb"),
         QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Country"), QStringLiteral("Postcode"),
         QStringLiteral("Phone"), QStringLiteral("Firstname"), QStringLiteral("Lastname"), QStringLiteral("PetsAllowed"),
         QStringLiteral("PayPhone"), QStringLiteral("PayGas"), QStringLiteral("PayWater"), QStringLiteral("PayElectricity")});
    PropertyGrid->setModel(m_propertyRows);
    PropertyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PropertyGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PropertyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PropertyGrid->verticalHeader()->hide();
    PropertyGrid->horizontalHeader()->setStretchLastSection(true);
    // The summary follows the current row however it moves, by mouse or keyboard.
    connect(PropertyGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TLeaseWizard::PropertyGridRowChanging);

    auto* details = new QVBoxLayout;
    details->addWidget(new QLabel(QStringLiteral("Property Details"), page));
    details->addWidget(HTMLPropertyDetails, 1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(PropertyGrid, 1);
    // The details pane gets twice the stretch of the grid.
    layout->addLayout(details, 2);
    return page;
}

QWidget* TLeaseWizard::buildTenantsPage()
{
    auto* page = named(new QWidget, "Tenants");
    auto* grid = new QGridLayout;
    static const char* const nameNames[] = {"Tenant1", "Tenant2", "Tenant3"};
    static const char* const dobNames[] = {"Tenant1DOB", "Tenant2DOB", "Tenant3DOB"};
    static const char* const contactNames[] = {"Contact1", "Contact2", "Contact3"};
    // Only tenants 2 and 3 have a check box; tenant 1's fields are never disabled.
    Tenant2CheckBox = named(new QCheckBox(page), "Tenant2CheckBox");
    Tenant3CheckBox = named(new QCheckBox(page), "Tenant3CheckBox");
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        TenantName[i] = lineEdit(page, nameNames[i]);
        TenantDOB[i] = named(new DatePicker(page), dobNames[i]);
        Contact[i] = lineEdit(page, contactNames[i]);
        // Tenant i puts its labels on grid row i*2 and its editors on row i*2+1, with the check
        // box in column 0 of the editor row; for example, tenant 3 (i = 2) uses rows 4 and 5.
        if (i > 0)
            grid->addWidget(i == 1 ? Tenant2CheckBox : Tenant3CheckBox, i * 2 + 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("Tenant Name ") + n, page), i * 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("Tenant ") + n + QStringLiteral(" DOB"), page), i * 2, 2);
        grid->addWidget(new QLabel(QStringLiteral("Contact Number ") + n, page), i * 2, 3);
        grid->addWidget(TenantName[i], i * 2 + 1, 1);
        grid->addWidget(TenantDOB[i], i * 2 + 1, 2);
        grid->addWidget(Contact[i], i * 2 + 1, 3);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);

    TenantEmailEdit = lineEdit(page, "TenantEmailEdit");
    DifferentAddressCheckBox = named(new QCheckBox(QStringLiteral("Use different address"), page), "DifferentAddressCheckBox");
    NoticeAddressLabel = named(new QLabel(QStringLiteral("Notice Address"), page), "NoticeAddressLabel");
    NoticeAddressMemo = named(new QPlainTextEdit(page), "NoticeAddressMemo");
    NoticeAddressMemo->setMaximumHeight(70);
    ATSChargeCheckBox = named(new QCheckBox(QStringLiteral("Use ATS default charge"), page), "ATSChargeCheckBox");
    DefaultATSEdit = lineEdit(page, "DefaultATSEdit");
    AmountATSEdit = named(new MoneyEdit(page), "AmountATSEdit");
    // The ATS amount cannot be negative, and neither can the rent amount below.
    AmountATSEdit->setAllowNegative(false);
    CopyLeaseBtn = named(new QPushButton(QStringLiteral("Copy Lease"), page), "CopyLeaseBtn");
    CopyLeaseBtn->setToolTip(QStringLiteral("Copy Tenant details from a previous lease"));
    // Filled from an earlier lease by the lease copy dialog, which is not part of the program yet.
    CopyLeaseBtn->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tenant email"), TenantEmailEdit);
    form->addRow(DifferentAddressCheckBox);
    form->addRow(NoticeAddressLabel, NoticeAddressMemo);
    form->addRow(ATSChargeCheckBox);
    form->addRow(QStringLiteral("Default ATS details"), DefaultATSEdit);
    form->addRow(QStringLiteral("Amount"), AmountATSEdit);
    auto* copy = new QHBoxLayout;
    copy->addStretch();
    copy->addWidget(CopyLeaseBtn);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addLayout(form);
    layout->addLayout(copy);
    layout->addStretch();

    connect(Tenant2CheckBox, &QCheckBox::toggled, this, &TLeaseWizard::Tenant2CheckBoxClick);
    connect(Tenant3CheckBox, &QCheckBox::toggled, this, &TLeaseWizard::Tenant3CheckBoxClick);
    connect(DifferentAddressCheckBox, &QCheckBox::toggled, this, &TLeaseWizard::DifferentAddressCheckBoxClick);
    return page;
}

QWidget* TLeaseWizard::buildLeasePage()
{
    auto* page = named(new QWidget, "LeaseDetails");
    StartOfLease = named(new DatePicker(page), "StartOfLease");
    EndOfLease = named(new DatePicker(page), "EndOfLease");
    PeriodComboBox = named(new QComboBox(page), "PeriodComboBox");
    // The combo's index is later cast straight to PayPeriod in terms(), so the item order must
    // follow that enum.
    PeriodComboBox->addItems(PayPeriodCode::wizardItems());
    Amount = named(new MoneyEdit(page), "Amount");
    Amount->setAllowNegative(false);
    PaymentsBtn = named(new QPushButton(QStringLiteral("Create Payments"), page), "PaymentsBtn");
    LeaseGrid = named(new QTableView(page), "LeaseGrid");
    TotalLabel = named(new QLabel(page), "TotalLabel");
    LeaseStatusRadioGroup = named(new RadioGroup(QStringLiteral("Lease Status"), page), "LeaseStatusRadioGroup");
    // Only the first two statuses, Future and Active, are offered; terms() uses the chosen item's
    // index as the LeaseStatus.
    LeaseStatusRadioGroup->setItems({{leaseStatusLabels()[0], QStringLiteral("0")}, {leaseStatusLabels()[1], QStringLiteral("1")}});

    LeaseGrid->setModel(m_schedule);
    // Of the schedule's columns, only the period dates and amount are shown.
    for (int column : {RentItemModel::RentIDColumn, RentItemModel::StatusColumn, RentItemModel::ReceiptRefColumn})
        LeaseGrid->setColumnHidden(column, true);
    LeaseGrid->setItemDelegateForColumn(RentItemModel::FromColumn, new DateDelegate(LeaseGrid));
    LeaseGrid->setItemDelegateForColumn(RentItemModel::ToColumn, new DateDelegate(LeaseGrid));
    LeaseGrid->setItemDelegateForColumn(RentItemModel::AmountColumn, new MoneyDelegate(LeaseGrid));
    // Read-only: rows change only through Create Payments or ClearLeaseGrid.
    LeaseGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LeaseGrid->verticalHeader()->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Start of Lease"), StartOfLease);
    form->addRow(QStringLiteral("End of Lease"), EndOfLease);
    form->addRow(QStringLiteral("Payment Period"), PeriodComboBox);
    form->addRow(QStringLiteral("Amount Per Period"), Amount);
    form->addRow(PaymentsBtn);
    form->addRow(LeaseStatusRadioGroup);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Lease Total"), page));
    total->addWidget(TotalLabel);
    auto* schedule = new QVBoxLayout;
    schedule->addWidget(LeaseGrid, 1);
    schedule->addLayout(total);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(form);
    layout->addLayout(schedule, 1);

    connect(PaymentsBtn, &QPushButton::clicked, this, &TLeaseWizard::PaymentsBtnClick);
    // A schedule is only ever shown for the terms it was made from.
    connect(StartOfLease, &QDateEdit::dateChanged, this, &TLeaseWizard::ClearLeaseGrid);
    connect(EndOfLease, &QDateEdit::dateChanged, this, &TLeaseWizard::ClearLeaseGrid);
    connect(PeriodComboBox, &QComboBox::currentIndexChanged, this, &TLeaseWizard::ClearLeaseGrid);
    connect(Amount, &QLineEdit::textChanged, this, &TLeaseWizard::ClearLeaseGrid);
    return page;
}

QWidget* TLeaseWizard::buildReviewPage()
{
    auto* page = named(new QWidget, "ReviewLease");
    HTMLReview = named(new QLabel(page), "HTMLReview");
    HTMLReview->setTextFormat(Qt::RichText);
    HTMLReview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    HTMLReview->setWordWrap(true);
    // Each review field gets its own maximum length; the limits are passed to lineEdit.
    RentPaidOnEdit = lineEdit(page, "RentPaidOnEdit", 15);
    DayOfEachEdit = lineEdit(page, "DayOfEachEdit", 15);
    MethodOfEdit = lineEdit(page, "MethodOfEdit", 40);
    PlaceOfEdit = lineEdit(page, "PlaceOfEdit", 40);
    ABACheckBox = named(new QCheckBox(QStringLiteral("Include in Tenants ABA file"), page), "ABACheckBox");
    BSBEdit = named(new BsbEdit(page), "BSBEdit");
    AccNumEdit = lineEdit(page, "AccNumEdit", 10);
    AccNameEdit = lineEdit(page, "AccNameEdit", 32);
    LodgeRefEdit = lineEdit(page, "LodgeRefEdit", 18);
    PrintLeaseCheckBox = named(new QCheckBox(QStringLiteral("Print Lease Agreement"), page), "PrintLeaseCheckBox");

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Rent paid on the"), RentPaidOnEdit);
    form->addRow(QStringLiteral("Day of each"), DayOfEachEdit);
    form->addRow(QStringLiteral("Method of rent payment"), MethodOfEdit);
    form->addRow(QStringLiteral("Place of rent payment"), PlaceOfEdit);
    form->addRow(ABACheckBox);
    form->addRow(QStringLiteral("BSB"), BSBEdit);
    form->addRow(QStringLiteral("Account No."), AccNumEdit);
    form->addRow(QStringLiteral("Acc Name"), AccNameEdit);
    form->addRow(QStringLiteral("Lodge Ref."), LodgeRefEdit);
    form->addRow(PrintLeaseCheckBox);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(HTMLReview, 1);
    layout->addLayout(form, 1);
    return page;
}

void TLeaseWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. They are skipped so the data entered survives, and only shows made by the program
    // reset the wizard.
    if (!event->spontaneous())
        FormShow();
}

void TLeaseWizard::FormShow()
{
    Saved = false;
    // Back on page 0, with Next labelled Start and Back disabled.
    Wizard->SetPageIndex(0);
    setWindowTitle(PageCaptions[0]);
    NextBtn->setText(QStringLiteral("Start"));
    Wizard->SetBackEnabled(false);
    HTMLPropertyDetails->clear();
    // Only the property code column stays visible; the other fields are shown in the details pane.
    for (int column = 1; column < PropertyGridColumns; ++column)
        PropertyGrid->setColumnHidden(column, true);
    FillProperty();

    const QDate today = QDate::currentDate();
    for (int i = 0; i < 3; ++i) {
        TenantName[i]->clear();
        TenantDOB[i]->setDate(today);
        Contact[i]->clear();
    }
    Tenant2CheckBox->setChecked(false);
    Tenant3CheckBox->setChecked(false);
    // setChecked(false) emits nothing when the box is already unchecked, so the fields of tenants
    // 2 and 3 are disabled directly to match.
    enableTenant(1, false);
    enableTenant(2, false);
    TenantEmailEdit->clear();
    DifferentAddressCheckBox->setChecked(false);
    NoticeAddressMemo->clear();
    // Called directly for the same reason, so the notice address is hidden even when the box was
    // already unchecked.
    DifferentAddressCheckBoxClick();
    ATSChargeCheckBox->setChecked(false);
    DefaultATSEdit->clear();
    AmountATSEdit->setValue(Money());

    StartOfLease->setDate(today);
    EndOfLease->setDate(today);
    // Index -1 and an empty status mean nothing is chosen; terms() then leaves period and status
    // at their defaults.
    PeriodComboBox->setCurrentIndex(-1);
    LeaseStatusRadioGroup->setValue(QString());
    Amount->setValue(Money());
    // Setting the dates above may already have cleared the schedule; this covers the case where no
    // term changed.
    ClearLeaseGrid();
    TotalLabel->setText(RentSchedule::totalText(Money()));

    HTMLReview->clear();
    PrintLeaseCheckBox->setChecked(false);
    for (QLineEdit* edit : {RentPaidOnEdit, DayOfEachEdit, MethodOfEdit, PlaceOfEdit, AccNumEdit, AccNameEdit, LodgeRefEdit})
        edit->clear();
    ABACheckBox->setChecked(false);
    BSBEdit->setBsb(QString());
}

void TLeaseWizard::FillProperty()
{
    // m_properties and the grid rows are filled in the same order, so a grid row index is also the
    // index into m_properties that selectedProperty uses.
    m_properties.clear();
    m_propertyRows->removeRows(0, m_propertyRows->rowCount());
    try {
        m_properties = RentRollProperty::list(DM->db());
    } catch (const DbError& e) {
        // After a database error the list stays empty, so the grid shows no rows.
        Dialogs::error(e.message());
    }
    for (const RentRollProperty& p : std::as_const(m_properties)) {
        const QStringList texts{p.propertyID, QString::number(p.ownerID), p.street, p.suburb, p.city, p.state,
                                p.country, p.postcode, p.phone, p.firstname, p.lastname, flagText(p.petsallowed),
                                flagText(p.pay_phone), flagText(p.pay_gas), flagText(p.pay_water),
                                flagText(p.pay_electricity)};
        QList<QStandardItem*> row;
        for (const QString& text : texts)
            row << new QStandardItem(text);
        m_propertyRows->appendRow(row);
    }
    // No property is chosen until the user picks one.
    PropertyGrid->selectionModel()->clear();
    // Clearing the current index fires PropertyGridRowChanging, which empties the details pane.
    PropertyGrid->setCurrentIndex(QModelIndex());
}

const RentRollProperty* TLeaseWizard::selectedProperty() const
{
    const QModelIndex current = PropertyGrid->currentIndex();
    // Returns a pointer into m_properties; it is null with no current row or an out-of-range row,
    // and it is invalidated when FillProperty reloads the list.
    return current.isValid() && current.row() < m_properties.size() ? &m_properties[current.row()] : nullptr;
}

// The summary counts the property's active leases again on every row change.
void TLeaseWizard::PropertyGridRowChanging()
{
    const RentRollProperty* property = selectedProperty();
    if (!property) {
        HTMLPropertyDetails->clear();
        return;
    }
    try {
        HTMLPropertyDetails->setText(
            LeaseReview::propertySummary(*property, RentRollProperty::activeLeaseCount(DM->db(), property->propertyID)));
    } catch (const DbError& e) {
        Dialogs::error(e.message());
    }
}

// Index 0 to 2 for tenants 1 to 3; only 1 and 2 are passed in this file.
void TLeaseWizard::enableTenant(int tenant, bool enabled)
{
    TenantName[tenant]->setEnabled(enabled);
    TenantDOB[tenant]->setEnabled(enabled);
    Contact[tenant]->setEnabled(enabled);
}

void TLeaseWizard::Tenant2CheckBoxClick()
{
    enableTenant(1, Tenant2CheckBox->isChecked());
}

void TLeaseWizard::Tenant3CheckBoxClick()
{
    enableTenant(2, Tenant3CheckBox->isChecked());
}

void TLeaseWizard::DifferentAddressCheckBoxClick()
{
    NoticeAddressMemo->setVisible(DifferentAddressCheckBox->isChecked());
    NoticeAddressLabel->setVisible(DifferentAddressCheckBox->isChecked());
}

LeaseWizardPages::Tenants TLeaseWizard::tenants() const
{
    LeaseWizardPages::Tenants t;
    // All three rows are read whatever the check boxes say; tenant2 and tenant3 tell which rows
    // count.
    for (int i = 0; i < 3; ++i) {
        t.names[i] = TenantName[i]->text();
        t.dobs[i] = TenantDOB[i]->date();
        t.contacts[i] = Contact[i]->text();
    }
    t.tenant2 = Tenant2CheckBox->isChecked();
    t.tenant3 = Tenant3CheckBox->isChecked();
    t.email = TenantEmailEdit->text();
    t.differentAddress = DifferentAddressCheckBox->isChecked();
    t.noticeAddress = NoticeAddressMemo->toPlainText();
    t.useATScharge = ATSChargeCheckBox->isChecked();
    t.ATSdetails = DefaultATSEdit->text();
    t.ATSamount = AmountATSEdit->valueOrZero();
    return t;
}

LeaseWizardPages::Terms TLeaseWizard::terms() const
{
    LeaseWizardPages::Terms t;
    t.start = StartOfLease->date();
    t.end = EndOfLease->date();
    // itemIndex is below zero when no status is chosen, and the default status is then kept.
    const int status = LeaseStatusRadioGroup->itemIndex();
    if (status >= 0)
        t.status = LeaseStatus(status);
    if (PeriodComboBox->currentIndex() >= 0)
        t.period = PayPeriod(PeriodComboBox->currentIndex());
    t.amount = Amount->valueOrZero();
    // The number of generated schedule rows is passed along with the terms to the page check.
    t.scheduleRows = m_schedule->rowCount();
    return t;
}

LeaseWizardPages::Review TLeaseWizard::review() const
{
    return {RentPaidOnEdit->text(), DayOfEachEdit->text(), MethodOfEdit->text(), PlaceOfEdit->text(),
            ABACheckBox->isChecked(), {BSBEdit->bsb(), AccNumEdit->text(), AccNameEdit->text(), LodgeRefEdit->text()}};
}

bool TLeaseWizard::passes(const char* heading, const QStringList& lines)
{
    // An empty list passes silently; otherwise all lines are shown in one warning under the
    // heading.
    if (lines.isEmpty())
        return true;
    Dialogs::warning(QString::fromLatin1(heading) + lines.join(QString()));
    return false;
}

void TLeaseWizard::WizardButtonNextClick(QObject*, int CurrentPage, bool& AllowMove)
{
    QStringList lines;
    // Each page is checked only when it is left forward; any other page index gives no lines, so
    // the move is allowed.
    switch (CurrentPage) {
    case 0: lines = LeaseWizardPages::checkProperty(selectedProperty() != nullptr); break;
    case 1: lines = LeaseWizardPages::checkTenants(tenants()); break;
    case 2: lines = LeaseWizardPages::checkTerms(terms()); break;
    }
    AllowMove = passes(LeaseWizardPages::Heading, lines);
}

void TLeaseWizard::WizardEnteringPage(QObject*, int CurrentPage, TWizardDirection)
{
    update();
    if (CurrentPage >= 0 && CurrentPage < PageCaptions.size())
        setWindowTitle(PageCaptions[CurrentPage]);
    // The review is rebuilt every time page 3 is entered, so it reflects edits made on earlier
    // pages.
    if (CurrentPage == 3)
        ReviewWizard();
}

void TLeaseWizard::ReviewWizard()
{
    const RentRollProperty* property = selectedProperty();
    // With no property chosen, the review text is left as it was.
    if (!property)
        return;
    try {
        HTMLReview->setText(LeaseReview::review(
            *property, RentRollProperty::activeLeaseCount(DM->db(), property->propertyID), tenants()));
    } catch (const DbError& e) {
        Dialogs::error(e.message());
    }
}

void TLeaseWizard::PaymentsBtnClick()
{
    const LeaseWizardPages::Terms t = terms();
    const RentSchedule::Terms scheduleTerms{t.start, t.end, t.period, t.amount};
    // Only the dates, period and amount are checked before a schedule is generated.
    if (!passes(LeaseWizardPages::Heading, RentSchedule::check(scheduleTerms)))
        return;
    // Replaces any earlier schedule, then recomputes the total from the new rows.
    m_schedule->setRows(RentSchedule::generate(scheduleTerms));
    UpdateTotal();
}

void TLeaseWizard::ClearLeaseGrid()
{
    // Only a non-empty schedule is reset.
    if (m_schedule->rowCount() > 0)
        m_schedule->setRows({});
}

void TLeaseWizard::UpdateTotal()
{
    TotalLabel->setText(RentSchedule::totalText(RentSchedule::total(m_schedule->rows())));
}

void TLeaseWizard::WizardButtonFinishClick(QObject*)
{
    const LeaseWizardPages::Review r = review();
    // The bank details are checked only when the tenant is to be included in the ABA file.
    if (r.tenantABA && !passes(TenantBankCheck::Heading, TenantBankCheck::check(r.bank, TenantBankCheck::Wording::Wizard)))
        return;
    if (!Dialogs::question(QStringLiteral("Are you sure you wish to create the Lease?")))
        return;
    // Checked after the confirmation, so a lost selection returns quietly.
    const RentRollProperty* property = selectedProperty();
    if (!property)
        return;
    const LeaseRecord lease = LeaseWizardPages::newLease(property->propertyID, tenants(), terms(), r);
    const bool print = PrintLeaseCheckBox->isChecked();
    try {
        // The lease and schedule rows are written by LeaseWriter::create, and the callback
        // receives the new lease's ID. On DbError a warning is shown, Saved stays false and the
        // wizard stays open.
        LeaseWriter::create(DM->QuorvalenDatabase, lease, m_schedule->rows(), [this, print](qint64 leaseID) {
            // Previewed from inside the transaction, so the agreement reads the new lease.
            if (print && Report)
                Report->LeaseAgreementReport(this, int(leaseID));
        });
    } catch (const DbError& e) {
        Dialogs::warning(e.message());
        return;
    }
    // Set only after the write has succeeded.
    Saved = true;
    accept();
}

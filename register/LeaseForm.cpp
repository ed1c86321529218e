/*
 * Edits one lease in a modal window of five tabs. OpenLease loads the record and shows it, and
 * FormShow fills the country list and the rent items each time the program shows the window. Save
 * checks the rent items and the tenant's bank fields, then copies the widgets back into the record
 * and saves it. Text and flag fields are kept as pairs of widget and record member, so showRecord
 * and readRecord walk the same lists. Rent items are written as each is edited, added or deleted,
 * apart from Save. While a lease is open the window closes only through Save or Cancel.
 */
#include "register/LeaseForm.h"

#include "platform/db/DbError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/DateDelegate.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/MoneyDelegate.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "register/PayPeriodCode.h"
#include "register/RentItemModel.h"
#include "register/RentItemStore.h"
#include "register/RentItemsCheck.h"
#include "register/RentSchedule.h"
#include "register/TenantBankCheck.h"
#include "reporting/ReportForm.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"
#include "shell/ProgramIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// Global window pointer, null until assigned.
TLease* Lease = nullptr;

namespace {

// Only the first column of each row is used (see FormShow), whatever columns the table holds.
constexpr const char* SelectCountries = "SELECT * FROM country";

// Sets the object name and hands the widget back, so making and naming fit in one expression. Many
// names are also column names that edit() and findChild look up.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A date of birth may be unknown: the picker's earliest date stands for none and shows blank.
void showDate(DatePicker* picker, const QDate& date)
{
    // A single space rather than an empty text, because an empty special value text turns the
    // special value off; the space makes the minimum date show blank.
    picker->setSpecialValueText(QStringLiteral(" "));
    picker->setDate(date.isValid() ? date : picker->minimumDate());
}

QDate dateOf(const DatePicker* picker)
{
    // The inverse of showDate: the minimum date reads back as an invalid QDate, so any date at the
    // minimum is taken as none.
    return picker->date() == picker->minimumDate() ? QDate() : picker->date();
}

QToolButton* emailButton(QWidget* parent, const char* name, const QString& hint, QLineEdit* address)
{
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(ProgramIcons::icon(QStringLiteral("internet-mail")));
    button->setToolTip(hint);
    // The address is read when the button is clicked, not when the button is made, so it mails
    // whatever the field holds then. An empty or all-space address does nothing.
    QObject::connect(button, &QToolButton::clicked, parent, [address] {
        if (!address->text().trimmed().isEmpty())
            QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address->text().trimmed()));
    });
    return button;
}

QWidget* withButton(QLineEdit* edit, QToolButton* button)
{
    // The box takes the edit's parent. Adding the edit to the box's layout reparents it into the
    // box, so the pair can take the edit's place in a form row.
    auto* box = new QWidget(edit->parentWidget());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return box;
}

} // namespace

TLease::TLease(QWidget* parent)
    : QDialog(parent),
      LeaseIDLabel(named(new QLabel(this), "LeaseIDLabel")),
      SaveBtn(named(new QPushButton(QStringLiteral("Save"), this), "SaveBtn")),
      CloseBtn(named(new QPushButton(QStringLiteral("Cancel"), this), "CloseBtn")),
      PrintLeaseBtn(named(new QPushButton(QStringLiteral("Print Lease"), this), "PrintLeaseBtn")),
      PageControlLease(named(new QTabWidget(this), "PageControlLease")),
      m_items(new RentItemModel(this))
{
    setObjectName(QStringLiteral("Lease"));
    setWindowTitle(QStringLiteral("Lease Details"));
    HelpContext::set(this, 290);

    // Each build function creates its tab's widgets and registers the text and flag fields that
    // showRecord and readRecord loop over, so every tab is built before a lease can be shown.
    PageControlLease->addTab(buildRentPage(), QStringLiteral("Rent"));
    PageControlLease->addTab(buildPropertyPage(), QStringLiteral("Property"));
    PageControlLease->addTab(buildTenantPage(), QStringLiteral("Tenant"));
    PageControlLease->addTab(buildTenantAbaPage(), QStringLiteral("Tenant ABA"));
    PageControlLease->addTab(buildOwnerPage(), QStringLiteral("Owner"));

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Lease ID"), this));
    header->addWidget(LeaseIDLabel);
    header->addStretch();
    header->addWidget(PrintLeaseBtn);
    header->addWidget(SaveBtn);
    header->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(PageControlLease, 1);
    resize(720, 560);

    connect(SaveBtn, &QPushButton::clicked, this, &TLease::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TLease::CloseBtnClick);
    connect(PrintLeaseBtn, &QPushButton::clicked, this, &TLease::PrintLeaseBtnClick);
}

// Makes a line edit named after its column and records it with the LeaseRecord member it mirrors.
// A read-only field still takes part in readRecord and writes back the value it showed. A
// maxLength of zero or less keeps the QLineEdit default.
QLineEdit* TLease::textField(QWidget* page, const char* column, QString LeaseRecord::*member, bool editable, int maxLength)
{
    auto* edit = named(new QLineEdit(page), column);
    edit->setReadOnly(!editable);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    m_texts.append({edit, member});
    return edit;
}

// Like textField, for a checkbox bound to a bool member of the record.
QCheckBox* TLease::flagField(QWidget* page, const char* column, const QString& caption, bool LeaseRecord::*member)
{
    auto* box = named(new QCheckBox(caption, page), column);
    m_flags.append({box, member});
    return box;
}

// Finds a line edit by its object name, which textField sets to the column. It returns null for a
// name no field uses, so callers must pass a registered column.
QLineEdit* TLease::edit(const char* column) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(column));
}

QWidget* TLease::buildRentPage()
{
    auto* page = new QWidget;
    PayPeriodDBRadioGroup = named(new RadioGroup(QStringLiteral("Pay Period"), page), "PayPeriodDBRadioGroup");
    PayPeriodDBRadioGroup->setItems(PayPeriodCode::leaseWindowItems());
    // The pay period, default amount and lease dates are only shown: they are disabled or
    // read-only, and readRecord never reads them back.
    PayPeriodDBRadioGroup->setEnabled(false);
    AmountDBEdit = named(new MoneyEdit(page), "AmountDBEdit");
    AmountDBEdit->setReadOnly(true);
    LeaseFromPicker = named(new DatePicker(page), "LeaseFromPicker");
    LeaseToPicker = named(new DatePicker(page), "LeaseToPicker");
    LeaseFromPicker->setEnabled(false);
    LeaseToPicker->setEnabled(false);
    LeaseStatusDBRadioGroup = named(new RadioGroup(QStringLiteral("Lease Status"), page), "LeaseStatusDBRadioGroup");
    // The status buttons carry the values 0 to 2 in label order, so a button's index equals its
    // stored value, which readRecord relies on. leaseStatusLabels must return at least three
    // labels.
    const QStringList statuses = leaseStatusLabels();
    LeaseStatusDBRadioGroup->setItems(
        {{statuses[0], QStringLiteral("0")}, {statuses[1], QStringLiteral("1")}, {statuses[2], QStringLiteral("2")}});

    PaymentGrid = named(new QTableView(page), "PaymentGrid");
    // Rent items are edited in the grid itself. Each finished cell edit raises itemEdited, which
    // saves that item at once (see PaymentGridEditCellDone).
    m_items->setEditable(true);
    PaymentGrid->setModel(m_items);
    PaymentGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PaymentGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PaymentGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);
    PaymentGrid->verticalHeader()->hide();
    // The date and money columns get their own editors; the other columns use the default one.
    PaymentGrid->setItemDelegateForColumn(RentItemModel::FromColumn, new DateDelegate(PaymentGrid));
    PaymentGrid->setItemDelegateForColumn(RentItemModel::ToColumn, new DateDelegate(PaymentGrid));
    PaymentGrid->setItemDelegateForColumn(RentItemModel::AmountColumn, new MoneyDelegate(PaymentGrid));
    connect(m_items, &RentItemModel::itemEdited, this, &TLease::PaymentGridEditCellDone);

    TotalRentItemsLabel = named(new QLabel(page), "TotalRentItemsLabel");
    TotalLabel = named(new QLabel(page), "TotalLabel");
    PaidLabel = named(new QLabel(page), "PaidLabel");
    LeftLabel = named(new QLabel(page), "LeftLabel");
    AddItemBtn = named(new QPushButton(QStringLiteral("Add Item"), page), "AddItemBtn");
    DeleteItemBtn = named(new QPushButton(QStringLiteral("Delete Item"), page), "DeleteItemBtn");
    connect(AddItemBtn, &QPushButton::clicked, this, &TLease::AddItemBtnClick);
    connect(DeleteItemBtn, &QPushButton::clicked, this, &TLease::DeleteItemBtnClick);

    auto* terms = new QFormLayout;
    terms->addRow(QStringLiteral("Default Amount"), AmountDBEdit);
    terms->addRow(QStringLiteral("Lease from"), LeaseFromPicker);
    terms->addRow(QStringLiteral("Lease to"), LeaseToPicker);
    auto* left = new QVBoxLayout;
    left->addWidget(PayPeriodDBRadioGroup);
    left->addLayout(terms);
    left->addWidget(LeaseStatusDBRadioGroup);
    left->addStretch();

    auto* totals = new QFormLayout;
    totals->addRow(TotalRentItemsLabel);
    totals->addRow(QStringLiteral("Lease Total"), TotalLabel);
    totals->addRow(QStringLiteral("Amount Paid"), PaidLabel);
    totals->addRow(QStringLiteral("Amount Left"), LeftLabel);
    auto* buttons = new QHBoxLayout;
    buttons->addLayout(totals);
    buttons->addStretch();
    buttons->addWidget(AddItemBtn);
    buttons->addWidget(DeleteItemBtn);
    auto* right = new QVBoxLayout;
    right->addWidget(PaymentGrid, 1);
    right->addLayout(buttons);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TLease::buildPropertyPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Street"), textField(page, "property_street", &LeaseRecord::property_street, false));
    form->addRow(QStringLiteral("Suburb"), textField(page, "property_suburb", &LeaseRecord::property_suburb, false));
    form->addRow(QStringLiteral("City"), textField(page, "property_city", &LeaseRecord::property_city, false));
    form->addRow(QStringLiteral("State"), textField(page, "property_state", &LeaseRecord::property_state, false));
    form->addRow(QStringLiteral("Postcode"), textField(page, "property_postcode", &LeaseRecord::property_postcode, false));
    // Editable, so that setCurrentText can show a stored country the list lacks; disabled, so the
    // user cannot change it here.
    CountryComboBox = named(new QComboBox(page), "property_country");
    CountryComboBox->setEditable(true);
    CountryComboBox->setEnabled(false);
    form->addRow(QStringLiteral("Country"), CountryComboBox);
    form->addRow(QStringLiteral("Property Code"), textField(page, "propertyID", &LeaseRecord::propertyID, false));
    // On this tab only the pets flag, pet details, phone and the four pays flags can be changed;
    // the address fields and property code are read-only.
    form->addRow(flagField(page, "petsallowed", QStringLiteral("Pets allowed"), &LeaseRecord::petsallowed));
    form->addRow(QStringLiteral("Pet Details"), textField(page, "petdetails", &LeaseRecord::petdetails));
    form->addRow(QStringLiteral("Phone"), textField(page, "property_phone", &LeaseRecord::property_phone));
    auto* pays = new QGroupBox(page);
    auto* paysLayout = new QVBoxLayout(pays);
    paysLayout->addWidget(flagField(page, "pay_phone", QStringLiteral("Telephone"), &LeaseRecord::pay_phone));
    paysLayout->addWidget(flagField(page, "pay_water", QStringLiteral("Excess water"), &LeaseRecord::pay_water));
    paysLayout->addWidget(flagField(page, "pay_electricity", QStringLiteral("Electricity"), &LeaseRecord::pay_electricity));
    paysLayout->addWidget(flagField(page, "pay_gas", QStringLiteral("Gas"), &LeaseRecord::pay_gas));
    form->addRow(pays);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TLease::buildTenantPage()
{
    auto* page = new QWidget;
    auto* tenants = new QFormLayout;
    // Tenant slot i uses the columns with suffix i+1 as object names. Its three widgets are shown
    // and read as one tenants[i] entry, not through the field lists.
    static const char* const nameColumns[] = {"tenantname1", "tenantname2", "tenantname3"};
    static const char* const dobColumns[] = {"dob1", "dob2", "dob3"};
    static const char* const contactColumns[] = {"contact1", "contact2", "contact3"};
    for (int i = 0; i < 3; ++i) {
        TenantName[i] = named(new QLineEdit(page), nameColumns[i]);
        TenantDOB[i] = named(new DatePicker(page), dobColumns[i]);
        TenantContact[i] = named(new QLineEdit(page), contactColumns[i]);
        auto* row = new QHBoxLayout;
        row->addWidget(TenantName[i], 2);
        row->addWidget(new QLabel(QStringLiteral("Date of birth"), page));
        row->addWidget(TenantDOB[i]);
        row->addWidget(new QLabel(QStringLiteral("Contact Number"), page));
        row->addWidget(TenantContact[i], 1);
        tenants->addRow(QStringLiteral("Tenant %1").arg(i + 1), row);
    }
    QLineEdit* email = textField(page, "tenant_email", &LeaseRecord::tenant_email);
    tenants->addRow(QStringLiteral("Tenant email"),
                    withButton(email, emailButton(page, "TenantEmailBtn", QStringLiteral("Click to email tenant"), email)));

    // The money fields and the memo are kept outside the field lists and handled one by one in
    // showRecord and readRecord.
    BondPaidEdit = named(new MoneyEdit(page), "bondpaid");
    auto* bond = new QHBoxLayout;
    bond->addWidget(new QLabel(QStringLiteral("$"), page));
    bond->addWidget(BondPaidEdit, 1);
    tenants->addRow(QStringLiteral("Bond paid"), bond);
    tenants->addRow(QStringLiteral("Bond no."), textField(page, "bondno", &LeaseRecord::bondno));
    NoticeAddressMemo = named(new QPlainTextEdit(page), "notice_address");
    NoticeAddressMemo->setMaximumHeight(60);
    tenants->addRow(QStringLiteral("Notice Address"), NoticeAddressMemo);
    tenants->addRow(flagField(page, "useATScharge", QStringLiteral("ATS charge"), &LeaseRecord::useATScharge));
    tenants->addRow(QStringLiteral("Default ATS details"), textField(page, "ATSdetails", &LeaseRecord::ATSdetails));
    ATSAmountEdit = named(new MoneyEdit(page), "ATSamount");
    tenants->addRow(QStringLiteral("Amount"), ATSAmountEdit);
    tenants->addRow(QStringLiteral("Rent paid on the"), textField(page, "rentpaidon", &LeaseRecord::rentpaidon, true, 15));
    tenants->addRow(QStringLiteral("Day of each"), textField(page, "rentpaidday", &LeaseRecord::rentpaidday, true, 15));
    tenants->addRow(QStringLiteral("Method of rent payment"),
                    textField(page, "methodofrent", &LeaseRecord::methodofrent, true, 40));
    tenants->addRow(QStringLiteral("Place of rent payment"),
                    textField(page, "placeofrent", &LeaseRecord::placeofrent, true, 40));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(tenants);
    layout->addStretch();
    return page;
}

QWidget* TLease::buildTenantAbaPage()
{
    auto* page = new QWidget;
    // The BSB and the three account fields below are what CheckABA checks when the ABA flag is
    // ticked.
    BSBEdit = named(new BsbEdit(page), "tenantBSB");
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("BSB"), BSBEdit);
    form->addRow(flagField(page, "tenantABA", QStringLiteral("Include in Tenants ABA file"), &LeaseRecord::tenantABA));
    form->addRow(QStringLiteral("Account no."), textField(page, "tenantaccountnum", &LeaseRecord::tenantaccountnum, true, 10));
    form->addRow(QStringLiteral("Account name"), textField(page, "tenantaccname", &LeaseRecord::tenantaccname, true, 32));
    form->addRow(QStringLiteral("Lodge ref"), textField(page, "tenantlodgeref", &LeaseRecord::tenantlodgeref, true, 18));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TLease::buildOwnerPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout;
    // The owner's name and address are read-only; phone, fax, mobile and email can be changed.
    form->addRow(QStringLiteral("First name"), textField(page, "owner_firstname", &LeaseRecord::owner_firstname, false));
    form->addRow(QStringLiteral("Last name"), textField(page, "owner_lastname", &LeaseRecord::owner_lastname, false));
    form->addRow(QStringLiteral("Street"), textField(page, "owner_street", &LeaseRecord::owner_street, false));
    form->addRow(QStringLiteral("Suburb"), textField(page, "owner_suburb", &LeaseRecord::owner_suburb, false));
    form->addRow(QStringLiteral("City"), textField(page, "owner_city", &LeaseRecord::owner_city, false));
    form->addRow(QStringLiteral("State"), textField(page, "owner_state", &LeaseRecord::owner_state, false));
    form->addRow(QStringLiteral("Postcode"), textField(page, "owner_postcode", &LeaseRecord::owner_postcode, false));
    form->addRow(QStringLiteral("Country"), textField(page, "owner_country", &LeaseRecord::owner_country, false));
    form->addRow(QStringLiteral("Phone"), textField(page, "owner_phone", &LeaseRecord::owner_phone));
    form->addRow(QStringLiteral("Fax"), textField(page, "owner_fax", &LeaseRecord::owner_fax));
    form->addRow(QStringLiteral("Mobile"), textField(page, "owner_mobile", &LeaseRecord::owner_mobile));
    QLineEdit* email = textField(page, "owner_email", &LeaseRecord::owner_email);
    form->addRow(QStringLiteral("email"),
                 withButton(email, emailButton(page, "OwnerEmailBtn", QStringLiteral("Click to email owner"), email)));
    // Shows the owner's key, set by showRecord and never read back.
    OwnerIDLabel = named(new QLabel(page), "ownerID");
    form->addRow(QStringLiteral("ID."), OwnerIDLabel);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

bool TLease::OpenLease(qint64 leaseID)
{
    // A lease that cannot be loaded leaves the window's record and flags as they were and returns
    // false.
    const std::optional<LeaseRecord> lease = LeaseRecord::load(DM->db(), leaseID);
    if (!lease)
        return false;
    m_lease = *lease;
    // Edit mode blocks Escape and the title-bar close until Save or Cancel. Saved resets, so it
    // stays false unless this visit saves.
    m_editing = true;
    Saved = false;
    showRecord();
    return true;
}

void TLease::showRecord()
{
    LeaseIDLabel->setText(QString::number(m_lease.leaseID));
    PayPeriodDBRadioGroup->setValue(m_lease.payperiod);
    AmountDBEdit->setValue(m_lease.payamount);
    LeaseFromPicker->setDate(m_lease.leasefrom);
    LeaseToPicker->setDate(m_lease.leaseto);
    // Status is shown as its number in text, matching the radio values 0 to 2.
    LeaseStatusDBRadioGroup->setValue(QString::number(int(m_lease.status)));
    for (const TextField& f : std::as_const(m_texts))
        f.edit->setText(m_lease.*f.member);
    for (const FlagField& f : std::as_const(m_flags))
        f.box->setChecked(m_lease.*f.member);
    CountryComboBox->setCurrentText(m_lease.property_country);
    for (int i = 0; i < 3; ++i) {
        TenantName[i]->setText(m_lease.tenants[i].name);
        showDate(TenantDOB[i], m_lease.tenants[i].dob);
        TenantContact[i]->setText(m_lease.tenants[i].contact);
    }
    NoticeAddressMemo->setPlainText(m_lease.notice_address);
    BondPaidEdit->setValue(m_lease.bondpaid);
    ATSAmountEdit->setValue(m_lease.ATSamount);
    BSBEdit->setBsb(m_lease.tenantBSB);
    OwnerIDLabel->setText(QString::number(m_lease.ownerID));
}

void TLease::readRecord()
{
    // With no status selected (index -1) the loaded status is kept. Otherwise the index is the
    // status, because the buttons are listed as 0, 1, 2.
    const int status = LeaseStatusDBRadioGroup->itemIndex();
    if (status >= 0)
        m_lease.status = LeaseStatus(status);
    // Every registered text and flag field is copied back, read-only ones included, so those
    // members keep the values showRecord put there.
    for (const TextField& f : std::as_const(m_texts))
        m_lease.*f.member = f.edit->text();
    for (const FlagField& f : std::as_const(m_flags))
        m_lease.*f.member = f.box->isChecked();
    for (int i = 0; i < 3; ++i)
        m_lease.tenants[i] = {TenantName[i]->text(), dateOf(TenantDOB[i]), TenantContact[i]->text()};
    m_lease.notice_address = NoticeAddressMemo->toPlainText();
    // An empty money field is saved as zero.
    m_lease.bondpaid = BondPaidEdit->valueOrZero();
    m_lease.ATSamount = ATSAmountEdit->valueOrZero();
    // A blank BSB is stored as LeaseRecord::EmptyBsb rather than as empty text.
    m_lease.tenantBSB = BSBEdit->isBlank() ? QString::fromLatin1(LeaseRecord::EmptyBsb) : BSBEdit->bsb();
}

void TLease::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only a show the program asks for resets the tab and reloads the countries and rent
    // items.
    if (!event->spontaneous())
        FormShow();
}

void TLease::FormShow()
{
    PageControlLease->setCurrentIndex(0);
    try {
        // DM->CountryQuery belongs to the data module; it is filled here on each show and cleared
        // again in FormClose.
        DM->CountryQuery->setQuery(QString::fromLatin1(SelectCountries), DM->db());
        // QSqlQueryModel reports failure through lastError rather than an exception, so the error
        // is turned into a DbError for the one handler below.
        if (DM->CountryQuery->lastError().isValid())
            throw DbError(DM->CountryQuery->lastError().text());
        CountryComboBox->clear();
        for (int row = 0; row < DM->CountryQuery->rowCount(); ++row)
            CountryComboBox->addItem(DM->CountryQuery->index(row, 0).data().toString());
        // Set again after refilling, because clear() dropped the text showRecord had set.
        CountryComboBox->setCurrentText(m_lease.property_country);
        // The key, status and receipt columns stay in the model but are hidden from the user.
        for (int column : {RentItemModel::RentIDColumn, RentItemModel::StatusColumn, RentItemModel::ReceiptRefColumn})
            PaymentGrid->setColumnHidden(column, true);
        GetRentPayments();
    } catch (const DbError& e) {
        // The window stays open while the lease is in edit: the user leaves with Cancel.
        Dialogs::information(QStringLiteral("Exception:\n\n") + e.message());
    }
}

void TLease::GetRentPayments()
{
    // The totals reset first, so if loading raises DbError the stored totals are zero rather than
    // left over from an earlier lease.
    LeaseTotal = PaidTotal = LeftTotal = Money();
    const QList<RentItem> items = RentItemStore::load(DM->db(), m_lease.leaseID);
    m_items->setItems(items);
    // Selecting the first item gives Add and Delete a current row. With no items there is none,
    // and both do nothing.
    if (!items.isEmpty())
        PaymentGrid->setCurrentIndex(m_items->index(0, RentItemModel::FromColumn));
    const RentItemStore::Totals totals = RentItemStore::totals(items);
    // LeaseTotal is kept for CheckRentItems, which checks the items against it.
    LeaseTotal = totals.lease;
    PaidTotal = totals.paid;
    LeftTotal = totals.left;
    TotalRentItemsLabel->setText(QStringLiteral("Total Rent Items: ") + QString::number(items.size()));
    TotalLabel->setText(RentSchedule::totalText(LeaseTotal));
    PaidLabel->setText(RentSchedule::totalText(PaidTotal));
    LeftLabel->setText(RentSchedule::totalText(LeftTotal));
    // Freshly loaded items count as checked, so Save runs CheckRentItems only after an edit, add
    // or delete.
    ItemsChanged = false;
}

void TLease::PaymentGridEditCellDone(int row)
{
    try {
        // The item is written now, not at Save, and Cancel does not undo it. A failed write shows
        // the error but leaves the edited value in the grid, with ItemsChanged unchanged.
        RentItemStore::update(DM->db(), m_items->item(row));
        ItemsChanged = true;
    } catch (const DbError& e) {
        Dialogs::warning(e.message());
    }
}

int TLease::currentItem() const
{
    // The row of the grid's current cell, or -1 when there is none.
    const QModelIndex current = PaymentGrid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TLease::AddItemBtnClick()
{
    // Inserts a new item at the current row; this is refused in front of a paid item.
    const int row = currentItem();
    if (row < 0)
        return;
    const RentItem& current = m_items->item(row);
    if (current.paid) {
        Dialogs::warning(QStringLiteral("You can't insert an item prior to a PAID rent item."));
        return;
    }
    try {
        // The database row is inserted first, so a failure leaves the grid unchanged. On success
        // the new item takes the current row's index and becomes current.
        const qint64 rentID = RentItemStore::insert(DM->db(), m_lease.leaseID, current.row.from, current.row.to);
        // The new item starts as a copy of the current item's dates at zero, for the user to edit.
        const RentItem added{rentID, {current.row.from, current.row.to, Money()}, false, {}};
        m_items->insertItem(row, added);
        PaymentGrid->setCurrentIndex(m_items->index(row, RentItemModel::FromColumn));
        ItemsChanged = true;
    } catch (const DbError& e) {
        Dialogs::warning(e.message());
    }
}

void TLease::DeleteItemBtnClick()
{
    const int row = currentItem();
    if (row < 0)
        return;
    // Paid items are never deleted here.
    if (m_items->item(row).paid) {
        Dialogs::warning(QStringLiteral("This item cannot be deleted."));
        return;
    }
    try {
        // The database row is deleted first. The grid then keeps a current row at the same index,
        // or at the last row when the deleted item was last: deleting row 3 of 4 leaves rows 0 to
        // 2, with row 2 current.
        RentItemStore::remove(DM->db(), m_items->item(row).rentID);
        m_items->removeItem(row);
        if (m_items->rowCount() > 0)
            PaymentGrid->setCurrentIndex(m_items->index(qMin(row, m_items->rowCount() - 1), RentItemModel::FromColumn));
        ItemsChanged = true;
    } catch (const DbError& e) {
        Dialogs::warning(e.message());
    }
}

bool TLease::CheckRentItems()
{
    // Checks the items against the lease's dates and LeaseTotal. faults is indexed by grid row,
    // and each row's From, To and Amount cells get their own fault flag.
    const RentItemsCheck::Result result = RentItemsCheck::check(m_items->rows(), m_lease.leasefrom, m_lease.leaseto, LeaseTotal);
    for (int row = 0; row < m_items->rowCount(); ++row) {
        const RentItemsCheck::RowFaults& faults = result.faults[row];
        GridMarks::markCell(m_items, m_items->index(row, RentItemModel::FromColumn), faults.from);
        GridMarks::markCell(m_items, m_items->index(row, RentItemModel::ToColumn), faults.to);
        GridMarks::markCell(m_items, m_items->index(row, RentItemModel::AmountColumn), faults.amount);
    }
    // Repaints so the marks show behind the warning.
    PaymentGrid->viewport()->update();
    if (result.passed())
        return true;
    // The lines are joined with nothing between them.
    Dialogs::warning(QStringLiteral("Rent items need correcting\n") + result.lines.join(QString()));
    return false;
}

bool TLease::CheckABA()
{
    // The values are read straight from the widgets, because readRecord has not yet run when Save
    // calls this.
    const TenantBankCheck::Fields fields{BSBEdit->bsb(), edit("tenantaccountnum")->text(), edit("tenantaccname")->text(),
                                         edit("tenantlodgeref")->text()};
    const QStringList lines = TenantBankCheck::check(fields, TenantBankCheck::Wording::LeaseWindow);
    if (lines.isEmpty())
        return true;
    Dialogs::warning(QString::fromLatin1(TenantBankCheck::Heading) + lines.join(QString()));
    return false;
}

void TLease::SaveBtnClick()
{
    // The order matters. Rent items are checked only when they changed, and the bank fields only
    // when the tenant is in the ABA file. Only after both checks are the widgets copied into
    // m_lease and saved. A failed check or save leaves the window open in edit mode.
    if (ItemsChanged && !CheckRentItems())
        return;
    // Found by the column name that flagField gave the checkbox in buildTenantAbaPage.
    if (findChild<QCheckBox*>(QStringLiteral("tenantABA"))->isChecked() && !CheckABA())
        return;
    readRecord();
    try {
        m_lease.saveEditable(DM->db());
    } catch (const DbError& e) {
        Dialogs::warning(e.message());
        return;
    }
    Saved = true;
    m_editing = false;
    accept();
}

void TLease::CloseBtnClick()
{
    // m_editing is cleared first, or the reject override below would refuse to close. Rent item
    // changes already written stay written.
    Saved = false;
    m_editing = false;
    reject();
}

void TLease::PrintLeaseBtnClick()
{
    // Does nothing when there is no report host.
    if (Report)
        Report->LeaseAgreementReport(this, int(m_lease.leaseID));
}

void TLease::reject()
{
    // Escape and the title bar close only through Save or Cancel while the lease is in edit.
    if (m_editing)
        return;
    QDialog::reject();
}

// accept and reject both end here, so the country query is released however the window closes.
void TLease::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TLease::FormClose()
{
    // Empties the shared model, so it holds no rows while the window is closed; FormShow fills it
    // again.
    DM->CountryQuery->clear();
}

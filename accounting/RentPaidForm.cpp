/*
 * The rent receipting dialog for the lease in LeaseIDStr: each show builds a fresh RentReceipt and
 * fills the lease, ATS and charge widgets from it, and every later change to periods, ATS or the
 * charge grid recomputes rent, details and total through GetRentDue. m_filling is the shared guard
 * that keeps the code's own widget updates from triggering that recomputation, and Accept hands
 * RentReceipt's operation, with a check that marks grid cells, to Receipting.
 */
#include "accounting/RentPaidForm.h"

#include "accounting/TrustLedger.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/CheckBoxDelegate.h"
#include "platform/widgets/ComboBoxDelegate.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/MoneyDelegate.h"
#include "platform/widgets/MoneyEdit.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Shared instance pointer; null until assigned.
TRentPaid* RentPaid = nullptr;

namespace {

constexpr int HelpContextNumber = 300;
constexpr int DetailsLength = 70;
constexpr int CommentsLength = 254;
constexpr const char* TotalFormat = "#,##0.00;;Zero";

// Sets the object name and hands the widget back, so creation and naming fit in one member
// initializer.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Fills the box with the ledger's payment types and leaves nothing selected.
QComboBox* paymentTypes(QComboBox* box)
{
    box->addItems(TrustLedger::paymentTypes());
    box->setCurrentIndex(-1);
    return box;
}

// Each grid value lives in EditRole, which charges() and the dataChanged filter read.
QStandardItem* cell(const QVariant& value, bool editable)
{
    auto* item = new QStandardItem;
    item->setData(value, Qt::EditRole);
    item->setEditable(editable);
    return item;
}

} // namespace

// The preview reads the global DM when a receipt is shown, not when the dialog is built.
TRentPaid::TRentPaid(QWidget* parent)
    : QDialog(parent), LeaseLabel(named(new QLabel(this), "LeaseLabel")), TenantLabel(named(new QLabel(this), "TenantLabel")),
      PropertyLabel(named(new QLabel(this), "PropertyLabel")), DatePaidPicker(named(new DatePicker(this), "DatePaidPicker")),
      NumPeriodsEdit(named(new QSpinBox(this), "NumPeriodsEdit")),
      NumPeriodsLabel(named(new QLabel(QStringLiteral("Payments"), this), "NumPeriodsLabel")),
      TransDetails(named(new QLineEdit(this), "TransDetails")),
      PaymentTypeComboBox(named(paymentTypes(new QComboBox(this)), "PaymentTypeComboBox")),
      AmountPaidEdit(named(new MoneyEdit(this), "AmountPaidEdit")),
      ATSCheckBox(named(new QCheckBox(QStringLiteral("Include ATS (manual)"), this), "ATSCheckBox")),
      ATSLabel(named(new QLabel(QStringLiteral("Additional Tenant Services"), this), "ATSLabel")),
      ATSEdit(named(new QLineEdit(this), "ATSEdit")),
      ATSPaymentTypeLabel(named(new QLabel(QStringLiteral("Payment Type"), this), "ATSPaymentTypeLabel")),
      ATSPaymentTypeComboBox(named(paymentTypes(new QComboBox(this)), "ATSPaymentTypeComboBox")),
      ATSSymbolLabel(named(new QLabel(QStringLiteral("$"), this), "ATSSymbolLabel")),
      AmountATSLabel(named(new QLabel(QStringLiteral("Amount"), this), "AmountATSLabel")),
      AmountATSEdit(named(new MoneyEdit(this), "AmountATSEdit")), ATSGrid(named(new QTableView(this), "ATSGrid")),
      m_charges(new QStandardItemModel(0, Columns, this)), CommentsEdit(named(new QLineEdit(this), "CommentsEdit")),
      TotalLabel(named(new QLabel(this), "TotalLabel")),
      SaveBtn(named(new QPushButton(QStringLiteral("Accept"), this), "SaveBtn")),
      CloseBtn(named(new QPushButton(QStringLiteral("Cancel"), this), "CloseBtn")),
      m_preview([](const QString& ref) { DM->PrintReceipt(ref); })
{
    setObjectName(QStringLiteral("RentPaid"));
    setWindowTitle(QStringLiteral("Rent Paid"));
    // FormCreate runs before the layout so limits, the grid model and its delegates are in place
    // first.
    FormCreate();

    auto* lease = new QGridLayout;
    lease->addWidget(new QLabel(QStringLiteral("Lease - "), this), 0, 0);
    lease->addWidget(LeaseLabel, 0, 1);
    lease->addWidget(new QLabel(QStringLiteral("Tenant - "), this), 1, 0);
    lease->addWidget(TenantLabel, 1, 1);
    lease->addWidget(new QLabel(QStringLiteral("Property - "), this), 2, 0);
    lease->addWidget(PropertyLabel, 2, 1);
    lease->setColumnStretch(1, 1);

    auto* rent = new QGridLayout;
    rent->addWidget(new QLabel(QStringLiteral("Date paid"), this), 0, 0);
    rent->addWidget(DatePaidPicker, 0, 1);
    auto* periods = new QHBoxLayout;
    periods->addWidget(NumPeriodsEdit);
    periods->addWidget(NumPeriodsLabel);
    periods->addStretch();
    rent->addLayout(periods, 0, 2, 1, 2);
    rent->addWidget(new QLabel(QStringLiteral("Details"), this), 1, 0);
    rent->addWidget(TransDetails, 1, 1, 1, 3);
    rent->addWidget(new QLabel(QStringLiteral("Payment Type"), this), 2, 0);
    rent->addWidget(PaymentTypeComboBox, 2, 1);
    rent->addWidget(new QLabel(QStringLiteral("Amount paid"), this), 2, 2);
    rent->addWidget(AmountPaidEdit, 2, 3);
    rent->setColumnStretch(1, 1);

    auto* ats = new QGridLayout;
    ats->addWidget(ATSCheckBox, 0, 0, 1, 2);
    ats->addWidget(ATSLabel, 1, 0);
    ats->addWidget(ATSEdit, 1, 1, 1, 4);
    ats->addWidget(ATSPaymentTypeLabel, 2, 0);
    ats->addWidget(ATSPaymentTypeComboBox, 2, 1);
    ats->addWidget(AmountATSLabel, 2, 2);
    ats->addWidget(ATSSymbolLabel, 2, 3);
    ats->addWidget(AmountATSEdit, 2, 4);
    ats->setColumnStretch(1, 1);

    auto* comments = new QHBoxLayout;
    comments->addWidget(new QLabel(QStringLiteral("Comments"), this));
    comments->addWidget(CommentsEdit, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Total $"), this));
    buttons->addWidget(TotalLabel);
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lease);
    layout->addLayout(rent);
    layout->addLayout(ats);
    layout->addWidget(ATSGrid, 1);
    layout->addLayout(comments);
    layout->addLayout(buttons);
    resize(640, 520);

    connect(NumPeriodsEdit, &QSpinBox::valueChanged, this, &TRentPaid::NumPeriodsEditChange);
    connect(ATSCheckBox, &QCheckBox::clicked, this, &TRentPaid::ATSCheckBoxClick);
    connect(AmountATSEdit, &QLineEdit::textChanged, this, &TRentPaid::AmountATSEditChange);
    connect(SaveBtn, &QPushButton::clicked, this, &TRentPaid::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TRentPaid::CloseBtnClick);
    // Model changes are routed two ways: a change spanning the tick column goes to the tick
    // handler with the first changed row, and any other value change just recomputes; changes made
    // while m_filling is set are dropped.
    connect(m_charges, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
                // Painting a checked cell is no change of its value.
                if (m_filling || (!roles.isEmpty() && !roles.contains(Qt::EditRole) && !roles.contains(Qt::DisplayRole)))
                    return;
                if (topLeft.column() <= TickColumn && bottomRight.column() >= TickColumn)
                    ATSGridCheckBoxClick(topLeft.row());
                else
                    ATSGridCellsChanged();
            });
}

TRentPaid::~TRentPaid() = default;

void TRentPaid::FormCreate()
{
    HelpContext::set(this, HelpContextNumber);
    // At least one period is always asked for.
    NumPeriodsEdit->setMinimum(1);
    // The spinner's arrows choose the number of periods; typing one in is off.
    if (auto* edit = NumPeriodsEdit->findChild<QLineEdit*>())
        edit->setReadOnly(true);
    TransDetails->setMaxLength(DetailsLength);
    ATSEdit->setMaxLength(DetailsLength);
    CommentsEdit->setMaxLength(CommentsLength);
    // The rent amount comes from GetRentDue, not from typing.
    AmountPaidEdit->setReadOnly(true);
    AmountPaidEdit->setAllowNegative(false);
    AmountATSEdit->setAllowNegative(false);

    // The last two columns, tick and task, carry no heading.
    m_charges->setHorizontalHeaderLabels({QStringLiteral("tasklinkID"), QStringLiteral("Additional Tenant Services"),
                                          QStringLiteral("Payment Type"), QStringLiteral("Amount"), QString(), QString()});
    ATSGrid->setModel(m_charges);
    QList<ComboBoxDelegate::Item> types;
    for (const QString& type : TrustLedger::paymentTypes())
        types << ComboBoxDelegate::Item{type, type};
    ATSGrid->setItemDelegateForColumn(PaymentTypeColumn, new ComboBoxDelegate(types, ATSGrid));
    ATSGrid->setItemDelegateForColumn(AmountColumn, new MoneyDelegate(ATSGrid));
    ATSGrid->setItemDelegateForColumn(TickColumn, new CheckBoxDelegate(ATSGrid));
    // The link column stays in the model for charges() but is never shown.
    ATSGrid->setColumnWidth(LinkColumn, 0);
    ATSGrid->setColumnHidden(LinkColumn, true);
    ATSGrid->horizontalHeader()->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    ATSGrid->verticalHeader()->hide();
}

// FormShow runs on every show, after the base class has handled the event, so reopening the dialog
// resets it.
void TRentPaid::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TRentPaid::FormShow()
{
    // Set while the widgets are reset so their change signals do not call GetRentDue before the
    // lease and receipt are loaded.
    m_filling = true;
    DM->GetCurrentEOMDates();
    const QDate start = DM->EOMStart.date();
    // Dates before the open period's start cannot be picked; the default is today, or the start
    // when that is later.
    DatePaidPicker->setRange(start, QDate());
    DatePaidPicker->setDate(std::max(QDate::currentDate(), start));

    // Maximum 1 first, so the value resets to 1; GetRentDue later raises the maximum to the unpaid
    // period count.
    NumPeriodsEdit->setMaximum(1);
    NumPeriodsEdit->setValue(1);
    PaymentTypeComboBox->setCurrentIndex(-1);
    ATSPaymentTypeComboBox->setCurrentIndex(-1);
    AmountPaidEdit->setValue(Money());
    AmountATSEdit->setValue(Money());
    ATSEdit->clear();
    CommentsEdit->clear();

    // A new RentReceipt per show; a LeaseIDStr that is not a number becomes lease 0.
    m_receipt = std::make_unique<RentReceipt>(*DM, LeaseIDStr.toLongLong());
    if (!GetLeaseInfo()) {
        // Cleared before leaving, since the dialog is only rejected later through the queue.
        m_filling = false;
        closeWithWarning(QStringLiteral("Lease ") + LeaseIDStr + QStringLiteral(" no longer exists!"));
        return;
    }
    CommentsEdit->setText(DM->GetOptionsField(QStringLiteral("receiptcomment")));
    GetATSTaskPosting();
    // Cleared before GetRentDue, which returns at once while the flag is set.
    m_filling = false;
    GetRentDue();
    if (m_receipt->unpaidCount() == 0) {
        // Paid elsewhere between the opener's check and now.
        closeWithWarning(QStringLiteral("All rent on lease(") + LeaseIDStr + QStringLiteral(") has been paid!"));
        return;
    }
    // When a later period is already paid, periods are taken one at a time and the spinner is
    // locked.
    const bool oneAtATime = m_receipt->laterPeriodPaid();
    m_receipt->setOnePeriodAtATime(oneAtATime);
    NumPeriodsEdit->setEnabled(!oneAtATime);
}

// reject is queued, so the dialog closes after the warning and after the show handling has
// returned, not from inside it.
void TRentPaid::closeWithWarning(const QString& text)
{
    Dialogs::warning(text);
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// Copies the loaded lease into the labels and ID strings; false when loadLease finds no lease. ATS
// text and amount are only filled when the lease uses ATS; otherwise they keep the values FormShow
// cleared.
bool TRentPaid::GetLeaseInfo()
{
    if (!m_receipt->loadLease())
        return false;
    const RentReceipt::Lease& lease = m_receipt->lease();
    PropertyIDStr = lease.propertyID;
    OwnerIDStr = QString::number(lease.ownerID);
    PropertyLabel->setText(lease.property);
    TenantLabel->setText(lease.tenants);
    LeaseLabel->setText(QString::number(lease.leaseID));
    if (!lease.payPeriodName.isEmpty())
        NumPeriodsLabel->setText(lease.payPeriodName);
    ATSCheckBox->setChecked(lease.useATS);
    if (lease.useATS) {
        ATSEdit->setText(lease.atsDetails);
        AmountATSEdit->setValue(lease.atsAmount);
    }
    // Syncs the ATS widgets' visibility; its GetRentDue call does nothing here because FormShow
    // still has m_filling set.
    ATSCheckBoxClick();
    return true;
}

// Rebuilds the charge grid from the receipt: each row starts with no payment type and unticked,
// and the grid is hidden when there are no charges. std::exchange restores the caller's flag, so a
// call from FormShow leaves it set.
void TRentPaid::GetATSTaskPosting()
{
    const bool filling = std::exchange(m_filling, true);
    m_charges->removeRows(0, m_charges->rowCount());
    for (const RentReceipt::Charge& charge : m_receipt->loadCharges()) {
        m_charges->appendRow({cell(charge.tasklinkID, false), cell(charge.description, true), cell(QString(), true),
                              cell(QVariant::fromValue(charge.amount), true), cell(false, true),
                              cell(charge.taskID, false)});
    }
    ATSGrid->setVisible(m_charges->rowCount() > 0);
    m_filling = filling;
}

// Reloads the rent for the chosen number of periods and refreshes details, amount and total.
// Setting the flag first keeps the spinner's own change signal, raised when its maximum moves,
// from re-entering.
void TRentPaid::GetRentDue()
{
    if (m_filling || !m_receipt)
        return;
    m_filling = true;
    m_receipt->loadUnpaid(NumPeriodsEdit->value());
    // The maximum stays at least 1 so the spinner remains valid when nothing is unpaid.
    NumPeriodsEdit->setMaximum(std::max(1, m_receipt->unpaidCount()));
    FirstUnpaidDate = m_receipt->firstUnpaidDate();
    PaidToDate = m_receipt->paidToDate();
    TransDetails->setText(m_receipt->rentDetails());
    AmountPaidEdit->setValue(m_receipt->rent());
    // The total is derived by RentReceipt from the rent and the whole current entry, ATS and
    // charges included.
    TotalLabel->setText(RentReceipt::total(m_receipt->rent(), entry()).format(QString::fromLatin1(TotalFormat)));
    m_filling = false;
}

void TRentPaid::NumPeriodsEditChange()
{
    GetRentDue();
}

// Shows or hides the seven ATS widgets together, then recomputes, since includeATS is part of the
// entry.
void TRentPaid::ATSCheckBoxClick()
{
    const bool shown = ATSCheckBox->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ATSLabel, ATSEdit, ATSPaymentTypeLabel, ATSPaymentTypeComboBox,
                                                      ATSSymbolLabel, AmountATSLabel, AmountATSEdit})
        w->setVisible(shown);
    GetRentDue();
}

void TRentPaid::AmountATSEditChange()
{
    GetRentDue();
}

void TRentPaid::ATSGridCellsChanged()
{
    GetRentDue();
}

// Called after a tick changes: if the ticked count now exceeds RentReceipt::MaxTickedCharges, the
// tick just made is cleared with the flag set, so clearing it raises no second call.
void TRentPaid::ATSGridCheckBoxClick(int row)
{
    if (RentReceipt::tickedCount(charges()) > RentReceipt::MaxTickedCharges) {
        const bool filling = std::exchange(m_filling, true);
        m_charges->setData(m_charges->index(row, TickColumn), false, Qt::EditRole);
        m_filling = filling;
        Dialogs::warning(QStringLiteral("You already have a maximum of 5 items checked!"));
    }
    GetRentDue();
}

// Reads every grid row in order. An amount still holding the Money the grid was filled with is
// taken as is; any other type, as an edited cell may hold, goes through Money::fromDb.
QList<RentReceipt::Charge> TRentPaid::charges() const
{
    QList<RentReceipt::Charge> out;
    for (int row = 0; row < m_charges->rowCount(); ++row) {
        auto value = [&](int column) { return m_charges->index(row, column).data(Qt::EditRole); };
        RentReceipt::Charge charge;
        charge.tasklinkID = value(LinkColumn).toString();
        charge.description = value(DescriptionColumn).toString();
        charge.paymentType = value(PaymentTypeColumn).toString();
        const QVariant amount = value(AmountColumn);
        charge.amount = amount.metaType() == QMetaType::fromType<Money>() ? amount.value<Money>() : Money::fromDb(amount);
        charge.ticked = CheckBoxDelegate::isTicked(value(TickColumn));
        charge.taskID = value(TaskColumn).toLongLong();
        out << charge;
    }
    return out;
}

// A snapshot of the form; an empty ATS amount counts as zero.
RentReceipt::Entry TRentPaid::entry() const
{
    RentReceipt::Entry e;
    e.datePaid = DatePaidPicker->date();
    e.details = TransDetails->text();
    e.paymentType = PaymentTypeComboBox->currentText();
    e.includeATS = ATSCheckBox->isChecked();
    e.atsDetails = ATSEdit->text();
    e.atsPaymentType = ATSPaymentTypeComboBox->currentText();
    e.atsAmount = AmountATSEdit->valueOrZero();
    e.charges = charges();
    e.comments = CommentsEdit->text();
    return e;
}

// Marks are matched to grid rows by index, up to the shorter of the two lists; unticked rows are
// left untouched. The flag keeps the marking's dataChanged from recomputing.
void TRentPaid::markCharges(const QList<RentReceipt::ChargeMarks>& marks)
{
    const bool filling = std::exchange(m_filling, true);
    for (int row = 0; row < marks.size() && row < m_charges->rowCount(); ++row) {
        if (!CheckBoxDelegate::isTicked(m_charges->index(row, TickColumn).data(Qt::EditRole)))
            continue;
        GridMarks::markCell(m_charges, m_charges->index(row, DescriptionColumn), marks[row].description);
        GridMarks::markCell(m_charges, m_charges->index(row, PaymentTypeColumn), marks[row].paymentType);
        GridMarks::markCell(m_charges, m_charges->index(row, AmountColumn), marks[row].amount);
    }
    m_filling = filling;
}

// Saves through Receipting: the check validates the snapshot e and marks the offending charge
// cells before returning the failed lines. It captures e by reference, which holds because run
// finishes before e goes out of scope. Only a Saved outcome closes the dialog; a refusal, decline
// or failure keeps it open.
void TRentPaid::SaveBtnClick()
{
    if (!m_receipt)
        return;
    const RentReceipt::Entry e = entry();
    Receipting::Operation op = m_receipt->operation(e);
    op.check = [this, &e] {
        QList<RentReceipt::ChargeMarks> marks;
        const QStringList lines = m_receipt->validate(e, &marks);
        markCharges(marks);
        return lines;
    };
    if (Receipting(*DM, m_preview).run(op) == Receipting::Outcome::Saved)
        accept();
}

// Cancel closes without saving.
void TRentPaid::CloseBtnClick()
{
    reject();
}

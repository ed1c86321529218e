/*
 * Builds the other-income page. It holds a lease pick, the money received, the three fee choices
 * and a grid of up to OtherIncomeSplit::MaxItems item lines whose sum is balanced against the
 * amount paid. Grid edits, removed lines and leaving the amount paid all rerun CalcOther, which
 * writes each line's GST from OtherIncomeSplit and shows the balance. The page's own writes into
 * the grid set m_writing, so the dataChanged handler ignores them. On Accept, process builds the
 * entry and asks OtherIncomeSplit for the receipting operation. It also attaches a check that
 * validates the entry and marks the failing cells.
 */
#include "accounting/OtherIncomePage.h"

#include "accounting/BalanceIndicator.h"
#include "accounting/ExpenseCategoryDelegate.h"
#include "accounting/NonRentalControls.h"
#include "platform/widgets/ComboBoxDelegate.h"
#include "platform/widgets/DateDelegate.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/MoneyDelegate.h"
#include "platform/widgets/MoneyEdit.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

using namespace NonRentalControls;

namespace {

// Returns nothing when no choice is made. Otherwise it is true only when the text is exactly
// "YES", so any other item counts as false.
std::optional<bool> choice(const QComboBox* combo)
{
    if (combo->currentIndex() < 0)
        return std::nullopt;
    return combo->currentText() == QLatin1String("YES");
}

// Reads the Money stored in the edit role; a cell holding no Money gives a default Money.
Money money(const QModelIndex& index)
{
    return index.data(Qt::EditRole).value<Money>();
}

} // namespace

OtherIncomePage::OtherIncomePage(QWidget* parent)
    : NonRentalPage(parent), OtherSelectLeaseBtn(named(new QPushButton(QStringLiteral("Select Lease"), this), "OtherSelectLeaseBtn")),
      OtherLeaseEdit(pickEdit(this, "OtherLeaseEdit")), OtherSelectedLease(pickPanel(this, "OtherSelectedLease")),
      OtherDatePaidPicker(named(new DatePicker(this), "OtherDatePaidPicker")),
      OtherPaymentTypeComboBox(paymentTypes(this, "OtherPaymentTypeComboBox")),
      OtherTransDetails(named(new QLineEdit(this), "OtherTransDetails")),
      OtherAmountPaidEdit(named(new MoneyEdit(this), "OtherAmountPaidEdit")), OtherCommYNComboBox(yesNo(this, "OtherCommYNComboBox")),
      OtherManagementYNComboBox(yesNo(this, "OtherManagementYNComboBox")),
      OtherUserDefinedYNComboBox(yesNo(this, "OtherUserDefinedYNComboBox")), OtherGrid(named(new QTableView(this), "OtherGrid")),
      OtherAddItemBtn(named(new QPushButton(QStringLiteral("Add Item"), this), "OtherAddItemBtn")),
      OtherDeleteItemBtn(named(new QPushButton(QStringLiteral("Delete Item"), this), "OtherDeleteItemBtn")),
      OtherBalanceEdit(balance(this, "OtherBalanceEdit")), OtherBalanceImage(named(new QLabel(this), "OtherBalanceImage")),
      OtherCommentsEdit(comments(this, "OtherCommentsEdit")), m_items(new QStandardItemModel(0, Columns, this)),
      m_dates(new DateDelegate(this))
{
    // The labels are in column order, and the column constants index both these headers and the
    // cells.
    m_items->setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Trans Type"), QStringLiteral("Category"),
                                        QStringLiteral("Details"), QStringLiteral("GST"), QStringLiteral("Amount")});
    OtherGrid->setModel(m_items);
    OtherGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    OtherGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    OtherGrid->setItemDelegateForColumn(DateColumn, m_dates);
    QList<ComboBoxDelegate::Item> types;
    // The type column offers exactly the item types OtherIncomeSplit lists.
    for (const QString& type : OtherIncomeSplit::itemTypes())
        types << ComboBoxDelegate::Item{type, type};
    OtherGrid->setItemDelegateForColumn(TypeColumn, new ComboBoxDelegate(types, this));
    // The category delegate is given TypeColumn, so it can read the row's item type.
    OtherGrid->setItemDelegateForColumn(CategoryColumn, new ExpenseCategoryDelegate(TypeColumn, this));
    // GST is computed by CalcOther, not typed; appendItem makes each GST cell read only.
    OtherGrid->setItemDelegateForColumn(GstColumn, new MoneyDelegate(this));
    OtherGrid->setItemDelegateForColumn(AmountColumn, new MoneyDelegate(this));
    OtherGrid->setWordWrap(false);
    OtherGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    OtherGrid->horizontalHeader()->setSectionResizeMode(DetailsColumn, QHeaderView::Stretch);
    const std::pair<int, int> widths[] = {{DateColumn, 90}, {TypeColumn, 110}, {CategoryColumn, 200}, {GstColumn, 60},
                                          {AmountColumn, 80}};
    for (const auto& [column, width] : widths)
        OtherGrid->setColumnWidth(column, width);
    OtherGrid->setMinimumWidth(700);
    // Every line there may be stays in sight.
    OtherGrid->setMinimumHeight(OtherGrid->horizontalHeader()->sizeHint().height()
                                + OtherIncomeSplit::MaxItems * OtherGrid->verticalHeader()->defaultSectionSize() + 2 * OtherGrid->frameWidth());

    auto* itemButtons = new QHBoxLayout;
    itemButtons->addWidget(OtherAddItemBtn);
    itemButtons->addWidget(OtherDeleteItemBtn);
    itemButtons->addLayout(balanceRow(this, OtherBalanceEdit, OtherBalanceImage), 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pickGrid(new QLabel(QStringLiteral("Lease ID"), this), OtherLeaseEdit, OtherSelectLeaseBtn, OtherSelectedLease));
    layout->addLayout(receivedGrid(this, OtherDatePaidPicker, OtherPaymentTypeComboBox, OtherTransDetails, OtherAmountPaidEdit));
    layout->addLayout(feesGrid(this, OtherCommYNComboBox, OtherManagementYNComboBox, OtherUserDefinedYNComboBox));
    layout->addWidget(OtherGrid, 1);
    layout->addLayout(itemButtons);
    layout->addLayout(commentRow(this, OtherCommentsEdit));

    connect(OtherSelectLeaseBtn, &QPushButton::clicked, this, &OtherIncomePage::OtherSelectLeaseBtnClick);
    connect(OtherAddItemBtn, &QPushButton::clicked, this, &OtherIncomePage::OtherAddItemBtnClick);
    connect(OtherDeleteItemBtn, &QPushButton::clicked, this, &OtherIncomePage::OtherDeleteItemBtnClick);
    connect(OtherAmountPaidEdit, &QLineEdit::editingFinished, this, &OtherIncomePage::OtherAmountPaidEditExit);
    // The m_writing guard stops CalcOther's GST writes and the category clearing from coming back
    // here. Categories are checked only when the changed range covers TypeColumn. After a check of
    // each row in that range, the totals are recalculated for any edit.
    connect(m_items, &QStandardItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        if (m_writing)
            return;
        if (from.column() <= TypeColumn && TypeColumn <= to.column())
            for (int row = from.row(); row <= to.row(); ++row)
                OtherGridEditChange(row);
        OtherGridCellsChanged();
    });
    // Removing a line changes the sum as much as editing one.
    connect(m_items, &QStandardItemModel::rowsRemoved, this, &OtherIncomePage::OtherGridCellsChanged);
}

void OtherIncomePage::setup()
{
    clearSelection(OtherLeaseEdit, OtherSelectedLease);
    setPaymentDates({OtherDatePaidPicker});
    // Item dates get the same lower bound as the date paid, which is the open month's first day.
    m_dates->setRange(OtherDatePaidPicker->minimumDate(), QDate());
    clearIncome(OtherPaymentTypeComboBox, OtherTransDetails, OtherAmountPaidEdit, OtherCommentsEdit);
    // Index -1 leaves each fee unanswered, and choice then reads it as nothing.
    for (QComboBox* combo : {OtherCommYNComboBox, OtherManagementYNComboBox, OtherUserDefinedYNComboBox})
        combo->setCurrentIndex(-1);
    // Removing the rows fires rowsRemoved and recalculates. The page then restarts with one blank
    // line and recalculates again for that line.
    m_items->removeRows(0, m_items->rowCount());
    appendItem();
    CalcOther();
}

void OtherIncomePage::appendItem()
{
    QList<QStandardItem*> cells;
    for (int column = 0; column < Columns; ++column)
        cells << new QStandardItem;
    // A new line takes the current date paid. GST and amount start as zero Money, so money() and
    // the split always find a value.
    cells[DateColumn]->setData(OtherDatePaidPicker->date(), Qt::EditRole);
    cells[GstColumn]->setData(QVariant::fromValue(Money()), Qt::EditRole);
    cells[GstColumn]->setEditable(false);
    cells[AmountColumn]->setData(QVariant::fromValue(Money()), Qt::EditRole);
    m_items->appendRow(cells);
    // Making the new line's type cell current selects that row, so Delete Item acts on it.
    OtherGrid->setCurrentIndex(m_items->index(m_items->rowCount() - 1, TypeColumn));
}

void OtherIncomePage::OtherSelectLeaseBtnClick()
{
    pick(false, OtherLeaseEdit, OtherSelectedLease);
}

void OtherIncomePage::OtherAddItemBtnClick()
{
    // Clicks past MaxItems are ignored, which keeps every line within the height reserved in the
    // constructor.
    if (m_items->rowCount() < OtherIncomeSplit::MaxItems)
        appendItem();
}

void OtherIncomePage::OtherDeleteItemBtnClick()
{
    const int row = OtherGrid->currentIndex().row();
    // The last remaining line cannot be deleted. With no current row, nothing is removed.
    if (m_items->rowCount() > 1 && row >= 0)
        m_items->removeRow(row);
}

void OtherIncomePage::OtherGridEditChange(int row)
{
    // Any type other than Expense has its category cleared. The guard keeps that write from
    // re-entering the dataChanged handler.
    if (m_items->index(row, TypeColumn).data().toString() != QLatin1String(OtherIncomeSplit::Expense)) {
        const QScopedValueRollback<bool> writing(m_writing, true);
        ExpenseCategoryDelegate::clear(m_items, m_items->index(row, CategoryColumn));
    }
}

void OtherIncomePage::OtherGridCellsChanged()
{
    CalcOther();
}

void OtherIncomePage::OtherAmountPaidEditExit()
{
    CalcOther();
}

void OtherIncomePage::CalcOther()
{
    const QList<OtherIncomeSplit::Item> lines = items();
    // The lines are read before the GST writes. items() does not read the GST column, so these
    // writes cannot change the lines used for the balance.
    const OtherIncomeSplit split(*DM);
    {
        // The guard is released at the end of this block, before the balance is shown.
        const QScopedValueRollback<bool> writing(m_writing, true);
        for (int row = 0; row < lines.size(); ++row)
            m_items->setData(m_items->index(row, GstColumn), QVariant::fromValue(split.gst(lines[row])), Qt::EditRole);
    }
    // An empty amount paid is read as zero when the balance is worked out.
    const Money paid = OtherAmountPaidEdit->valueOrZero();
    BalanceIndicator::show(OtherBalanceEdit, OtherBalanceImage, OtherIncomeSplit::balance(paid, lines),
                           OtherIncomeSplit::balanced(paid, lines));
}

QList<OtherIncomeSplit::Item> OtherIncomePage::items() const
{
    QList<OtherIncomeSplit::Item> out;
    for (int row = 0; row < m_items->rowCount(); ++row) {
        const QModelIndex category = m_items->index(row, CategoryColumn);
        // The category's letter and its GST flag come from roles the category delegate stores, not
        // from the cell's shown text.
        out << OtherIncomeSplit::Item{DateDelegate::toDate(m_items->index(row, DateColumn).data(Qt::EditRole)),
                                      m_items->index(row, TypeColumn).data().toString(),
                                      category.data(ExpenseCategoryDelegate::LetterRole).toString(),
                                      category.data(ExpenseCategoryDelegate::GstRole).toBool(),
                                      m_items->index(row, DetailsColumn).data().toString(),
                                      money(m_items->index(row, AmountColumn))};
    }
    return out;
}

OtherIncomeSplit::Entry OtherIncomePage::entry() const
{
    OtherIncomeSplit::Entry e;
    // Fills the fields the entry shares with NonRentalIncome: the pick, date, payment type,
    // details, amount and comment.
    readIncome(e, OtherDatePaidPicker, OtherPaymentTypeComboBox, OtherTransDetails, OtherAmountPaidEdit, OtherCommentsEdit);
    // Each fee is true, false or unanswered, depending on its combo box.
    e.commission = choice(OtherCommYNComboBox);
    e.management = choice(OtherManagementYNComboBox);
    e.userDefined = choice(OtherUserDefinedYNComboBox);
    e.items = items();
    return e;
}

void OtherIncomePage::markItems(const QList<OtherIncomeSplit::ItemMarks>& marks)
{
    // Signals are blocked, so marking cells does not fire dataChanged and recalculate. For that
    // reason, the viewport is repainted explicitly afterwards.
    const QSignalBlocker quiet(m_items);
    for (int row = 0; row < marks.size(); ++row) {
        const OtherIncomeSplit::ItemMarks& mk = marks[row];
        // Each flag says whether that cell failed validation. GST has no mark because it is
        // computed.
        const std::pair<int, bool> cells[] = {{DateColumn, mk.date}, {TypeColumn, mk.type}, {CategoryColumn, mk.category},
                                              {DetailsColumn, mk.details}, {AmountColumn, mk.amount}};
        for (const auto& [column, failed] : cells)
            GridMarks::markCell(m_items, m_items->index(row, column), failed);
    }
    OtherGrid->viewport()->update();
}

bool OtherIncomePage::process()
{
    // Refreshes the GST cells and the balance, so the screen matches the entry being saved.
    CalcOther();
    const OtherIncomeSplit::Entry e = entry();
    const OtherIncomeSplit split(*DM);
    Receipting::Operation op = split.operation(e);
    // The check validates the same copy of the entry the operation was built from. It marks the
    // failing cells row by row and returns the messages.
    op.check = [this, &split, e] {
        QList<OtherIncomeSplit::ItemMarks> marks;
        const QStringList lines = split.validate(e, &marks);
        markItems(marks);
        return lines;
    };
    // Returns true only when receipting reports the entry as saved.
    return save(op);
}

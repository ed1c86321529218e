/*
 * Creates, fills and reads back the grid's editors, choosing each by the kind the model reports
 * under KindRole. setEditorData and setModelData cast the editor to the widget that createEditor
 * made for that kind.
 */
#include "accounting/BankRecDelegate.h"

#include "accounting/BankRecCell.h"
#include "accounting/BankRecTableModel.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyEdit.h"

namespace {

BankRecCell::Kind kindOf(const QModelIndex& index)
{
    return BankRecCell::Kind(index.data(BankRecTableModel::KindRole).toInt());
}

} // namespace

QWidget* BankRecDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // The model's flags decide first: a cell whose flags deny editing gets no editor, whatever its
    // kind.
    if (!(index.flags() & Qt::ItemIsEditable))
        return nullptr;
    switch (kindOf(index)) {
    case BankRecCell::Kind::Money: {
        auto* edit = new MoneyEdit(parent);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    }
    case BankRecCell::Kind::Date:
        return new DatePicker(parent);
    case BankRecCell::Kind::Text: {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(false);
        return edit;
    }
    case BankRecCell::Kind::ReadOnly:
        break;
    }
    return nullptr;
}

void BankRecDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    switch (kindOf(index)) {
    case BankRecCell::Kind::Money:
        // An empty cell opens the amount edit with no value rather than zero.
        static_cast<MoneyEdit*>(editor)->setValue(value.isValid() ? std::optional<Money>(value.value<Money>()) : std::nullopt);
        break;
    case BankRecCell::Kind::Date:
        // An empty date cell opens on today's date.
        static_cast<DatePicker*>(editor)->setDate(value.isValid() ? value.toDate() : QDate::currentDate());
        break;
    case BankRecCell::Kind::Text:
        static_cast<QLineEdit*>(editor)->setText(value.toString());
        break;
    case BankRecCell::Kind::ReadOnly:
        break;
    }
}

void BankRecDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    QVariant value;
    switch (kindOf(index)) {
    case BankRecCell::Kind::Money:
        // With no amount entered the value stays an invalid QVariant, and setData receives that
        // invalid value.
        if (const std::optional<Money> amount = static_cast<MoneyEdit*>(editor)->value())
            value = QVariant::fromValue(*amount);
        break;
    case BankRecCell::Kind::Date:
        value = static_cast<DatePicker*>(editor)->date();
        break;
    case BankRecCell::Kind::Text:
        value = static_cast<QLineEdit*>(editor)->text();
        break;
    case BankRecCell::Kind::ReadOnly:
        // Read-only cells never get an editor, so the model is left untouched.
        return;
    }
    model->setData(index, value, Qt::EditRole);
}

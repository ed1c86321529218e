/*
 * Lets a view show and edit money cells whose model value is either a Money or a stored number.
 * toMoney converts both forms, displayText formats them with the pattern or as two decimals, and
 * setModelData writes back in whichever form the cell already held.
 */
#include "platform/widgets/MoneyDelegate.h"

#include "platform/widgets/MoneyEdit.h"

namespace {

bool holdsMoney(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<Money>();
}

Money toMoney(const QVariant& value)
{
    return holdsMoney(value) ? value.value<Money>() : Money::fromDb(value);
}

} // namespace

MoneyDelegate::MoneyDelegate(QObject* parent, const QString& pattern) : QStyledItemDelegate(parent), m_pattern(pattern) {}

QString MoneyDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // A null stored number shows as blank, not zero; a Money value is always formatted.
    if (!holdsMoney(value) && value.isNull())
        return QString();
    const Money m = toMoney(value);
    return m_pattern.isEmpty() ? m.toString2() : m.format(m_pattern);
}

void MoneyDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QWidget* MoneyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new MoneyEdit(parent);
    editor->setFrame(false);
    return editor;
}

void MoneyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QVariant value = index.data(Qt::EditRole);
    auto* edit = static_cast<MoneyEdit*>(editor);
    // A null cell opens a blank editor rather than one showing 0.00.
    if (!holdsMoney(value) && value.isNull())
        edit->clear();
    else
        edit->setValue(toMoney(value));
}

void MoneyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A blank edit is saved as zero, not null. The cell's current type decides whether a Money or
    // the stored form is written.
    const Money m = static_cast<MoneyEdit*>(editor)->valueOrZero();
    const bool typed = holdsMoney(index.data(Qt::EditRole));
    model->setData(index, typed ? QVariant::fromValue(m) : m.toDb(), Qt::EditRole);
}

/*
 * Shows a coded cell by the caption of its matching item and edits it with a drop-down built from
 * the same caption and value pairs, writing the chosen value back. Stored values are matched by
 * their text form, so an integer and its text match alike.
 */
#include "platform/widgets/ComboBoxDelegate.h"

#include <QComboBox>

ComboBoxDelegate::ComboBoxDelegate(const QList<Item>& items, QObject* parent) : QStyledItemDelegate(parent), m_items(items) {}

int ComboBoxDelegate::indexOf(const QVariant& value) const
{
    // A null cell never matches, even an item whose value text is empty.
    if (value.isNull())
        return -1;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].second.toString() == value.toString())
            return i;
    return -1;
}

QString ComboBoxDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    const int i = indexOf(value);
    // A value no item matches is shown the base delegate's way.
    return i >= 0 ? m_items[i].first : QStyledItemDelegate::displayText(value, locale);
}

QWidget* ComboBoxDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new QComboBox(parent);
    for (const Item& item : m_items)
        editor->addItem(item.first, item.second);
    return editor;
}

void ComboBoxDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // An unmatched value leaves the drop-down with nothing chosen.
    static_cast<QComboBox*>(editor)->setCurrentIndex(indexOf(index.data(Qt::EditRole)));
}

void ComboBoxDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const int i = static_cast<QComboBox*>(editor)->currentIndex();
    // With nothing chosen, the model keeps its old value.
    if (i >= 0)
        model->setData(index, m_items[i].second, Qt::EditRole);
}

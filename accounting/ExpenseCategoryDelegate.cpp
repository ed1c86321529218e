/*
 * Gives the category column a drop-down editor, but only on lines whose type column holds
 * OtherIncomeSplit::Expense. Qt calls createEditor, then setEditorData, then setModelData. The
 * list is built afresh from the current categories each time an editor opens, and each item
 * carries its letter and GST flag. The chosen item is written back as three roles on the same
 * cell: letter, flag and the shown text.
 */
#include "accounting/ExpenseCategoryDelegate.h"

#include "accounting/OtherIncomeSplit.h"
#include "shell/DataModule.h"

#include <QComboBox>

ExpenseCategoryDelegate::ExpenseCategoryDelegate(int typeColumn, QObject* parent)
    : QStyledItemDelegate(parent), m_typeColumn(typeColumn)
{
}

QWidget* ExpenseCategoryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    // Returning no editor leaves any line that is not an expense line uneditable in this column.
    if (index.siblingAtColumn(m_typeColumn).data().toString() != QLatin1String(OtherIncomeSplit::Expense))
        return nullptr;
    auto* combo = new QComboBox(parent);
    for (const OtherIncomeSplit::Category& category : OtherIncomeSplit(*DM).categories())
        combo->addItem(category.text(), QVariant::fromValue(QVariantList{category.letter, category.gst}));
    return combo;
}

void ExpenseCategoryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    const QString letter = index.data(LetterRole).toString();
    int found = -1;
    // Stops at the first item whose letter matches; with no match, found stays -1 and the combo
    // shows no selection.
    for (int i = 0; i < combo->count() && found < 0; ++i)
        if (combo->itemData(i).toList().value(0).toString() == letter)
            found = i;
    combo->setCurrentIndex(found);
}

void ExpenseCategoryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = static_cast<QComboBox*>(editor);
    // With nothing selected, the cell keeps what it had.
    if (combo->currentIndex() < 0)
        return;
    const QVariantList data = combo->currentData().toList();
    // Letter and flag first: the text's change is what tells the page to work the GST out.
    model->setData(index, data.value(0), LetterRole);
    model->setData(index, data.value(1), GstRole);
    model->setData(index, combo->currentText(), Qt::DisplayRole);
}

// Static, so code without an open editor can empty a cell; it writes the same three roles, in the
// same order, as setModelData.
void ExpenseCategoryDelegate::clear(QAbstractItemModel* model, const QModelIndex& index)
{
    model->setData(index, QVariant(), LetterRole);
    model->setData(index, QVariant(), GstRole);
    model->setData(index, QVariant(), Qt::DisplayRole);
}

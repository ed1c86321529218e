#pragma once

#include <QStyledItemDelegate>

// Edits a cell of the bank reconciliation grid by its kind (BankRecTableModel::KindRole): an amount
// edit for money, a date picker for dates and a line edit for text. Read-only cells get no editor.
// Amounts reach the model as Money, dates as QDate; a cleared amount or text empties the cell.
class BankRecDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

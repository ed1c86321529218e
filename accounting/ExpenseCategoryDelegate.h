#pragma once


#include <QStyledItemDelegate>

// The category cell of an item line: a drop-down of the expense categories, read afresh each
// time it opens, on "Expense" lines only. The cell keeps the chosen letter and GST flag as
// item data beside the text it shows.
class ExpenseCategoryDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int LetterRole = Qt::UserRole;
    static constexpr int GstRole = Qt::UserRole + 1;

    // typeColumn: the column whose text says whether the line is an expense.
    explicit ExpenseCategoryDelegate(int typeColumn, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // Empties the cell: text, letter and flag.
    static void clear(QAbstractItemModel* model, const QModelIndex& index);

private:
    int m_typeColumn;
};

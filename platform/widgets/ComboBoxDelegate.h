#pragma once

#include <QList>
#include <QPair>
#include <QStyledItemDelegate>
#include <QVariant>

// Shows a coded cell by its caption (for instance "Print" for "P") and edits it with a
// drop-down of the captions; the model keeps the stored value.
class ComboBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Item = QPair<QString, QVariant>;   // caption, stored value
    explicit ComboBoxDelegate(const QList<Item>& items, QObject* parent = nullptr);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    int indexOf(const QVariant& value) const;

    QList<Item> m_items;
};

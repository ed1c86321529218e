#pragma once

#include <QStyledItemDelegate>

// Shows a flag cell as a check box; a click or the space bar toggles it when the cell is
// editable. The model may hold a bool or the stored INTEGER 0/1; a toggle writes back the same form.
class CheckBoxDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CheckBoxDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    static bool isTicked(const QVariant& value);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

#pragma once

#include "register/RentItem.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// A rent schedule in a grid: one row per item with its key, dates, amount, paid mark and
// receipt number as typed values. Paid rows are grey and struck out. Editable, the dates and
// amount of unpaid rows can be changed and each row carries its balloon.
class RentItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { RentIDColumn, FromColumn, ToColumn, AmountColumn, StatusColumn, ReceiptRefColumn, ColumnCount };

    explicit RentItemModel(QObject* parent = nullptr);

    void setEditable(bool editable) { m_editable = editable; }

    const QList<RentItem>& items() const { return m_items; }
    QList<RentRow> rows() const;
    void setItems(const QList<RentItem>& items);
    void setRows(const QList<RentRow>& rows);
    void insertItem(int row, const RentItem& item);
    void removeItem(int row);
    const RentItem& item(int row) const { return m_items[row]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Edits change the item; the background takes the marks of a failed check.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The balloon of a row: the amount, the dates and, once paid, the receipt number.
    QString balloon(int row) const;

signals:
    // The user finished editing a cell of the row.
    void itemEdited(int row);

private:
    QList<RentItem> m_items;
    QHash<quint64, QVariant> m_backgrounds;   // by row << 32 | column
    bool m_editable = false;
};

/*
 * Presents a list of RentItem values as a six-column table model and lets a view change the dates
 * and amount of unpaid items in place. Edits go straight into the held items and are announced
 * through itemEdited. Background colours set through setData are kept apart, keyed by cell, so the
 * marks of a schedule check are painted without touching the items. Replacing, inserting or
 * removing items drops every background mark.
 */
#include "register/RentItemModel.h"

#include <QBrush>
#include <QFont>
#include <QPalette>

namespace {

// The row goes in the high 32 bits and the column in the low 32, so row 3, column 2 gives 3 << 32
// | 2 = 12884901890.
quint64 cellKey(const QModelIndex& index) { return quint64(index.row()) << 32 | quint64(index.column()); }

const QString DateFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

RentItemModel::RentItemModel(QObject* parent) : QAbstractTableModel(parent) {}

QList<RentRow> RentItemModel::rows() const
{
    QList<RentRow> rows;
    for (const RentItem& item : m_items)
        rows << item.row;
    return rows;
}

void RentItemModel::setItems(const QList<RentItem>& items)
{
    beginResetModel();
    m_items = items;
    // Background keys are row numbers, so after any reset, insert or remove they would point at
    // the wrong cells. That is why all three clear them.
    m_backgrounds.clear();
    endResetModel();
}

void RentItemModel::setRows(const QList<RentRow>& rows)
{
    QList<RentItem> items;
    // Rows given alone become unstored items: key 0, unpaid, with no receipt.
    for (const RentRow& row : rows)
        items.append({0, row, false, {}});
    setItems(items);
}

void RentItemModel::insertItem(int row, const RentItem& item)
{
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, item);
    m_backgrounds.clear();
    endInsertRows();
}

void RentItemModel::removeItem(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    m_items.removeAt(row);
    m_backgrounds.clear();
    endRemoveRows();
}

int RentItemModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int RentItemModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant RentItemModel::data(const QModelIndex& index, int role) const
{
    // Any index outside the list gives an empty value for every role.
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const RentItem& item = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case RentIDColumn: return item.rentID;
        case FromColumn: return item.row.from;
        case ToColumn: return item.row.to;
        case AmountColumn: return QVariant::fromValue(item.row.rentDue);
        // Status is 1 for paid and 0 for unpaid, matching the value RentItemStore reads as paid.
        case StatusColumn: return item.paid ? 1 : 0;
        case ReceiptRefColumn: return item.ref;
        }
        return {};
    case Qt::ForegroundRole:
        return item.paid ? QVariant(QBrush(Qt::gray)) : QVariant();
    case Qt::FontRole:
        if (item.paid) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return {};
    case Qt::BackgroundRole:
        // A cell with no stored mark returns an empty value, so the view uses its normal
        // background.
        return m_backgrounds.value(cellKey(index));
    case Qt::ToolTipRole:
        // The balloon appears only while the model is editable.
        return m_editable ? QVariant(balloon(index.row())) : QVariant();
    }
    return {};
}

QString RentItemModel::balloon(int row) const
{
    const RentItem& item = m_items[row];
    QString text = QStringLiteral("Rent item\n\nRent $") + item.row.rentDue.toString2() + QStringLiteral("\n\nFrom: ")
        + item.row.from.toString(DateFormat) + QStringLiteral("\nTo: ") + item.row.to.toString(DateFormat);
    if (!item.ref.isEmpty())
        text += QStringLiteral("\n\nReceipt no. ") + item.ref;
    return text;
}

QVariant RentItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titles{QStringLiteral("rentID"), QStringLiteral("From"), QStringLiteral("To"),
                                    QStringLiteral("Amount"), QStringLiteral("Status"), QStringLiteral("ReceiptRef")};
    // Titles are indexed by Column, so their order must follow the enum. Other sections and roles
    // fall back to the base class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return titles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RentItemModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const int c = index.column();
    // A cell is editable only when all four hold: the model is editable, the index is valid, the
    // item is unpaid, and the column is From, To or Amount.
    if (m_editable && index.isValid() && !m_items[index.row()].paid && (c == FromColumn || c == ToColumn || c == AmountColumn))
        f |= Qt::ItemIsEditable;
    return f;
}

bool RentItemModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= m_items.size())
        return false;
    // Marks are accepted on any valid cell, even on paid rows. An invalid value removes the mark,
    // and itemEdited is not sent.
    if (role == Qt::BackgroundRole) {
        if (value.isValid())
            m_backgrounds.insert(cellKey(index), value);
        else
            m_backgrounds.remove(cellKey(index));
        emit dataChanged(index, index, {Qt::BackgroundRole});
        return true;
    }
    // Checking flags here means paid rows and the key, status and receipt columns can't be changed
    // through an edit.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    RentRow& row = m_items[index.row()].row;
    switch (index.column()) {
    case FromColumn: row.from = value.toDate(); break;
    case ToColumn: row.to = value.toDate(); break;
    case AmountColumn: row.rentDue = value.value<Money>(); break;
    default: return false;
    }
    // The tooltip role is included because the balloon shows the dates and amount that just
    // changed.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole, Qt::ToolTipRole});
    emit itemEdited(index.row());
    return true;
}

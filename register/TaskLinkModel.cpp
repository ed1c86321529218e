/*
 * Backs the link grids with a flat list of links. Row changes go through the Qt begin/end
 * notifications so attached views stay in step, and moving rows between two models is how links
 * pass from one grid to another.
 */
#include "register/TaskLinkModel.h"

#include "platform/dialogs/Dialogs.h"

#include <QColor>
#include <QFont>

TaskLinkModel::TaskLinkModel(QObject* parent) : QAbstractTableModel(parent) {}

// Signals a header change for IdColumn through NameColumn, which covers all three settable titles.
void TaskLinkModel::setTitles(const QString& idTitle, const QString& nameTitle, const QString& propertyTitle)
{
    m_idTitle = idTitle;
    m_nameTitle = nameTitle;
    m_propertyTitle = propertyTitle;
    emit headerDataChanged(Qt::Horizontal, IdColumn, NameColumn);
}

QString TaskLinkModel::title(int column) const
{
    // Goes through headerData(), so the fixed Amount and Paid titles come back too.
    return headerData(column, Qt::Horizontal).toString();
}

void TaskLinkModel::setRows(const QList<TaskLink>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void TaskLinkModel::append(const TaskLink& link)
{
    // Announces one row at the current end before appending it.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size()));
    m_rows.append(link);
    endInsertRows();
}

TaskLink TaskLinkModel::take(int index)
{
    // The index must be in range; moveTo() checks it before calling.
    beginRemoveRows(QModelIndex(), index, index);
    const TaskLink link = m_rows.takeAt(index);
    endRemoveRows();
    return link;
}

void TaskLinkModel::moveTo(int index, TaskLinkModel& target)
{
    // An index out of range does nothing. The moved link's amount is reset to zero, so an amount
    // entered in one grid never follows it.
    if (index < 0 || index >= m_rows.size())
        return;
    TaskLink link = take(index);
    link.amount = Money();
    target.append(link);
}

void TaskLinkModel::moveAllTo(TaskLinkModel& target)
{
    // Always moving row 0 keeps the original order in the target.
    while (!m_rows.isEmpty())
        moveTo(0, target);
}

bool TaskLinkModel::contains(qint64 ID, const QString& propertyID) const
{
    // Both the ID and the property code must match, since one owner ID can appear on several
    // property rows.
    for (const TaskLink& link : m_rows) {
        if (link.ID == ID && link.propertyID == propertyID)
            return true;
    }
    return false;
}

int TaskLinkModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TaskLinkModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TaskLinkModel::data(const QModelIndex& index, int role) const
{
    // Rows out of range give an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const TaskLink& link = m_rows.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case IdColumn: return link.ID;
        case PropertyColumn: return link.propertyID;
        case NameColumn: return link.name;
        case AmountColumn: return QVariant::fromValue(link.amount);
        // Paid shows as the text True or False.
        case PaidColumn: return link.paid ? QStringLiteral("True") : QStringLiteral("False");
        default: return QVariant();
        }
    }
    // Grey text and strike-out apply only when the grid marks paid links.
    if (m_markPaid && link.paid) {
        if (role == Qt::ForegroundRole)
            return QColor(0x80, 0x80, 0x80);
        if (role == Qt::FontRole) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
    }
    if (role == Qt::TextAlignmentRole && index.column() == AmountColumn)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

bool TaskLinkModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Refuses edits unless the cell's flags allow them, which means Amount in a grid set editable.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // A Money is taken as it is; any other variant, such as an editor's text, is converted with
    // Money::fromDb.
    const Money amount = value.metaType() == QMetaType::fromType<Money>() ? value.value<Money>() : Money::fromDb(value);
    // A negative amount warns and leaves the row unchanged; zero is accepted.
    if (amount.isNegative()) {
        Dialogs::warning(QString::fromLatin1(NegativeAmountWarning));
        return false;
    }
    m_rows[index.row()].amount = amount;
    emit dataChanged(index, index);
    return true;
}

QVariant TaskLinkModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case IdColumn: return m_idTitle;
    case PropertyColumn: return m_propertyTitle;
    case NameColumn: return m_nameTitle;
    case AmountColumn: return QStringLiteral("Amount");
    case PaidColumn: return QStringLiteral("Paid");
    default: return QVariant();
    }
}

Qt::ItemFlags TaskLinkModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell can be selected; only Amount becomes editable, and only after
    // setAmountEditable(true).
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_amountEditable && index.column() == AmountColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

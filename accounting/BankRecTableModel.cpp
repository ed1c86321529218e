/*
 * Adapts BankRecSheet to Qt's model/view. Every index is shifted by one onto the sheet's 1-based
 * rows and columns, so sheet column 0 never appears and the view has ColumnCount - 1 = 6 columns.
 * Edits go through BankRecSheet::setValue. Since one edit can change any formula cell, each
 * successful change is followed by a dataChanged signal over the whole table. Structural changes
 * are wrapped in begin/end insert, remove or reset calls, placed at the rows that the sheet's own
 * row-to-add and row-to-delete helpers report.
 */
#include "accounting/BankRecTableModel.h"

#include "accounting/SheetFormula.h"

#include <QBrush>

BankRecTableModel::BankRecTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int BankRecTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : m_sheet.rowCount();
}

int BankRecTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : BankRecSheet::ColumnCount - 1;
}

QVariant BankRecTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    const BankRecCell& cell = m_sheet.cell(row, column);
    switch (role) {
    case Qt::DisplayRole:
        return m_sheet.displayText(row, column);
    case Qt::EditRole:
        return cell.value;
    case Qt::BackgroundRole: {
        const QColor colour = BankRecCell::colour(cell.kind);
        return colour.isValid() ? QVariant(QBrush(colour)) : QVariant();
    }
    case Qt::TextAlignmentRole:
        // Vertical centring is added to the cell's own horizontal alignment.
        return QVariant::fromValue(Qt::Alignment(cell.alignment | Qt::AlignVCenter));
    case KindRole:
        return int(cell.kind);
    default:
        return QVariant();
    }
}

QVariant BankRecTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The sheet's own headers: letters over the columns, numbers beside the rows.
    if (orientation == Qt::Horizontal)
        return SheetFormula::address(1, section + 1).chopped(1);
    return QString::number(section + 1);
}

Qt::ItemFlags BankRecTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return m_sheet.cell(index.row() + 1, index.column() + 1).isEditable() ? base | Qt::ItemIsEditable : base;
}

bool BankRecTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // setValue has already recalculated; allChanged lets the view repaint the formula cells it
    // affected.
    if (!m_sheet.setValue(index.row() + 1, index.column() + 1, value))
        return false;
    allChanged();
    return true;
}

void BankRecTableModel::load(const QString& path)
{
    beginResetModel();
    // The guard ends the reset even when load throws. The sheet keeps its old contents on failure,
    // so the view then shows the old sheet again.
    struct End { BankRecTableModel* m; ~End() { m->endResetModel(); } } end{this};
    m_sheet.load(path);
}

void BankRecTableModel::fill(const BankRecFigures& figures, bool afterReset)
{
    m_sheet.fill(figures, afterReset);
    allChanged();
}

bool BankRecTableModel::addDeposit(const QDate& today)
{
    // The row is read before the change, because the change moves the sheet's counters.
    return insertAt(m_sheet.depositRowToAdd(), [&] { return m_sheet.addDeposit(today); });
}

bool BankRecTableModel::deleteDeposit()
{
    return removeAt(m_sheet.depositRowToDelete(), [&] { return m_sheet.deleteDeposit(); });
}

bool BankRecTableModel::addCheque(const QDate& today)
{
    return insertAt(m_sheet.chequeRowToAdd(), [&] { return m_sheet.addCheque(today); });
}

bool BankRecTableModel::deleteCheque()
{
    return removeAt(m_sheet.chequeRowToDelete(), [&] { return m_sheet.deleteCheque(); });
}

bool BankRecTableModel::insertAt(int sheetRow, const std::function<bool()>& change)
{
    if (!sheetRow)
        return false;
    // A nonzero sheetRow is the same condition under which the sheet's change succeeds. The model
    // row is the sheet row minus one.
    beginInsertRows(QModelIndex(), sheetRow - 1, sheetRow - 1);
    const bool done = change();
    endInsertRows();
    // Rows below the insertion and the formula values have moved, so the whole table is refreshed.
    allChanged();
    return done;
}

bool BankRecTableModel::removeAt(int sheetRow, const std::function<bool()>& change)
{
    if (!sheetRow)
        return false;
    beginRemoveRows(QModelIndex(), sheetRow - 1, sheetRow - 1);
    const bool done = change();
    endRemoveRows();
    allChanged();
    return done;
}

void BankRecTableModel::allChanged()
{
    // An empty sheet is skipped, since index(-1, …) would be invalid.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

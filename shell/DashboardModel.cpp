/*
 * Serves a dashboard's rows to a view page by page. refill counts the rows the source's statement
 * selects and loads the first page; later pages are read only when data() asks for a row on them.
 * Each page takes two queries: first the ordered keys of its slice, then the full rows for those
 * keys, which are put back into key order. Pages stay cached until the next refill, clear or sort.
 * refill must run first, because it sets the connection and statement the pages use.
 */
#include "shell/DashboardModel.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QFont>

namespace {

// Pages kept in memory; scrolling further away reads them again.
constexpr int CachedPages = 64;

} // namespace

DashboardModel::DashboardModel(std::unique_ptr<DashboardSource> source, QObject* parent)
    : QAbstractTableModel(parent), m_source(std::move(source)), m_headers(m_source->headers())
{
}

QString DashboardModel::whereClause(const DashboardSource::Statement& s) const
{
    // Conditions "a = ?" and "b > ?" give "WHERE a = ?\nAND b > ?\n"; with no conditions the
    // result is empty, so every row counts.
    return s.conditions.isEmpty() ? QString() : QStringLiteral("WHERE ") + s.conditions.join(QStringLiteral("\nAND ")) + QLatin1Char('\n');
}

QString DashboardModel::orderClause(const DashboardSource::Statement& s) const
{
    const QString key = m_source->keyExpression();
    // The key follows every sort expression so tied rows still have one fixed order; without it,
    // LIMIT and OFFSET could repeat or skip a tied row from one page to the next.
    if (m_sortColumn < 0)
        return QStringLiteral("ORDER BY ") + s.order + QStringLiteral(", ") + key + QLatin1Char('\n');
    const QString direction = m_sortOrder == Qt::AscendingOrder ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    return QStringLiteral("ORDER BY ") + m_source->sortExpression(m_sortColumn) + direction + QStringLiteral(", ") + key
        + direction + QLatin1Char('\n');
}

int DashboardModel::refill(const QSqlDatabase& db, const DashboardCriteria& criteria)
{
    beginResetModel();
    m_db = db;
    m_criteria = criteria;
    m_statement = m_source->statement(criteria);
    m_pages.clear();
    m_count = 0;
    try {
        Query count(m_db, QStringLiteral("SELECT COUNT(*)\n") + m_statement.from + whereClause(m_statement));
        for (const QVariant& value : m_statement.values)
            count.bind(value);
        if (count.execFirst())
            m_count = int(count.integer(0));
        // The first page is read now, so a query error reaches refill's caller rather than
        // surfacing inside data().
        if (m_count > 0)
            page(0);
    } catch (const DbError&) {
        // Every beginResetModel needs its endResetModel, so the model is emptied and the reset
        // closed before the error goes on.
        m_count = 0;
        m_pages.clear();
        endResetModel();
        throw;
    }
    endResetModel();
    return m_count;
}

void DashboardModel::clear()
{
    beginResetModel();
    m_pages.clear();
    m_count = 0;
    endResetModel();
}

const QList<DashboardRow>& DashboardModel::page(int index) const
{
    auto found = m_pages.constFind(index);
    if (found != m_pages.constEnd())
        return *found;
    // At 64 pages the whole cache is dropped rather than one page, which bounds memory at the cost
    // of rereading.
    if (m_pages.size() >= CachedPages)
        m_pages.clear();

    // The page's keys, in order, from the indexes alone ...
    const QString key = m_source->keyExpression();
    Query keys(m_db, QStringLiteral("SELECT ") + key + QLatin1Char('\n') + m_statement.from + whereClause(m_statement)
                         + orderClause(m_statement) + QStringLiteral("LIMIT ? OFFSET ?"));
    for (const QVariant& value : m_statement.values)
        keys.bind(value);
    // These are bound after the statement's own values to match the order of the ? marks; page 3
    // starts at row 3 × PageSize.
    keys.bind(PageSize).bind(index * PageSize);
    keys.exec();
    QList<qint64> order;
    while (keys.next())
        order << keys.integer(0);

    // ... then their rows.
    QList<DashboardRow> rows(order.size());
    if (!order.isEmpty()) {
        // Three keys give "?, ?, ?".
        const QString marks = QStringLiteral("?") + QStringLiteral(", ?").repeated(order.size() - 1);
        Query detail(m_db, QStringLiteral("SELECT ") + m_statement.columns + m_statement.detailFrom + QStringLiteral("WHERE ")
                               + key + QStringLiteral(" IN (") + marks + QStringLiteral(")"));
        for (qint64 k : order)
            detail.bind(k);
        detail.exec();
        QHash<qint64, int> position;
        for (int i = 0; i < order.size(); ++i)
            position.insert(order[i], i);
        // The detail query has no ORDER BY, so each row is placed by its first cell, which must
        // hold the key; a key with no detail row leaves a default row in its slot.
        while (detail.next()) {
            DashboardRow row = m_source->row(detail);
            const auto at = position.constFind(row.cells.value(0).toLongLong());
            if (at != position.constEnd())
                rows[*at] = row;
        }
    }
    // The returned reference points into the cache, which the next page() call may clear or
    // rehash, so callers copy what they need at once.
    return *m_pages.insert(index, rows);
}

DashboardRow DashboardModel::rowAt(int row) const
{
    if (row < 0 || row >= m_count)
        return DashboardRow();
    // With a PageSize of 50, row 120 is slot 20 of page 2.
    try {
        // A row another workstation removed since the count reads as an empty row until the next refill.
        return page(row / PageSize).value(row % PageSize);
    } catch (const DbError&) {
        // data() has no way to report an error, so a failed read shows as an empty row.
        return DashboardRow();
    }
}

int DashboardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

int DashboardModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant DashboardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const DashboardRow row = rowAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.cells.value(index.column());
    case Qt::DecorationRole:
        // A negative picture means none; otherwise it indexes m_pictures and shows only in the
        // source's picture column.
        if (row.picture >= 0 && index.column() == m_source->pictureColumn())
            return m_pictures.value(row.picture);
        return QVariant();
    case PictureRole:
        return row.picture;
    case Qt::ForegroundRole:
        return row.colour.isValid() ? QVariant(row.colour) : QVariant();
    case Qt::FontRole:
        if (row.struckOut) {
            QFont font;
            font.setStrikeOut(true);
            return font;
        }
        return QVariant();
    case Qt::ToolTipRole:
        return row.balloonTitle + QStringLiteral("\n\n") + row.balloonText;
    case BalloonTitleRole:
        return row.balloonTitle;
    case BalloonTextRole:
        return row.balloonText;
    default:
        return QVariant();
    }
}

QVariant DashboardModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DashboardModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool DashboardModel::canSort(int column) const
{
    return column >= 0 && column < m_headers.size() && !m_source->unsortableColumns().contains(column)
        && !m_source->sortExpression(column).isEmpty();
}

void DashboardModel::sort(int column, Qt::SortOrder order)
{
    if (!canSort(column))
        return;
    // Only the order changes, so m_count stays and the pages are reread lazily in the new order;
    // an unsortable column returns above and leaves the previous order in force.
    m_sortColumn = column;
    m_sortOrder = order;
    beginResetModel();
    m_pages.clear();
    endResetModel();
}

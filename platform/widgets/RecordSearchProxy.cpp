/*
 * Filters a register grid's rows by a case-insensitive prefix of one column's text and makes every
 * cell read-only. setSearch stores the column and text and re-runs filterAcceptsRow over the
 * source rows.
 */
#include "platform/widgets/RecordSearchProxy.h"

RecordSearchProxy::RecordSearchProxy(QObject* parent) : QSortFilterProxyModel(parent) {}

void RecordSearchProxy::setSearch(int column, const QString& text)
{
    m_column = column;
    m_text = text;
    invalidateFilter();
}

void RecordSearchProxy::clearSearch()
{
    setSearch(-1, QString());
}

Qt::ItemFlags RecordSearchProxy::flags(const QModelIndex& index) const
{
    return QSortFilterProxyModel::flags(index) & ~Qt::ItemIsEditable;
}

bool RecordSearchProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!searching())
        return true;
    const QModelIndex cell = sourceModel()->index(sourceRow, m_column, sourceParent);
    // The stored edit-role value is compared, so the text "ma" keeps a row whose cell holds "Main
    // St" or "MARY".
    return cell.data(Qt::EditRole).toString().startsWith(m_text, Qt::CaseInsensitive);
}

/*
 * Wraps a model for template reads and opens it only when first needed. Every read goes through
 * ensureOpen. It asks the source for the model of the moment, runs the opener, fetches all rows
 * and builds a lower-case map from name to column. reset clears the open flag so the next run does
 * that work again. The current row is only an index set by the caller, and the one-argument value
 * reads through the row overload.
 */
#include "platform/report/ReportDataset.h"

#include "platform/report/ReportError.h"

#include <QAbstractItemModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

ReportDataset::ReportDataset(const QString& name, ModelSource model, Opener opener)
    : m_name(name), m_source(std::move(model)), m_opener(std::move(opener))
{
}

void ReportDataset::reset()
{
    m_open = false;
    m_current = 0;
    m_rows = 0;
    m_columns.clear();
}

void ReportDataset::ensureOpen()
{
    if (m_open)
        return;
    m_model = m_source ? m_source() : nullptr;
    if (!m_model)
        throw ReportError(QStringLiteral("The dataset %1 has no data.").arg(m_name));
    if (m_opener)
        m_opener();
    // A model that loads in batches reports only the rows fetched so far, so rowCount would come
    // up short without draining fetchMore.
    while (m_model->canFetchMore(QModelIndex()))
        m_model->fetchMore(QModelIndex());
    m_rows = m_model->rowCount();
    m_columns.clear();
    auto learn = [this](const QString& name, int column) {
        // Inserting only when the name is absent keeps the first of two columns that share a name.
        if (!m_columns.contains(name.toLower()))
            m_columns.insert(name.toLower(), column);
    };
    if (auto* sql = qobject_cast<QSqlQueryModel*>(m_model.data())) {
        const QSqlRecord record = sql->record();
        for (int c = 0; c < record.count(); ++c)
            learn(record.fieldName(c), c);
    } else {
        for (int c = 0; c < m_model->columnCount(); ++c)
            learn(m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), c);
    }
    m_open = true;
}

int ReportDataset::rowCount()
{
    ensureOpen();
    return m_rows;
}

int ReportDataset::column(const QString& field)
{
    ensureOpen();
    return m_columns.value(field.toLower(), -1);
}

bool ReportDataset::hasField(const QString& field)
{
    return column(field) >= 0;
}

QVariant ReportDataset::value(const QString& field)
{
    return value(m_current, field);
}

QVariant ReportDataset::value(int row, const QString& field)
{
    const int c = column(field);
    if (c < 0)
        throw ReportError(QStringLiteral("The dataset %1 has no field \"%2\".").arg(m_name, field));
    // A row outside 0 to rowCount-1 gives a null value, while an unknown field has already raised
    // above.
    if (row < 0 || row >= m_rows)
        return QVariant();
    return m_model->data(m_model->index(row, c), Qt::EditRole);
}

/*
 * Keeps one Total per template aggregate in the same order, so value(i) answers for
 * m_aggregates[i]. openGroup clears the totals of one group level, and addRow feeds the current
 * row of a dataset to the aggregates over that dataset. value reads the result at any time in
 * between.
 */
#include "platform/report/AggregateTable.h"

#include "platform/report/ReportDataset.h"
#include "platform/report/ReportError.h"

AggregateTable::AggregateTable(const QList<ReportTemplate::Aggregate>& aggregates)
    : m_aggregates(aggregates), m_totals(aggregates.size())
{
}

void AggregateTable::openGroup(int level)
{
    // Only aggregates of exactly this level restart; those of other levels keep accumulating.
    for (int i = 0; i < m_aggregates.size(); ++i)
        if (m_aggregates[i].groupLevel == level)
            m_totals[i] = Total();
}

void AggregateTable::addRow(ReportDataset& dataset)
{
    for (int i = 0; i < m_aggregates.size(); ++i) {
        const ReportTemplate::Aggregate& a = m_aggregates[i];
        // Dataset names match regardless of case.
        if (a.dataset.compare(dataset.name(), Qt::CaseInsensitive) != 0)
            continue;
        if (a.count)
            ++m_totals[i].count;
        else
            add(m_totals[i], a, dataset.value(a.field));
    }
}

void AggregateTable::add(Total& total, const ReportTemplate::Aggregate& a, const QVariant& v)
{
    // Null and invalid values are skipped here. A COUNT never reaches this method, so it still
    // counts the row.
    if (!v.isValid() || v.isNull())
        return;
    if (v.typeId() == qMetaTypeId<Money>()) {
        total.isMoney = true;
        total.money += v.value<Money>();
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    // A bool adds 0 or 1. Any other type, such as a double or a string, stops the report.
    case QMetaType::Bool:
        total.whole += v.toLongLong();
        return;
    default:
        throw ReportError(QStringLiteral("SUM of %1.\"%2\" met the value %3, which is no whole number or money.")
                              .arg(a.dataset, a.field, v.toString()));
    }
}

QVariant AggregateTable::value(int index) const
{
    const Total& t = m_totals.at(index);
    if (m_aggregates.at(index).count)
        return QVariant::fromValue<qlonglong>(t.count);
    if (t.isMoney)
        return QVariant::fromValue(t.money + Money::fromCount(t.whole));
    return QVariant::fromValue<qlonglong>(t.whole);
}

#pragma once

#include "platform/money/Money.h"
#include "platform/report/ReportTemplate.h"

#include <QList>
#include <QVariant>

class ReportDataset;

// The running state of a template's SUM, COUNT and RUNNINGSUM while its rows are laid out.
// Sums are exact: whole numbers (stored money is INTEGER ten-thousandths) add as 64-bit
// integers and Money values as Money.
class AggregateTable {
public:
    explicit AggregateTable(const QList<ReportTemplate::Aggregate>& aggregates);

    // Starts the totals of a group over.
    void openGroup(int level);
    // Adds the current row of a dataset to every total over it.
    void addRow(ReportDataset& dataset);
    QVariant value(int index) const;

private:
    struct Total {
        qint64 count = 0;
        qint64 whole = 0;
        Money money;
        bool isMoney = false;
    };
    void add(Total& total, const ReportTemplate::Aggregate& aggregate, const QVariant& v);

    QList<ReportTemplate::Aggregate> m_aggregates;
    QList<Total> m_totals;
};

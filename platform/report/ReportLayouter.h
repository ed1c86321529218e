#pragma once

#include "platform/report/AggregateTable.h"
#include "platform/report/BandLayout.h"
#include "platform/report/ExpressionContext.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class DisplayList;
class ReportDataset;
class TextMeasurer;
struct ReportTemplate;

// Runs a template over its datasets and appends the pages it fills to a display list:
// report title on the first page, page header and footer on every page, group headers kept
// with the row that follows them, group footers with their totals, then the summary.
class ReportLayouter : public ExpressionContext {
public:
    using VariableHandler = std::function<void(const QString& name, QVariant& value)>;

    ReportLayouter(const ReportTemplate& report, const QList<ReportDataset*>& datasets, VariableHandler variables,
                   const TextMeasurer& measurer, DisplayList& out);

    void run();

    QVariant value(const Expression& expression) override;

private:
    ReportDataset& dataset(const QString& name);
    QStringList groupKeys(int row);

    void emitBand(const TemplateBand& band, bool keepWithNext = false);
    void placeWithPending(LaidOutBand band);
    void put(LaidOutBand band);
    void newPage();
    void finishPage();
    bool bodyEmpty() const;
    void printRow(int firstOpenedLevel);
    void printDetails();

    const ReportTemplate& m_template;
    QList<ReportDataset*> m_datasets;
    VariableHandler m_variables;
    const TextMeasurer& m_measurer;
    DisplayList& m_out;
    BandLayout m_bands;
    AggregateTable m_aggregates;

    int m_page = -1;        // index in m_out of the page being filled
    bool m_firstPageOfRun = true;
    double m_y = 0;
    double m_bodyTop = 0;
    double m_limit = 0;
    QList<LaidOutBand> m_pending;   // group headers waiting for the row they introduce
};

/*
 * Walks the master rows. Group headers open where the group keys change, each master band is
 * followed by its matching detail rows, and group footers close before the next key change. Every
 * laid-out band goes through put, which places it at the running y, moves it to a new page or
 * splits it. Group headers wait in m_pending so they land on the same page as the band that
 * follows them. newPage finishes the previous page's footer, appends a page, reserves the footer
 * strip in m_limit and lays out the title and page header.
 */
#include "platform/report/ReportLayouter.h"

#include "platform/report/DisplayList.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasurer.h"
#include "platform/report/ValueFormat.h"

namespace {

// Tolerance for position comparisons, so rounding does not push a band that exactly fits onto a
// new page.
constexpr double Epsilon = 0.001;
// Below this much room an empty page takes a band whole rather than cut it into slivers.
constexpr double MinimumRoom = 2.0;

// Returns the first group level whose key differs, or the list length when all match. Both lists
// come from groupKeys and have one entry per group; for example, (A,X) against (A,Y) gives 1.
int firstDifference(const QStringList& a, const QStringList& b)
{
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return i;
    return int(a.size());
}

} // namespace

ReportLayouter::ReportLayouter(const ReportTemplate& report, const QList<ReportDataset*>& datasets, VariableHandler variables,
                               const TextMeasurer& measurer, DisplayList& out)
    : m_template(report), m_datasets(datasets), m_variables(std::move(variables)), m_measurer(measurer), m_out(out),
      m_bands(measurer, *this), m_aggregates(report.aggregates)
{
}

ReportDataset& ReportLayouter::dataset(const QString& name)
{
    for (ReportDataset* d : m_datasets)
        if (d->name().compare(name, Qt::CaseInsensitive) == 0) {
            d->ensureOpen();
            return *d;
        }
    throw ReportError(QStringLiteral("The template reads the dataset %1, which the program does not provide.").arg(name));
}

QVariant ReportLayouter::value(const Expression& e)
{
    switch (e.kind) {
    case Expression::Kind::Field:
        return dataset(e.dataset).value(e.field);
    case Expression::Kind::Sum:
    case Expression::Kind::Count:
    case Expression::Kind::RunningSum:
        return m_aggregates.value(e.aggregate);
    case Expression::Kind::Variable:
        break;
    }
    // Page counts from 1. TotalPages returns DisplayList's mark string rather than a number.
    if (e.name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0)
        return QVariant::fromValue<qlonglong>(m_page + 1);
    if (e.name.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0)
        return QString(DisplayList::TotalPagesMark);
    QVariant v;
    if (m_variables)
        m_variables(e.name, v);
    // An invalid value means the handler did not know the name, so it is an error rather than an
    // empty field.
    if (!v.isValid())
        throw ReportError(QStringLiteral("The template uses the variable %1, which the program does not answer.").arg(e.name));
    return v;
}

QStringList ReportLayouter::groupKeys(int row)
{
    QStringList keys;
    // This moves the master's current row, which is why run sets the row again before printing
    // each one.
    dataset(m_template.masterData->dataset).setCurrentRow(row);
    for (const ReportTemplate::Group& g : m_template.groups)
        keys << g.header.condition.evaluate(*this, ValueFormat());
    return keys;
}

void ReportLayouter::run()
{
    for (ReportDataset* d : m_datasets)
        d->reset();
    m_firstPageOfRun = true;
    m_page = -1;
    newPage();

    if (m_template.masterData) {
        ReportDataset& master = dataset(m_template.masterData->dataset);
        const int rows = master.rowCount();
        QList<QStringList> keys;
        keys.reserve(rows);
        // All keys are computed first so each row can be compared with both the row before it and
        // the row after it.
        for (int r = 0; r < rows; ++r)
            keys.append(groupKeys(r));
        for (int r = 0; r < rows; ++r) {
            master.setCurrentRow(r);
            // Row 0 opens every group, and later rows reopen from the first level whose key
            // changed. With keys (A,X) then (A,Y), only level 1 opens.
            printRow(r == 0 ? 0 : firstDifference(keys[r - 1], keys[r]));
            // Footers close innermost first, down to the first level that changes in the next row,
            // and every level after the last row.
            const int closeFrom = r == rows - 1 ? 0 : firstDifference(keys[r], keys[r + 1]);
            for (int level = int(m_template.groups.size()) - 1; level >= closeFrom; --level)
                if (m_template.groups[level].footer)
                    emitBand(*m_template.groups[level].footer);
        }
    }
    if (m_template.summary)
        emitBand(*m_template.summary);
    // Any header still waiting is placed without a following band.
    for (LaidOutBand& band : m_pending)
        put(std::move(band));
    m_pending.clear();
    finishPage();
}

void ReportLayouter::printRow(int firstOpenedLevel)
{
    for (int level = firstOpenedLevel; level < m_template.groups.size(); ++level) {
        m_aggregates.openGroup(level);
        emitBand(m_template.groups[level].header, true);
    }
    ReportDataset& master = dataset(m_template.masterData->dataset);
    m_aggregates.addRow(master);
    emitBand(*m_template.masterData);
    printDetails();
}

void ReportLayouter::printDetails()
{
    if (!m_template.detailData)
        return;
    const TemplateBand& band = *m_template.detailData;
    ReportDataset& detail = dataset(band.dataset);
    QString key;
    if (!band.masterField.isEmpty()) {
        // A null master key prints no detail rows. Otherwise every detail row is scanned, and its
        // plain-text field is compared with the master's.
        const QVariant masterValue = dataset(m_template.masterData->dataset).value(band.masterField);
        if (masterValue.isNull())
            return;
        key = ValueFormat::plain(masterValue);
    }
    const int rows = detail.rowCount();
    for (int d = 0; d < rows; ++d) {
        if (!band.masterField.isEmpty() && ValueFormat::plain(detail.value(d, band.detailField)) != key)
            continue;
        detail.setCurrentRow(d);
        m_aggregates.addRow(detail);
        emitBand(band);
    }
}

void ReportLayouter::emitBand(const TemplateBand& band, bool keepWithNext)
{
    // A band that starts a new page breaks only when the body already holds something, so it never
    // leaves a blank page.
    if (band.startNewPage && !bodyEmpty())
        newPage();
    LaidOutBand laid = m_bands.layout(band, m_template.page.margins.left());
    if (keepWithNext)
        m_pending.append(std::move(laid));
    else
        placeWithPending(std::move(laid));
    // Children follow their parent with the same keep-with-next setting, so children of a header
    // wait too.
    for (const TemplateBand& child : band.children)
        emitBand(child, keepWithNext);
}

void ReportLayouter::placeWithPending(LaidOutBand band)
{
    double total = band.height;
    for (const LaidOutBand& p : m_pending)
        total += p.height;
    // The waiting headers and the band move to a fresh page together when they don't fit, unless
    // the body is already empty. In that case put splits as needed.
    if (m_y + total > m_limit + Epsilon && !bodyEmpty())
        newPage();
    for (LaidOutBand& p : m_pending)
        put(std::move(p));
    m_pending.clear();
    put(std::move(band));
}

void ReportLayouter::put(LaidOutBand band)
{
    for (;;) {
        const double room = m_limit - m_y;
        // A band is placed whole when it fits, or when the body is empty and less than MinimumRoom
        // is left, letting it run past the limit.
        if (band.height <= room + Epsilon || (bodyEmpty() && room < MinimumRoom)) {
            band.moveBy(0, m_y);
            m_out.pages[m_page].items.append(band.items);
            m_y += band.height;
            return;
        }
        // A band that may not split but would fit on an empty page goes to the next page instead.
        if (!bodyEmpty() && !band.allowSplit && band.height <= m_limit - m_bodyTop + Epsilon) {
            newPage();
            continue;
        }
        // Without a remainder, the whole band is sent to the next page.
        std::optional<LaidOutBand> rest = band.splitAt(room, bodyEmpty());
        if (!rest) {
            newPage();
            continue;
        }
        band.moveBy(0, m_y);
        m_out.pages[m_page].items.append(band.items);
        newPage();
        band = std::move(*rest);
    }
}

bool ReportLayouter::bodyEmpty() const
{
    return m_y <= m_bodyTop + Epsilon;
}

void ReportLayouter::newPage()
{
    if (m_page >= 0)
        finishPage();
    const ReportTemplate::Page& setup = m_template.page;
    DisplayPage page;
    page.size = setup.size();
    m_out.pages.append(page);
    m_page = m_out.pageCount() - 1;
    m_y = setup.margins.top();
    m_bodyTop = m_y;
    // The page footer's height is reserved above the bottom margin so body bands stop before it.
    m_limit = page.size.height() - setup.margins.bottom() - (m_template.pageFooter ? m_template.pageFooter->height : 0);

    // The title appears only on the run's first page, and the page header appears there only when
    // printOnFirstPage is set.
    const bool first = m_firstPageOfRun;
    m_firstPageOfRun = false;
    auto putTree = [&](const TemplateBand& band, auto&& self) -> void {
        put(m_bands.layout(band, setup.margins.left()));
        for (const TemplateBand& child : band.children)
            self(child, self);
    };
    if (first && m_template.reportTitle)
        putTree(*m_template.reportTitle, putTree);
    if (m_template.pageHeader && (!first || m_template.pageHeader->printOnFirstPage))
        putTree(*m_template.pageHeader, putTree);
    // The body top is reset below the title and header, so bodyEmpty does not count them as
    // content.
    m_bodyTop = m_y;
}

void ReportLayouter::finishPage()
{
    if (!m_template.pageFooter)
        return;
    const ReportTemplate::Page& setup = m_template.page;
    // The footer is written straight into its reserved strip rather than through put, so it never
    // causes a page break.
    double y = m_out.pages[m_page].size.height() - setup.margins.bottom() - m_template.pageFooter->height;
    auto putTree = [&](const TemplateBand& band, auto&& self) -> void {
        LaidOutBand laid = m_bands.layout(band, setup.margins.left());
        laid.moveBy(0, y);
        y += laid.height;
        m_out.pages[m_page].items.append(laid.items);
        for (const TemplateBand& child : band.children)
            self(child, self);
    };
    putTree(*m_template.pageFooter, putTree);
}

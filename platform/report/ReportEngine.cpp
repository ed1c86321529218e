/*
 * Holds an optional template, the named datasets, the variable handler and the last prepared
 * pages, and passes them to the layouter, preview, printer and exporters. Loading or clearing a
 * template re-derives the print and preview options from the defaults plus whatever the template
 * overrides. prepare builds into a local list and replaces the stored pages only once the layouter
 * returns, so a failing run keeps the earlier pages.
 */
#include "platform/report/ReportEngine.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/report/CsvExport.h"
#include "platform/report/HtmlExport.h"
#include "platform/report/ImageExport.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/RtfExport.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/XlsxExport.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>

ReportEngine::ReportEngine(QObject* parent) : QObject(parent) {}

ReportEngine::~ReportEngine() = default;

bool ReportEngine::loadFromFile(const QString& fileName, bool failIfMissing)
{
    // clear runs first, so a missing file or an exception from the reader leaves the engine with
    // no template.
    clear();
    if (!QFileInfo(fileName).isFile()) {
        if (failIfMissing)
            throw ReportError(QStringLiteral("Cannot open file \"%1\".").arg(fileName));
        return false;
    }
    m_template = TemplateReader::readFile(fileName);
    applyTemplateSettings();
    return true;
}

void ReportEngine::loadFromText(const QString& xml, const QString& name, const QString& folder)
{
    clear();
    m_template = TemplateReader::readText(xml, name, folder);
    applyTemplateSettings();
}

void ReportEngine::clear()
{
    m_template.reset();
    applyTemplateSettings();
}

void ReportEngine::applyTemplateSettings()
{
    // Options start from the defaults each time, so a template's overrides never outlive it.
    m_print = m_defaultPrint;
    m_preview = m_defaultPreview;
    if (!m_template)
        return;
    if (m_template->print)
        m_print = PrintOptions{m_template->print->showDialog, m_template->print->copies};
    if (m_template->preview)
        m_preview = *m_template->preview;
}

void ReportEngine::setDataset(const QString& name, QAbstractItemModel* model, ReportDataset::Opener opener)
{
    // The QPointer lets the source return null once the model is destroyed, and ensureOpen then
    // raises that the dataset has no data.
    QPointer<QAbstractItemModel> guarded(model);
    setDataset(name, [guarded] { return guarded.data(); }, std::move(opener));
}

void ReportEngine::setDataset(const QString& name, ReportDataset::ModelSource source, ReportDataset::Opener opener)
{
    auto dataset = std::make_unique<ReportDataset>(name, std::move(source), std::move(opener));
    // Names match without regard to case, so setting "Orders" after "orders" replaces that dataset
    // in its existing position.
    for (auto& d : m_datasets)
        if (d->name().compare(name, Qt::CaseInsensitive) == 0) {
            d = std::move(dataset);
            return;
        }
    m_datasets.push_back(std::move(dataset));
}

void ReportEngine::prepare(bool clearPrevious)
{
    if (!m_template)
        throw ReportError(QStringLiteral("No report template is loaded."));
    QList<ReportDataset*> datasets;
    for (auto& d : m_datasets)
        datasets.append(d.get());
    // With clearPrevious false the run starts from a copy of the existing pages and appends to it.
    // Because it is a copy, an exception leaves m_pages unchanged.
    DisplayList pages = clearPrevious ? DisplayList() : m_pages;
    ReportLayouter(*m_template, datasets, m_variables, m_measurer, pages).run();
    m_pages = std::move(pages);
}

bool ReportEngine::showReport(QWidget* parent)
{
    if (!m_template)
        return false;
    try {
        prepare(true);
    } catch (const ReportError& e) {
        Dialogs::error(e.message(), QStringLiteral("Report"));
        return false;
    }
    showPrepared(parent);
    return true;
}

void ReportEngine::showPrepared(QWidget* parent)
{
    // Without a parent the preview is placed over the active window.
    ReportPreview preview(*this, parent ? parent : QApplication::activeWindow());
    Dialogs::execModal(&preview);
}

bool ReportEngine::print(QWidget* parent)
{
    // Uses the options applied from the template, or the defaults when the template sets none.
    return m_printer.print(m_pages, m_measurer, m_print.showDialog, m_print.copies, parent);
}

void ReportEngine::exportTo(ExportFormat format, const QString& fileName)
{
    if (m_pages.isEmpty())
        throw ReportError(QStringLiteral("There is no prepared report to export."));
    switch (format) {
    case ExportFormat::Pdf:
        // The PDF title is the template's name, or empty when the template was cleared while
        // prepared pages remain.
        PdfExport::write(m_pages, m_measurer, fileName, m_template ? m_template->name : QString());
        break;
    case ExportFormat::Html:
        HtmlExport::write(m_pages, fileName);
        break;
    case ExportFormat::Xlsx:
        XlsxExport::write(m_pages, fileName);
        break;
    case ExportFormat::Rtf:
        RtfExport::write(m_pages, fileName);
        break;
    case ExportFormat::Image:
        ImageExport::write(m_pages, m_measurer, fileName);
        break;
    case ExportFormat::Csv:
        CsvExport::write(m_pages, fileName);
        break;
    }
}

// Supplies the save dialog's filter for each format. The empty string after the switch is reached
// only for a value outside the enumeration.
QString ReportEngine::fileFilter(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral("PDF file (*.pdf)");
    case ExportFormat::Html: return QStringLiteral("HTML file (*.html)");
    case ExportFormat::Xlsx: return QStringLiteral("Spreadsheet (*.xlsx)");
    case ExportFormat::Rtf: return QStringLiteral("Rich text file (*.rtf)");
    case ExportFormat::Image: return QStringLiteral("Picture (*.png *.jpg *.bmp)");
    case ExportFormat::Csv: return QStringLiteral("CSV file (*.csv)");
    }
    return QString();
}

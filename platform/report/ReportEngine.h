#pragma once

#include "platform/report/DisplayList.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextMeasurer.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QWidget;

// The band-report engine: load a template, give it datasets and a variable handler, prepare it
// into pages (afresh or appended to the pages already prepared), then preview, print or export.
// It knows no business rules; the program's report host answers its variables.
class ReportEngine : public QObject {
    Q_OBJECT
public:
    enum class ExportFormat { Pdf, Html, Xlsx, Rtf, Image, Csv };
    struct PrintOptions {
        bool showDialog = true;
        int copies = 1;
    };
    using PreviewOptions = ReportTemplate::Preview;
    // Fills value for a variable it knows and leaves it untouched otherwise.
    using VariableHandler = std::function<void(const QString& name, QVariant& value)>;

    explicit ReportEngine(QObject* parent = nullptr);
    ~ReportEngine() override;

    // --- Template ---
    // Empties the engine, then reads the file. A missing file raises ReportError when
    // failIfMissing is set and otherwise returns false, leaving the engine empty. A file in
    // another format always raises ReportError.
    bool loadFromFile(const QString& fileName, bool failIfMissing);
    void loadFromText(const QString& xml, const QString& name, const QString& folder = QString());
    // Forgets the template; prepared pages stay until the next prepare that clears them.
    void clear();
    bool hasTemplate() const { return m_template.has_value(); }
    const ReportTemplate& reportTemplate() const { return *m_template; }

    // --- Data ---
    // A model shown to templates as name; the opener runs when a template first reads it.
    void setDataset(const QString& name, QAbstractItemModel* model, ReportDataset::Opener opener = {});
    // The same for a model that may be replaced: the source gives the model of the moment.
    void setDataset(const QString& name, ReportDataset::ModelSource source, ReportDataset::Opener opener = {});
    void setVariableHandler(VariableHandler handler) { m_variables = std::move(handler); }

    // --- Running ---
    // Lays the template out over its data. Raises ReportError for what the template asks and
    // nobody answers; the datasets' openers may raise their own errors.
    void prepare(bool clearPrevious = true);
    const DisplayList& preparedPages() const { return m_pages; }
    void clearPrepared() { m_pages.clear(); }

    // Prepares afresh and shows the modal preview; a template error is shown to the user here
    // and gives false.
    bool showReport(QWidget* parent = nullptr);
    void showPrepared(QWidget* parent = nullptr);

    // --- Printing and export ---
    // The loaded template's print settings if it has any, else the engine's own.
    PrintOptions& printOptions() { return m_print; }
    PrintOptions& defaultPrintOptions() { return m_defaultPrint; }
    PreviewOptions previewOptions() const { return m_preview; }
    PreviewOptions& defaultPreviewOptions() { return m_defaultPreview; }
    QPrinter& printer() { return m_printer.printer(); }
    // Prints the prepared pages; false when the user cancelled the print dialog.
    bool print(QWidget* parent = nullptr);

    // Writes the prepared pages without asking; raises ReportError when the file cannot be written.
    void exportTo(ExportFormat format, const QString& fileName);
    void exportPdf(const QString& fileName) { exportTo(ExportFormat::Pdf, fileName); }
    static QString fileFilter(ExportFormat format);

    const TextMeasurer& measurer() const { return m_measurer; }

private:
    void applyTemplateSettings();

    std::optional<ReportTemplate> m_template;
    std::vector<std::unique_ptr<ReportDataset>> m_datasets;
    VariableHandler m_variables;
    DisplayList m_pages;
    TextMeasurer m_measurer;
    ReportPrinter m_printer;
    PrintOptions m_defaultPrint, m_print;
    PreviewOptions m_defaultPreview, m_preview;
};

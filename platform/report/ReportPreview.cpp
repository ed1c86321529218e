/*
 * A modal dialog over the engine's prepared pages, with a toolbar for paging, zoom, print, export
 * and find above a scroll area holding one PreviewPageView. Every page change goes through
 * goToPage. It clamps the index, forgets the last find hit when the page changes, and updates the
 * spin box without the change feeding back. The scale is recomputed from the zoom choice and the
 * viewport size on every zoom change and resize. Errors from print and export are shown to the
 * user rather than passed on.
 */
#include "platform/report/ReportPreview.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/report/PreviewPageView.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These equal the indices of the first two combo items; percentage items follow from index 2.
enum ZoomChoice { PageWidth, WholePage };
const int Percentages[] = {50, 75, 100, 150, 200};

QPushButton* button(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, Return in the find edit runs only the find connection rather than also
    // pressing a default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReportPreview::ReportPreview(ReportEngine& engine, QWidget* parent)
    : QDialog(parent), m_engine(engine), m_painter(engine.measurer())
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("Preview"));
    const DisplayList& pages = engine.preparedPages();

    auto* first = button(QStringLiteral("|<"), "FirstPageButton", this);
    auto* prior = button(QStringLiteral("<"), "PriorPageButton", this);
    m_pageSpin = new QSpinBox(this);
    m_pageSpin->setObjectName(QStringLiteral("PageSpin"));
    // The minimum of 1 keeps the range valid when no pages were prepared.
    m_pageSpin->setRange(1, qMax(1, pages.pageCount()));
    m_pageCount = new QLabel(QStringLiteral("of %1").arg(pages.pageCount()), this);
    auto* next = button(QStringLiteral(">"), "NextPageButton", this);
    auto* last = button(QStringLiteral(">|"), "LastPageButton", this);

    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("ZoomCombo"));
    m_zoom->addItem(QStringLiteral("Page width"));
    m_zoom->addItem(QStringLiteral("Whole page"));
    for (int percent : Percentages)
        m_zoom->addItem(QStringLiteral("%1%").arg(percent), percent);
    const ReportEngine::PreviewOptions options = engine.previewOptions();
    // Page width is index 0, the combo's initial choice, so it needs no branch.
    if (options.zoom == ReportEngine::PreviewOptions::Zoom::WholePage) {
        m_zoom->setCurrentIndex(WholePage);
    } else if (options.zoom == ReportEngine::PreviewOptions::Zoom::Percent) {
        const int found = m_zoom->findData(options.percent);
        if (found >= 0) {
            m_zoom->setCurrentIndex(found);
        } else {
            // A template percentage that is not in the list is added as its own item and selected.
            m_zoom->addItem(QStringLiteral("%1%").arg(options.percent), options.percent);
            m_zoom->setCurrentIndex(m_zoom->count() - 1);
        }
    }

    auto* print = button(QStringLiteral("&Print..."), "PrintButton", this);
    auto* exportButton = new QToolButton(this);
    exportButton->setObjectName(QStringLiteral("ExportButton"));
    exportButton->setText(QStringLiteral("&Export"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto* exportMenu = new QMenu(exportButton);
    const std::pair<const char*, ReportEngine::ExportFormat> formats[] = {
        {"PDF file...", ReportEngine::ExportFormat::Pdf},     {"HTML file...", ReportEngine::ExportFormat::Html},
        {"Spreadsheet...", ReportEngine::ExportFormat::Xlsx}, {"RTF file...", ReportEngine::ExportFormat::Rtf},
        {"Picture...", ReportEngine::ExportFormat::Image},    {"CSV file...", ReportEngine::ExportFormat::Csv}};
    for (const auto& [caption, format] : formats) {
        // The format passes through the lambda as an int, and exportAs turns it back into the
        // enumeration.
        const int code = int(format);
        exportMenu->addAction(QString::fromLatin1(caption), this, [this, code] { exportAs(code); });
    }
    exportButton->setMenu(exportMenu);

    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName(QStringLiteral("FindEdit"));
    m_findEdit->setPlaceholderText(QStringLiteral("Find"));
    auto* find = button(QStringLiteral("&Find"), "FindButton", this);
    auto* close = button(QStringLiteral("&Close"), "CloseButton", this);

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{first, prior, m_pageSpin, m_pageCount, next, last, m_zoom, print, exportButton,
                                                      m_findEdit, find})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(close);

    // The view is created without a parent; setWidget takes it into the scroll area.
    m_view = new PreviewPageView(pages, m_painter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageScroll"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(first, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(prior, &QPushButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(last, &QPushButton::clicked, this, [this] { goToPage(m_engine.preparedPages().pageCount() - 1); });
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int value) { goToPage(value - 1); });
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    connect(print, &QPushButton::clicked, this, [this] { printPages(); });
    connect(find, &QPushButton::clicked, this, [this] {
        // An empty search text shows no message.
        if (!findNext(m_findEdit->text()) && !m_findEdit->text().isEmpty())
            Dialogs::information(QStringLiteral("\"%1\" was not found.").arg(m_findEdit->text()));
    });
    connect(m_findEdit, &QLineEdit::returnPressed, find, &QPushButton::click);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    resize(900, 1000);
    if (options.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    // The page is set first, so applyZoom fits the size of the page shown.
    goToPage(0);
    applyZoom();
}

int ReportPreview::currentPage() const
{
    return m_view->page();
}

void ReportPreview::goToPage(int page)
{
    const int count = m_engine.preparedPages().pageCount();
    if (count == 0)
        return;
    page = qBound(0, page, count - 1);
    // Leaving the page forgets the hit, so the next find considers every item on the new page.
    if (page != m_view->page())
        m_lastHit = -1;
    m_view->setPage(page, -1);
    // The blocker stops valueChanged from calling goToPage again through the spin box connection.
    const QSignalBlocker block(m_pageSpin);
    m_pageSpin->setValue(page + 1);
}

bool ReportPreview::findNext(const QString& words)
{
    const QList<DisplayList::Hit> hits = m_engine.preparedPages().find(words);
    if (hits.isEmpty())
        return false;
    // The first hit after the one marked, wrapping round to the first page.
    const int page = currentPage();
    auto after = std::find_if(hits.begin(), hits.end(), [&](const DisplayList::Hit& h) {
        // Takes the first listed hit on a later page, or on this page after m_lastHit. With
        // m_lastHit at -1, every item on this page qualifies, and when nothing qualifies the
        // search wraps to the first hit.
        return h.page > page || (h.page == page && h.item > m_lastHit);
    });
    const DisplayList::Hit hit = after != hits.end() ? *after : hits.first();
    goToPage(hit.page);
    m_lastHit = hit.item;
    // goToPage cleared the highlight, so it is set again with the hit's item.
    m_view->setPage(hit.page, hit.item);
    const QRectF box = m_engine.preparedPages().pages[hit.page].items[hit.item].rect;
    // The item rectangle is in paper millimetres. Multiplying by the scale and adding Margin gives
    // widget pixels, and 50 and 100 pixels of slack are kept around the centre.
    m_scroll->ensureVisible(int(box.center().x() * m_view->scale()) + PreviewPageView::Margin,
                            int(box.center().y() * m_view->scale()) + PreviewPageView::Margin, 50, 100);
    return true;
}

void ReportPreview::applyZoom()
{
    const DisplayList& pages = m_engine.preparedPages();
    if (pages.isEmpty())
        return;
    const QSizeF paper = pages.pages.at(currentPage()).size;
    const QSize room = m_scroll->viewport()->size() - QSize(2 * PreviewPageView::Margin, 2 * PreviewPageView::Margin);
    // Logical dots per inch over 25.4 gives screen pixels per millimetre, so 100% shows the paper
    // at its real size; 96 dpi gives about 3.78.
    const double screenPerMm = logicalDpiX() / 25.4;
    double scale = screenPerMm;
    switch (m_zoom->currentIndex()) {
    case PageWidth:
        // The width of a vertical scrollbar is subtracted so that fitting the width leaves room
        // for it. The scale never drops below 0.5 pixels per millimetre.
        scale = qMax(0.5, (room.width() - m_scroll->verticalScrollBar()->sizeHint().width()) / paper.width());
        break;
    case WholePage:
        // The smaller of the two ratios makes both the width and the height fit.
        scale = qMax(0.5, qMin(room.width() / paper.width(), room.height() / paper.height()));
        break;
    default:
        scale = screenPerMm * m_zoom->currentData().toInt() / 100.0;
        break;
    }
    m_view->setScale(scale);
}

void ReportPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The fit modes depend on the viewport size, so every resize recomputes the scale.
    applyZoom();
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    // Ctrl with Page Down or Page Up turns pages; every other key goes to QDialog.
    if (event->key() == Qt::Key_PageDown && event->modifiers() == Qt::ControlModifier)
        goToPage(currentPage() + 1);
    else if (event->key() == Qt::Key_PageUp && event->modifiers() == Qt::ControlModifier)
        goToPage(currentPage() - 1);
    else
        QDialog::keyPressEvent(event);
}

void ReportPreview::printPages()
{
    try {
        // The result for a cancelled print dialog is not used.
        m_engine.print(this);
    } catch (const ReportError& e) {
        Dialogs::error(e.message());
    }
}

void ReportPreview::exportAs(int format)
{
    const auto which = ReportEngine::ExportFormat(format);
    const QString fileName = Dialogs::saveFileName(QStringLiteral("Export"), QString(), ReportEngine::fileFilter(which));
    // An empty file name exports nothing.
    if (fileName.isEmpty())
        return;
    try {
        m_engine.exportTo(which, fileName);
    } catch (const ReportError& e) {
        Dialogs::error(e.message());
    }
}

/*
 * Draws one prepared page on a grey desk at a given number of screen pixels per millimetre of
 * paper. sizeHint is the paper at that scale plus Margin on every side. Each change of page or
 * scale resizes the widget to that hint and repaints. paintEvent fills a shadow three pixels down
 * and right, then the white sheet, then moves the origin to the sheet's corner so the page painter
 * draws from there.
 */
#include "platform/report/PreviewPageView.h"

#include "platform/report/DisplayList.h"
#include "platform/report/PagePainter.h"

#include <QPainter>

#include <cmath>

PreviewPageView::PreviewPageView(const DisplayList& list, const PagePainter& painter, QWidget* parent)
    : QWidget(parent), m_list(list), m_painter(painter)
{
    setObjectName(QStringLiteral("PageView"));
    setAutoFillBackground(true);
    QPalette desk = palette();
    desk.setColor(QPalette::Window, QColor(128, 128, 128));
    setPalette(desk);
}

void PreviewPageView::setPage(int page, int highlight)
{
    m_page = page;
    m_highlight = highlight;
    // Pages can differ in paper size, so the widget is resized before the repaint.
    resize(sizeHint());
    update();
}

void PreviewPageView::setScale(double pixelsPerMm)
{
    m_scale = pixelsPerMm;
    resize(sizeHint());
    update();
}

QSize PreviewPageView::sizeHint() const
{
    if (m_list.isEmpty())
        return QSize(2 * Margin, 2 * Margin);
    const QSizeF paper = m_list.pages.at(m_page).size;
    // For example, 210 mm wide at the default 3 pixels per millimetre gives ceil(630) plus 24, so
    // 654 pixels.
    return QSize(int(std::ceil(paper.width() * m_scale)) + 2 * Margin, int(std::ceil(paper.height() * m_scale)) + 2 * Margin);
}

void PreviewPageView::paintEvent(QPaintEvent*)
{
    if (m_list.isEmpty())
        return;
    QPainter painter(this);
    const QSizeF paper = m_list.pages.at(m_page).size;
    const QRectF sheet(Margin, Margin, paper.width() * m_scale, paper.height() * m_scale);
    painter.fillRect(sheet.translated(3, 3), QColor(64, 64, 64));
    painter.fillRect(sheet, Qt::white);
    painter.translate(Margin, Margin);
    m_painter.paint(painter, m_list, m_page, m_scale, m_highlight);
}

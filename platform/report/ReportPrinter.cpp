/*
 * Prints a display list's pages through one QPrinter that lives as long as this object: print sets
 * the copies, clears any earlier page range, lets the user change the printer if asked, then
 * paints each page of the chosen range with a PagePainter.
 */
#include "platform/report/ReportPrinter.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/report/DisplayList.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QPainter>

ReportPrinter::ReportPrinter() : m_printer(QPrinter::HighResolution)
{
    // Full-page mode puts the painter's origin at the paper's corner, not at the printable area.
    m_printer.setFullPage(true);
    m_printer.setCreator(QStringLiteral("Quorvalen"));
}

bool ReportPrinter::print(const DisplayList& list, const TextMeasurer& measurer, bool showDialog, int copies, QWidget* parent)
{
    if (list.isEmpty())
        return false;
    m_printer.setCopyCount(copies);
    m_printer.setPageLayout(list.pages.first().pageLayout());
    // A page range belongs to one print only.
    m_printer.setFromTo(0, 0);
    if (showDialog && !Dialogs::printDialog(&m_printer, parent))
        return false;
    // A chosen range counts pages from 1; none means every page.
    const int first = m_printer.fromPage() > 0 ? m_printer.fromPage() - 1 : 0;
    // Example: a range of 2 to 5 on a 3-page list gives first 1 and last min(5, 3) - 1 = 2.
    const int last = m_printer.toPage() > 0 ? qMin(m_printer.toPage(), list.pageCount()) - 1 : list.pageCount() - 1;
    if (first > last)
        return false;

    m_printer.setFullPage(true);
    m_printer.setPageLayout(list.pages[first].pageLayout());
    QPainter painter;
    if (!painter.begin(&m_printer))
        throw ReportError(QStringLiteral("The printer %1 cannot be opened.").arg(m_printer.printerName()));
    const PagePainter pages(measurer);
    // At 1200 dpi this gives 1200 / 25.4 ≈ 47.24 device dots per millimetre.
    const double dotsPerMm = m_printer.resolution() / 25.4;
    for (int p = first; p <= last; ++p) {
        if (p > first) {
            // The layout changes before newPage so that the new page gets its own size and
            // orientation.
            m_printer.setPageLayout(list.pages[p].pageLayout());
            m_printer.newPage();
        }
        pages.paint(painter, list, p, dotsPerMm);
    }
    painter.end();
    return true;
}

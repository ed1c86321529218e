/*
 * Renders each prepared page to its own image file through PagePainter, the same painter used for
 * screen and PDF. The page's millimetre size times dots per millimetre gives the image size in
 * pixels. Files are named from the given name, with a page number added when there is more than
 * one page.
 */
#include "platform/report/ImageExport.h"

#include "platform/report/DisplayList.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace ImageExport {

QStringList write(const DisplayList& list, const TextMeasurer& measurer, const QString& fileName, int dpi)
{
    if (list.isEmpty())
        throw ReportError(QStringLiteral("There is no prepared report to export."));
    const QFileInfo info(fileName);
    // Without an extension the pages are written as PNG. With one, QImage::save picks the format
    // from the name.
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("png") : info.suffix();
    const QString base = info.path() + QLatin1Char('/') + info.completeBaseName();
    // For example, 150 dpi gives about 5.906 dots per millimetre, so an A4 page of 210x297 mm
    // becomes 1241x1754 pixels after rounding up.
    const double dotsPerMm = dpi / 25.4;
    const PagePainter painterOfPages(measurer);

    QStringList written;
    for (int p = 0; p < list.pageCount(); ++p) {
        const QSizeF size = list.pages[p].size;
        QImage image(int(std::ceil(size.width() * dotsPerMm)), int(std::ceil(size.height() * dotsPerMm)), QImage::Format_RGB32);
        // This stores the resolution in the file. 150 dpi is about 5906 dots per metre.
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        // A new image holds undefined pixels and RGB32 has no transparency, so the page is cleared
        // to white before painting.
        image.fill(Qt::white);
        QPainter painter(&image);
        painterOfPages.paint(painter, list, p, dotsPerMm);
        // The painter is ended before saving, so every stroke is in the image when it is written.
        painter.end();
        const QString name = list.pageCount() == 1 ? base + QLatin1Char('.') + suffix
                                                    : QStringLiteral("%1_%2.%3").arg(base).arg(p + 1).arg(suffix);
        // The first failure throws, and pages already written stay on disk.
        if (!image.save(name))
            throw ReportError(QStringLiteral("The file %1 could not be written.").arg(name));
        written << name;
    }
    return written;
}

} // namespace ImageExport

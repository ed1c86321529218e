/*
 * Measures text on a 1×1 image whose resolution is set to the fixed Dpi, so font metrics and line
 * breaks do not depend on the screen or printer. Plain text is split into paragraphs, and when
 * wrapping, each paragraph is laid out with QTextLayout at the width converted to dots. Rich text
 * is laid out by a QTextDocument bound to the same image. Heights are converted back to
 * millimetres.
 */
#include "platform/report/TextMeasurer.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextLayout>

TextMeasurer::TextMeasurer() : m_device(1, 1, QImage::Format_ARGB32)
{
    // Dpi divided by 0.0254 metres per inch: 1200 / 0.0254 rounds to 47244 dots per metre.
    const int dotsPerMetre = qRound(Dpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMetre);
    m_device.setDotsPerMeterY(dotsPerMetre);
}

QStringList TextMeasurer::lines(const QString& text, const ReportFont& font, double width, bool wordWrap) const
{
    QString normalised = text;
    // CRLF is replaced first so that it makes one break, not two; a lone CR then counts as a break
    // too.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalised.split(QLatin1Char('\n'));
    // Without wrapping, each paragraph is one line, however wide it is.
    if (!wordWrap)
        return paragraphs;

    const QFont qfont = font.toQFont();
    const double widthDots = toDots(width);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList out;
    for (const QString& paragraph : paragraphs) {
        // An empty paragraph is kept as an empty line without being laid out.
        if (paragraph.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragraph, qfont, &m_device);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // Setting the width lets the line take as much of the paragraph as fits. The next
            // createLine continues after it, and an invalid line ends the paragraph.
            line.setLineWidth(widthDots);
            // Blanks at a break belong to neither line.
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

double TextMeasurer::lineHeight(const ReportFont& font) const
{
    return toMm(QFontMetricsF(font.toQFont(), &m_device).lineSpacing());
}

std::unique_ptr<QTextDocument> TextMeasurer::richDocument(const QString& html, const ReportFont& font, double width) const
{
    auto document = std::make_unique<QTextDocument>();
    document->documentLayout()->setPaintDevice(&m_device);
    // With no margin, the reported height covers only the text.
    document->setDocumentMargin(0);
    document->setDefaultFont(font.toQFont());
    document->setHtml(html);
    document->setTextWidth(toDots(width));
    return document;
}

double TextMeasurer::richHeight(const QString& html, const ReportFont& font, double width) const
{
    return toMm(richDocument(html, font, width)->size().height());
}

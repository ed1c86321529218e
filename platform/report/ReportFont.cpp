/*
 * Converts a report font to a Qt font whose metrics do not depend on the device, and names it for
 * text dumps.
 */
#include "platform/report/ReportFont.h"

QFont ReportFont::toQFont(double pointSize) const
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Hinting would make widths depend on the device; the layout must not.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Kerning is also off, so measured widths carry no letter-pair adjustments.
    font.setKerning(false);
    return font;
}

QString ReportFont::describe() const
{
    QString out = family + QLatin1Char(' ') + QString::number(size);
    if (bold)
        out += QStringLiteral(" bold");
    if (italic)
        out += QStringLiteral(" italic");
    if (underline)
        out += QStringLiteral(" underline");
    return out;
}

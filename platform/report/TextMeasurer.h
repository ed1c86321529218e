#pragma once

#include "platform/report/ReportFont.h"

#include <QImage>
#include <QStringList>

#include <memory>

class QTextDocument;

// Measures and breaks text on one fixed device of 1200 dots per inch, so that a layout does not
// depend on the screen, the printer or the machine it was made on.
class TextMeasurer {
public:
    static constexpr double Dpi = 1200;

    TextMeasurer();

    static double toMm(double dots) { return dots * 25.4 / Dpi; }
    static double toDots(double mm) { return mm * Dpi / 25.4; }

    // The text broken into lines no wider than width (millimetres): at its own line breaks and,
    // with wordWrap, between words (inside a word only when the word alone is too wide).
    QStringList lines(const QString& text, const ReportFont& font, double width, bool wordWrap) const;
    double lineHeight(const ReportFont& font) const;

    // A rich text laid out at the width, on the measuring device.
    std::unique_ptr<QTextDocument> richDocument(const QString& html, const ReportFont& font, double width) const;
    double richHeight(const QString& html, const ReportFont& font, double width) const;

private:
    mutable QImage m_device;
};

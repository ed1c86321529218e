#pragma once

#include <QFont>
#include <QString>

// The font of a text object. One family for every report by default, so that a layout measured
// on one machine is the layout printed on another.
struct ReportFont {
    static constexpr const char* DefaultFamily = "DejaVu Sans";

    QString family = QString::fromLatin1(DefaultFamily);
    double size = 9.0;   // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    // The font at a point size scaled for a device whose dots per inch differ from the page's.
    QFont toQFont(double pointSize) const;
    QFont toQFont() const { return toQFont(size); }
    // "DejaVu Sans 9 bold italic underline": for text dumps.
    QString describe() const;

    bool operator==(const ReportFont&) const = default;
};

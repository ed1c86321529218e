#pragma once

#include <QString>
#include <QStringList>

class DisplayList;
class TextMeasurer;

// The prepared pages as pictures, one file per page: "name.png" for a single page, else
// "name_1.png", "name_2.png" and so on. The format follows the file's extension (png, jpg, bmp).
namespace ImageExport {

constexpr int DefaultDpi = 150;

// Returns the files written; raises ReportError when one cannot be written.
QStringList write(const DisplayList& list, const TextMeasurer& measurer, const QString& fileName, int dpi = DefaultDpi);

} // namespace ImageExport

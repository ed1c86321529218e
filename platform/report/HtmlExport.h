#pragma once

#include <QString>

class DisplayList;

// The prepared report as one HTML page: each page a fixed-size block, its items placed where they
// print, pictures embedded. Data is escaped; only rich-text items carry markup.
namespace HtmlExport {

QString html(const DisplayList& list);
// Raises ReportError when the file cannot be written.
void write(const DisplayList& list, const QString& fileName);

} // namespace HtmlExport

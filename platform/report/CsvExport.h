#pragma once

#include <QString>

class DisplayList;

// The prepared report's text as comma-separated values with ";" between fields, in UTF-8.
namespace CsvExport {

// Raises ReportError when the file cannot be written.
void write(const DisplayList& list, const QString& fileName);
QString text(const DisplayList& list);

} // namespace CsvExport

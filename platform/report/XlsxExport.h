#pragma once

#include <QString>

class DisplayList;

// The prepared report as one spreadsheet (.xlsx): one row per line of text, columns where the
// texts line up, a page break where a page ended. Cells hold the text as shown, so amounts keep
// their exact printed form.
namespace XlsxExport {

// Raises ReportError when the file cannot be written.
void write(const DisplayList& list, const QString& fileName);

} // namespace XlsxExport

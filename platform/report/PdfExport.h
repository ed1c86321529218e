#pragma once

#include <QString>

class DisplayList;
class TextMeasurer;

// The prepared report as a PDF file, written without asking anything. The document's creator
// and author are this program.
namespace PdfExport {

// Raises ReportError when the file cannot be written.
void write(const DisplayList& list, const TextMeasurer& measurer, const QString& fileName, const QString& title);

} // namespace PdfExport

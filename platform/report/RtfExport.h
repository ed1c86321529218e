#pragma once

#include <QString>

class DisplayList;

// The prepared report as an RTF document: every item in a frame placed on its page where it
// prints, so that a word processor shows the pages as they print.
namespace RtfExport {

QString rtf(const DisplayList& list);
// Raises ReportError when the file cannot be written.
void write(const DisplayList& list, const QString& fileName);

} // namespace RtfExport

#pragma once

#include "platform/report/ReportTemplate.h"

#include <QString>

// Reads a report template file (the format is described in reports/README.md).
namespace TemplateReader {

// Raises ReportError naming the file, and the line for a malformed one.
ReportTemplate readFile(const QString& fileName);
// The same from text; pictures named by file are looked for in folder.
ReportTemplate readText(const QString& xml, const QString& name, const QString& folder);

} // namespace TemplateReader

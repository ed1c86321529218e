#pragma once

#include <QString>
#include <QStringList>

// Makes the program's report templates the reports/ folder of a program folder (a link to the
// source tree's reports/, which ctest names in QUORVALEN_SOURCE_DIR). Raises DbError otherwise.
void linkReportTemplates(const QString& programFolder);

class DisplayList;

// Every text a prepared report shows, page by page.
QStringList reportTexts(const DisplayList& pages);

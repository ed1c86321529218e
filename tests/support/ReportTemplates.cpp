/*
 * Test helpers for reports. One links the source tree's templates into a program folder. The other
 * collects a prepared report's text items in page and item order.
 */
#include "ReportTemplates.h"

#include "platform/db/DbError.h"
#include "platform/report/DisplayList.h"

#include <QFile>

void linkReportTemplates(const QString& programFolder)
{
    const QString source = qEnvironmentVariable("QUORVALEN_SOURCE_DIR");
    // Linking also fails when reports/ already exists in the program folder. Both failures raise
    // the same error.
    if (source.isEmpty() || !QFile::link(source + QStringLiteral("/reports"), programFolder + QStringLiteral("/reports")))
        throw DbError(QStringLiteral("Set QUORVALEN_SOURCE_DIR to the source folder (ctest does) to find the report templates."));
}

QStringList reportTexts(const DisplayList& pages)
{
    QStringList texts;
    for (const DisplayPage& page : pages.pages)
        for (const DisplayItem& item : page.items)
            if (item.kind == DisplayItem::Kind::Text)
                texts << pages.textOf(item);
    return texts;
}

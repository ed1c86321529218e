/*
 * Turns a prepared report into CSV text. TextGrid arranges the display items into rows of cells,
 * each cell is quoted when needed and joined with ';', and each row ends with CRLF. write saves
 * that text as UTF-8.
 */
#include "platform/report/CsvExport.h"

#include "platform/report/ReportError.h"
#include "platform/report/TextGrid.h"

#include <QSaveFile>
#include <QStringList>

namespace CsvExport {
namespace {

const QChar Separator = QLatin1Char(';');

QString field(QString value)
{
    // A field is quoted only if it holds ';', '"' or a line break, and inner quotes are doubled:
    // He said "hi" becomes "He said ""hi""".
    if (!value.contains(Separator) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')))
        return value;
    value.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

} // namespace

QString text(const DisplayList& list)
{
    const TextGrid grid(list);
    QString out;
    for (const TextGrid::Row& row : grid.rows) {
        QStringList fields;
        for (const QString& cell : row.cells)
            fields << field(cell);
        out += fields.join(Separator) + QLatin1String("\r\n");
    }
    return out;
}

void write(const DisplayList& list, const QString& fileName)
{
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(text(list).toUtf8()) < 0 || !file.commit())
        throw ReportError(QStringLiteral("The file %1 could not be written.").arg(fileName));
}

} // namespace CsvExport

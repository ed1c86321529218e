/*
 * Writes a task's entry notice merge file. One query joins the task's links to the task and to the
 * lease each link names. A heading line of the result's column names comes first, then one
 * tab-separated line per link, and the file is replaced in one step with owner-only permissions.
 */
#include "register/EntryNoticeData.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlRecord>
#include <QStringList>

namespace {

// The agency's name is the first placeholder and the task the second, so write binds them in that
// order. For a stored value like 'yyyy-mm-dd hh:mm:ss', substr(…, 1, 10) gives the date and
// substr(…, 12, 8) the time. With LEFT JOIN, a link whose lease is missing still gives a line,
// with empty lease fields.
constexpr const char* SelectNotices = R"(
SELECT tasklink.ID, substr(task.date_created, 1, 10) AS date_created, substr(task.date_due, 1, 10) AS datedue,
       substr(task.date_due, 12, 8) AS timedue, lease.*, ? AS agent
FROM tasklink
LEFT JOIN task ON task.taskID = tasklink.taskID
LEFT JOIN lease ON lease.leaseID = tasklink.ID
WHERE tasklink.taskID = ?
)";

// A field never breaks the line or the column it stands in.
QString field(const QVariant& value)
{
    QString text = value.toString();
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

namespace EntryNoticeData {

int write(Database& db, qint64 taskID, const QString& agencyCompany, const QString& path)
{
    Query q(db.connection(), QString::fromLatin1(SelectNotices));
    q.bind(agencyCompany).bind(taskID);
    q.exec();

    QStringList lines;
    // The names come from the query's record, so the heading line is written even when no link
    // matches.
    const QSqlRecord record = q.raw().record();
    QStringList names;
    for (int c = 0; c < record.count(); ++c)
        names << record.fieldName(c);
    lines << names.join(QLatin1Char('\t'));
    while (q.next()) {
        QStringList values;
        for (int c = 0; c < record.count(); ++c)
            values << field(q.value(c));
        lines << values.join(QLatin1Char('\t'));
    }

    // Creates the folder if it is needed. QSaveFile writes a temporary file and renames it on
    // commit, so a failure never leaves a partial file in place of an older one.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("%1 could not be written.").arg(path));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Every line, the last one included, ends in CRLF; the text is UTF-8.
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    if (!file.commit())
        throw DbError(QStringLiteral("%1 could not be written.").arg(path));
    // Set again on the final file after the rename.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The heading line is not a notice: two links give three lines and return 2.
    return int(lines.size()) - 1;
}

} // namespace EntryNoticeData

/*
 * Wraps QSqlQuery as a forward-only prepared statement and converts values between Qt types and
 * their stored forms. Values are bound by position or by name before exec, and next then steps
 * through the rows. Dates and date-times are written and read with the two format strings here.
 * Every failure carries the engine's message and the SQL through describeError.
 */
#include "platform/db/Query.h"

#include "platform/db/DbError.h"

namespace {
const QString DateFormat = QStringLiteral("yyyy-MM-dd");
const QString DateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

Query::Query(QSqlDatabase& db, const QString& sql) : m_query(db), m_sql(sql)
{
    // Forward-only must be set before the statement runs; rows can then be read only once and in
    // order, so they are not cached.
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw DbError(describeError(m_query.lastError(), sql));
}

Query& Query::bind(const QVariant& value)
{
    m_query.addBindValue(value);
    return *this;
}

Query& Query::bind(const QString& name, const QVariant& value)
{
    // Both "id" and ":id" bind the placeholder ":id".
    m_query.bindValue(name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name, value);
    return *this;
}

QVariant Query::textValue(const QString& value)
{
    // A typed null string makes the engine store NULL rather than an empty text.
    return value.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(value);
}

QVariant Query::dateValue(const QDate& value)
{
    return value.isValid() ? QVariant(value.toString(DateFormat)) : QVariant(QMetaType(QMetaType::QString));
}

QVariant Query::dateTimeValue(const QDateTime& value)
{
    return value.isValid() ? QVariant(value.toString(DateTimeFormat)) : QVariant(QMetaType(QMetaType::QString));
}

QDate Query::toDate(const QVariant& stored)
{
    if (stored.isNull())
        return QDate();
    const QString text = stored.toString();
    // Only the first ten characters are parsed, so a stored date-time text reads as its date part.
    return QDate::fromString(text.left(10), DateFormat);
}

QDateTime Query::toDateTime(const QVariant& stored)
{
    if (stored.isNull())
        return QDateTime();
    const QString text = stored.toString();
    QDateTime dt = QDateTime::fromString(text, DateTimeFormat);
    // A text that holds only a date is read as midnight of that day.
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), DateFormat);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

void Query::exec()
{
    if (!m_query.exec())
        throw DbError(describeError(m_query.lastError(), m_sql));
}

bool Query::next()
{
    return m_query.next();
}

bool Query::execFirst()
{
    exec();
    return m_query.next();
}

QString Query::describeError(const QSqlError& error, const QString& sql)
{
    const QString code = error.nativeErrorCode();
    // Native codes 5 and 6 are SQLite's busy and locked results, which get the plain sentence
    // instead of the engine text.
    if (code == QLatin1String("5") || code == QLatin1String("6"))
        return QStringLiteral("The database is busy: another workstation is writing to it.\nPlease try again in a moment.");
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.text();
    // The engine text comes first, then a blank line, then the trimmed SQL.
    return text + QStringLiteral("\n\n") + sql.trimmed();
}

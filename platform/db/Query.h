#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

// A short-lived statement with bound parameters and typed getters. Every value goes in bound:
// money as INTEGER ten-thousandths, dates as 'yyyy-mm-dd', date-times as 'yyyy-mm-dd hh:mm:ss',
// flags as 0/1, and an empty text or an invalid date as NULL. Failures raise DbError.
class Query {
public:
    Query(QSqlDatabase& db, const QString& sql);

    Query& bind(const QVariant& value);                 // the next '?'
    Query& bind(const QString& name, const QVariant& value);  // ':name'
    Query& bind(const QString& value) { return bind(textValue(value)); }
    Query& bind(const char* value) { return bind(textValue(QString::fromUtf8(value))); }
    Query& bind(Money value) { return bind(value.toDb()); }
    Query& bind(const QDate& value) { return bind(dateValue(value)); }
    Query& bind(const QDateTime& value) { return bind(dateTimeValue(value)); }
    Query& bind(bool value) { return bind(QVariant(value ? 1 : 0)); }
    Query& bind(int value) { return bind(QVariant(value)); }
    Query& bind(qint64 value) { return bind(QVariant::fromValue<qlonglong>(value)); }

    static QVariant textValue(const QString& value);
    static QVariant dateValue(const QDate& value);
    static QVariant dateTimeValue(const QDateTime& value);

    void exec();
    bool next();
    // exec() and the first row: false when the statement returned no row.
    bool execFirst();

    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString& column) const { return m_query.value(column); }
    bool isNull(int column) const { return m_query.isNull(column); }
    bool isNull(const QString& column) const { return m_query.isNull(column); }

    QString text(int column) const { return value(column).toString(); }
    QString text(const QString& column) const { return value(column).toString(); }
    qint64 integer(int column) const { return value(column).toLongLong(); }
    qint64 integer(const QString& column) const { return value(column).toLongLong(); }
    Money money(int column) const { return Money::fromDb(value(column)); }
    Money money(const QString& column) const { return Money::fromDb(value(column)); }
    bool flag(int column) const { return value(column).toLongLong() != 0; }
    bool flag(const QString& column) const { return value(column).toLongLong() != 0; }
    QDate date(int column) const { return toDate(value(column)); }
    QDate date(const QString& column) const { return toDate(value(column)); }
    QDateTime dateTime(int column) const { return toDateTime(value(column)); }
    QDateTime dateTime(const QString& column) const { return toDateTime(value(column)); }

    static QDate toDate(const QVariant& stored);
    static QDateTime toDateTime(const QVariant& stored);

    qint64 lastInsertId() const { return m_query.lastInsertId().toLongLong(); }
    int rowsAffected() const { return m_query.numRowsAffected(); }
    QSqlQuery& raw() { return m_query; }

    // The engine's message, with a plain sentence for a busy or locked database.
    static QString describeError(const QSqlError& error, const QString& sql);

private:
    QSqlQuery m_query;
    QString m_sql;
};

#pragma once

#include "platform/db/Database.h"

#include <QTemporaryDir>

// A fresh database made by the schema in a temporary folder, open on its own connection.
class TestDatabase {
public:
    explicit TestDatabase(const QString& connectionName = QStringLiteral("Test"));

    Database db;
    QString folder() const { return m_dir.path(); }
    QSqlDatabase& connection() { return db.connection(); }

    // Runs one statement, failing loudly: for arranging fixtures.
    void exec(const QString& sql);
    // The first column of the first row of a query, for checks.
    QVariant scalar(const QString& sql);

private:
    QTemporaryDir m_dir;
};

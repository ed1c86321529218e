#pragma once

#include "platform/db/Database.h"

#include <QString>

// A step inside a long transaction that can be retried: on leaving the scope without Release
// everything the step wrote is undone and the outer transaction goes on.
class Savepoint {
public:
    Savepoint(Database& db, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void Release();

private:
    Database& m_db;
    QString m_name;
    bool m_done = false;
};

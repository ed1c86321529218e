#pragma once

#include "platform/db/Database.h"

// Starts a transaction and rolls it back on leaving the scope unless Commit was called.
class TransactionGuard {
public:
    explicit TransactionGuard(Database& db) : m_db(db) { m_db.StartTransaction(); }
    ~TransactionGuard() { if (!m_done) m_db.Rollback(); }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    void Commit() { m_db.Commit(); m_done = true; }
    void Rollback() { m_db.Rollback(); m_done = true; }

private:
    Database& m_db;
    bool m_done = false;
};

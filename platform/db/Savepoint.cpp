/*
 * Wraps an SQLite savepoint. The constructor opens it and Release keeps its writes; if Release was
 * not called, the destructor rolls back to the savepoint and then releases it.
 */
#include "platform/db/Savepoint.h"

#include "platform/db/DbError.h"

#include <QRegularExpression>

Savepoint::Savepoint(Database& db, const QString& name) : m_db(db), m_name(name)
{
    // The name is spliced into SQL text, so only plain identifiers such as step_1 are accepted.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(name).hasMatch())
        throw DbError(QStringLiteral("Savepoint name %1 is not a plain identifier.").arg(name));
    m_db.execute(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    if (m_done)
        return;
    try {
        m_db.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
        // ROLLBACK TO leaves the savepoint in place, and RELEASE removes it so the outer
        // transaction goes on without it.
        m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    } catch (const DbError&) {
        // The outer transaction is already gone; its own guard reports the failure.
    }
}

void Savepoint::Release()
{
    m_db.execute(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_done = true;
}

#include "shell/DataModule.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

namespace {

// One row per workstation: a second sign-in updates it, never adds a twin.
constexpr const char* LogSessionSql = R"(
INSERT INTO "user" (machineID, lastlogin, loggedin)
VALUES (?, ?, ?)
ON CONFLICT (machineID) DO UPDATE
SET lastlogin = excluded.lastlogin,
    loggedin = excluded.loggedin
)";

constexpr const char* NumberOfSessionsSql = R"(
SELECT COUNT(*)
FROM "user"
WHERE machineID <> ?
  AND loggedin = 1
)";

constexpr const char* EOMFlagSql = R"(
SELECT isendof
FROM options
)";

// Test and set in one step: of two workstations setting the flag at once, one changes the row.
constexpr const char* SetEOMFlagSql = R"(
UPDATE options
SET isendof = ?
WHERE isendof IS NOT ?
)";

constexpr const char* FirstTimeSql = R"(
SELECT firsttime
FROM options
)";

bool optionsFlag(QSqlDatabase& db, const char* sql)
{
    Query q(db, QString::fromLatin1(sql));
    if (!q.execFirst())
        throw DbError(QStringLiteral("The options table has no row."));
    return q.flag(0);
}

} // namespace

void TDM::LogSession(bool signedIn, const QString& machineID)
{
    Query q(db(), QString::fromLatin1(LogSessionSql));
    q.bind(machineID).bind(QDateTime::currentDateTime()).bind(signedIn).exec();
}

int TDM::NumberOfSessions(const QString& machineID)
{
    Query q(db(), QString::fromLatin1(NumberOfSessionsSql));
    q.bind(machineID);
    q.execFirst();
    return int(q.integer(0));
}

bool TDM::GetEOMFlag()
{
    return optionsFlag(db(), EOMFlagSql);
}

bool TDM::SetEOMFlag(bool flag)
{
    Query q(db(), QString::fromLatin1(SetEOMFlagSql));
    q.bind(flag).bind(flag).exec();
    return q.rowsAffected() > 0;
}

bool TDM::IsFirstTime()
{
    return optionsFlag(db(), FirstTimeSql);
}

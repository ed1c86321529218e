/*
 * Decides whether this workstation may start the month end, then runs it. refusals() gathers one
 * bullet line per failed check and tries the safety backup only when no other line was added.
 * run() turns those lines into a refused result, or else claims the flag, runs the wizard inside a
 * transaction and clears the flag afterwards.
 */
#include "shell/MonthEndGate.h"

#include "platform/db/TransactionGuard.h"
#include "shell/DataModule.h"

#include <exception>

namespace {
const QString FlagLine = QStringLiteral("\n - The End of Month flag is set to true");
const QString BackupLine = QStringLiteral("\n - The Backup that runs before 'End Of Month' has failed!");

QString messageOf(const std::exception& e)
{
    return QString::fromStdString(e.what());
}
} // namespace

QString MonthEndGate::backupName(const QDateTime& now)
{
    return QStringLiteral("EOMBackup_") + now.toString(QStringLiteral("ddMMyy_HHmmss"));
}

QString MonthEndGate::otherUsersLine(int count) const
{
    return QStringLiteral("\n - There are %1 other user(s) currently using Quorvalen").arg(count);
}

QStringList MonthEndGate::refusals(const QString& machineID, const QDateTime& now)
{
    QStringList lines;
    const int others = m_dm.NumberOfSessions(machineID);
    if (others > 0)
        lines << otherUsersLine(others);
    if (m_dm.GetEOMFlag())
        lines << FlagLine;
    // Returning here means a refused run never takes a backup.
    if (!lines.isEmpty())
        return lines;

    bool backedUp = false;
    try {
        backedUp = m_dm.AutoBackup(backupName(now));
    } catch (const std::exception&) {
        // A failure while listing the tables is a failed backup like any other.
    }
    // A false return and a thrown exception both end up as this same line.
    if (!backedUp)
        lines << BackupLine;
    return lines;
}

MonthEndGate::Result MonthEndGate::run(const QString& machineID, const QDateTime& now, const Wizard& wizard)
{
    const QStringList lines = refusals(machineID, now);
    // Each line starts with its own "\n - ", so they are joined with nothing between; two refusals
    // give the heading followed by two bullet lines.
    if (!lines.isEmpty())
        return {Outcome::Refused, QString::fromLatin1(Heading) + lines.join(QString())};

    // Setting the flag is the claim: when another workstation set it since the check, it wins.
    if (!m_dm.SetEOMFlag(true))
        return {Outcome::Refused, QString::fromLatin1(Heading) + FlagLine};

    Result result;
    try {
        TransactionGuard transaction(m_dm.QuorvalenDatabase);
        if (wizard()) {
            transaction.Commit();
            result.outcome = Outcome::Saved;
        } else {
            transaction.Rollback();
            result.outcome = Outcome::Cancelled;
        }
    } catch (const std::exception& e) {
        result = {Outcome::Failed, messageOf(e)};
    }

    // The guard's scope has already ended here, so the transaction is closed before the flag is
    // cleared.
    try {
        m_dm.SetEOMFlag(false);
    } catch (const std::exception& e) {
        // The first failure is the one reported: if the wizard threw and clearing the flag then
        // threw too, the wizard's message is kept.
        if (result.message.isEmpty())
            result.message = messageOf(e);
    }
    return result;
}

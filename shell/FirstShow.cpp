/*
 * Picks the start path from the database's state: no tables when it is closed or empty, month end
 * when the flag is set, otherwise sign-in with the first-time and update-check flags.
 */
#include "shell/FirstShow.h"

#include "shell/DataModule.h"
#include "shell/UpdateCheck.h"

FirstShow FirstShow::decide(TDM& dm, const QDateTime& now)
{
    FirstShow plan;
    // A database that never opened has no tables either.
    if (!dm.QuorvalenDatabase.Connected() || dm.QuorvalenDatabase.TableNames().isEmpty())
        return plan;
    if (dm.GetEOMFlag()) {
        plan.start = Start::EndOfMonthRunning;
        return plan;
    }
    plan.start = Start::SignIn;
    plan.showFirstTime = dm.IsFirstTime();
    plan.checkUpdates = UpdateCheck::isDue(dm.LastCheck, now);
    return plan;
}

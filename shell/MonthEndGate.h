#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class TDM;

// Whether this workstation may run the month end, and the run itself: the month-end flag is set
// in one statement of its own before the transaction starts and cleared after it ends, so that a
// rollback can neither strand the flag nor take it away while the wizard is open. The wizard is
// given as a callable that shows it and answers whether the month was saved.
class MonthEndGate {
public:
    static constexpr const char* Heading = "The End Of Month cannot be run because:\n";

    enum class Outcome { Refused, Saved, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Refused;
        QString message;   // the warning to show: the refusal with its heading, or the failure's message
    };

    using Wizard = std::function<bool()>;

    explicit MonthEndGate(TDM& dm) : m_dm(dm) {}

    // The safety archive's name for a run started at `now`.
    static QString backupName(const QDateTime& now);

    // The checks in order, one line each; the backup runs only when the others pass.
    QStringList refusals(const QString& machineID, const QDateTime& now);

    // Checks, sets the flag, shows the wizard inside one transaction, commits when it was saved
    // and rolls back otherwise, and clears the flag again whatever happened.
    Result run(const QString& machineID, const QDateTime& now, const Wizard& wizard);

private:
    QString otherUsersLine(int count) const;

    TDM& m_dm;
};

#pragma once

#include <QDateTime>

class TDM;

// What the main window does when it first shows, decided from the database and the settings.
class FirstShow {
public:
    enum class Start {
        NoTables,            // only Help stays usable, so that a database folder can be chosen
        EndOfMonthRunning,   // another workstation runs the month end: the program ends
        SignIn,              // the normal start
    };

    Start start = Start::NoTables;
    bool showFirstTime = false;   // the options row asks for first-time setup
    bool checkUpdates = false;    // the last update check is more than 14 days old

    static FirstShow decide(TDM& dm, const QDateTime& now);
};

#pragma once

#include <QApplication>

// The application object: its title names the program everywhere, F1 opens the help page of the
// focused window, and a failure that a handler leaves uncaught is shown in an error box while
// the program goes on.
class QuorvalenApplication : public QApplication {
    Q_OBJECT
public:
    static constexpr const char* Title = "Quorvalen";

    QuorvalenApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

/*
 * Starts the program. It points the global DM at a data module on the stack, loads options and
 * connects the database, and exits with code 1 after an error box when connecting fails. After the
 * event loop ends, it saves options and clears DM before the module is destroyed.
 */
#include "platform/db/DbError.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/DataModule.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvalen"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvalen"));

    TDM dataModule;
    DM = &dataModule;
    DM->DataModuleCreate();
    DM->GetOptions();
    try {
        DM->ConnectDatabase();
    } catch (const DbError& e) {
        Dialogs::error(e.message());
        return 1;
    }
    QLabel window(QStringLiteral("Quorvalen — database %1").arg(DM->QuorvalenDatabase.filePath()));
    window.setMargin(24);
    window.show();
    const int code = app.exec();
    DM->SetOptions();
    DM = nullptr;
    return code;
}

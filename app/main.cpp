// quorvalen: one running copy per desktop; it creates the data module, the main window and,
// behind the splash, every other window once, then runs until the main window closes.
#include "app/ProgramWindows.h"
#include "platform/dialogs/Dialogs.h"
#include "shell/DataModule.h"
#include "shell/MainForm.h"
#include "shell/QuorvalenApplication.h"
#include "shell/SingleInstance.h"
#include "shell/WindowRegistry.h"

#include <malloc.h>

#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    QuorvalenApplication app(argc, argv);
    SingleInstance instance(QString::fromLatin1(QuorvalenApplication::Title));
    if (!instance.acquire()) {
        instance.refuseSecondCopy();
        return 0;
    }

    TDM dataModule;
    DM = &dataModule;
    WindowRegistry windows;
    addProgramWindows(windows);
    std::unique_ptr<TMain> mainWindow;
    try {
        DM->DataModuleCreate();
        mainWindow = std::make_unique<TMain>(windows);
        Main = mainWindow.get();
        createProgramWindows(windows, Main);
        malloc_trim(0);   // give back what creating the windows touched
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        Dialogs::error(QString::fromUtf8(e.what()));
        return 1;
    }

    instance.setWindow(Main);
    Main->show();
    const int code = app.exec();
    const bool refused = Main->StartRefused();

    // The other windows first, then the main window (which signs out), the data module last.
    windows.destroyAll();
    mainWindow.reset();
    Main = nullptr;
    DM = nullptr;
    return refused ? 1 : code;
}

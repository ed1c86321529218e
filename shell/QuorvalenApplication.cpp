/*
 * Sets the program's name, version and window icon at start, and handles every event in notify.
 */
#include "shell/QuorvalenApplication.h"

#include "platform/dialogs/Dialogs.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"
#include "shell/ProgramIcons.h"

#include <QKeyEvent>
#include <QWidget>

#include <exception>

QuorvalenApplication::QuorvalenApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromLatin1(Title));
    setApplicationVersion(QStringLiteral(QUORVALEN_VERSION));
    setWindowIcon(ProgramIcons::programIcon());
}

bool QuorvalenApplication::notify(QObject* receiver, QEvent* event)
{
    // F1 is taken before normal delivery only once the data module exists and the receiving widget
    // has a help context. A context of 0 lets the key through.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && DM) {
        if (const int context = HelpContext::of(qobject_cast<QWidget*>(receiver))) {
            DM->ApplicationEvents1Help(context);
            return true;
        }
    }
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
    // A handler that threw counts as not having handled the event.
    return false;
}

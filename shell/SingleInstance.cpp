#include "shell/SingleInstance.h"

#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr int ConnectTimeoutMs = 2000;
const QByteArray ActivateRequest = QByteArrayLiteral("activate\n");

QString folderOr(const QString& folder)
{
    return folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& title, const QString& folder)
    : m_title(title), m_socketName(QDir(folderOr(folder)).filePath(title + QStringLiteral(".socket"))),
      m_lock(QDir(folderOr(folder)).filePath(title + QStringLiteral(".lock")))
{
    // Held for the whole run, however long: only a lock whose process is gone counts as stale.
    m_lock.setStaleLockTime(0);
    connect(this, &SingleInstance::activationRequested, this, [this] { bringToFront(m_window); });
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (!m_lock.tryLock(0))
        return false;
    // A socket left by a copy that crashed would refuse the listen.
    QLocalServer::removeServer(m_socketName);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    m_server->listen(m_socketName);   // without it the copy still runs; it just cannot be called forward
    return true;
}

void SingleInstance::refuseSecondCopy()
{
    Dialogs::warning(QStringLiteral("You are already running %1").arg(m_title),
                     QStringLiteral("WARNING - %1 Must be Shutdown").arg(m_title));
    QLocalSocket socket;
    socket.connectToServer(m_socketName);
    if (!socket.waitForConnected(ConnectTimeoutMs))
        return;
    socket.write(ActivateRequest);
    socket.waitForBytesWritten(ConnectTimeoutMs);
    socket.disconnectFromServer();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto readRequest = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == ActivateRequest)
                    emit activationRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        readRequest();
    }
}

void SingleInstance::bringToFront(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->showNormal();
    window->raise();
    window->activateWindow();
    // A modal window open in the running copy is what the user must see.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
        modal->raise();
        modal->activateWindow();
    }
}

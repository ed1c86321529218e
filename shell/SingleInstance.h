#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

// One running copy per desktop session. The lock file stands for the copy that runs; its local
// server lets a second copy ask it to come to the front. Both are named after the application
// title and live in the user's runtime folder.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `folder` holds the lock and the socket; empty for the user's runtime folder.
    explicit SingleInstance(const QString& title, const QString& folder = QString());
    ~SingleInstance() override;

    // True when this is the only copy: it then holds the lock until it ends and listens for
    // later copies. False when another copy runs.
    bool acquire();

    // In a second copy: tells the user, asks the running copy to come forward.
    void refuseSecondCopy();

    // The window the running copy brings forward when a second copy starts.
    void setWindow(QWidget* window) { m_window = window; }

    static void bringToFront(QWidget* window);

signals:
    void activationRequested();

private:
    void onNewConnection();

    QString m_title;
    QString m_socketName;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QWidget> m_window;
};

#pragma once

#include <QIcon>
#include <QList>
#include <QWidget>

class QLabel;
class QToolButton;

// A small window at the bottom right of the screen that lists messages one at a time, with
// previous and next buttons and the position "1 of 3". It stays until the user closes it.
// Each touch (close, previous, next, a click on the message) is reported.
class DesktopAlert : public QWidget {
    Q_OBJECT
public:
    explicit DesktopAlert(QWidget* parent = nullptr);

    void clearMessages();
    // A marked-up message with its picture, inserted at the position (0 is first).
    void insertMessage(int position, const QString& text, const QIcon& picture = QIcon());
    int messageCount() const { return int(m_messages.size()); }
    int currentMessage() const { return m_current; }
    QString messageText(int index) const { return m_messages.value(index).text; }
    QString positionText() const;

    // Shows the first message at the bottom right of the screen.
    void showAlert();

    void next();
    void previous();

signals:
    void closed();
    void nextMessage();
    void previousMessage();
    void alertClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Message {
        QString text;
        QIcon picture;
    };
    void showCurrent();

    QList<Message> m_messages;
    int m_current = 0;
    QLabel* m_picture;
    QLabel* m_text;
    QLabel* m_position;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_close;
};

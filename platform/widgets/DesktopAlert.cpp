/*
 * Keeps a list of marked-up messages with icons and shows one at a time in a small frameless tool
 * window placed at the bottom right of the primary screen. Every change of the list or of the
 * current index ends in showCurrent, which refreshes the text, the 16 by 16 picture, the "n of m"
 * label and the enabled state of the arrows. The close, previous and next buttons act on the
 * window first and then emit their signal, and a click on the window emits alertClicked.
 */
#include "platform/widgets/DesktopAlert.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int Width = 300;
constexpr int Height = 150;
constexpr double Opacity = 190.0 / 255.0;
}

DesktopAlert::DesktopAlert(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), m_picture(new QLabel(this)), m_text(new QLabel(this)),
      m_position(new QLabel(this)), m_previous(new QToolButton(this)), m_next(new QToolButton(this)),
      m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("AlertWindow"));
    setFixedSize(Width, Height);
    setWindowOpacity(Opacity);
    setAutoFillBackground(true);
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_previous->setArrowType(Qt::LeftArrow);
    m_previous->setToolTip(QStringLiteral("Previous"));
    m_next->setArrowType(Qt::RightArrow);
    m_next->setToolTip(QStringLiteral("Next"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(QStringLiteral("Close"));
    for (QToolButton* b : {m_previous, m_next, m_close})
        b->setAutoRaise(true);

    auto* body = new QHBoxLayout;
    body->addWidget(m_picture, 0, Qt::AlignTop);
    body->addWidget(m_text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_previous);
    bottom->addWidget(m_position);
    bottom->addWidget(m_next);
    bottom->addStretch();
    auto* top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    // Closing only hides the window; the messages are kept.
    connect(m_close, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    connect(m_next, &QToolButton::clicked, this, [this] {
        // The index moves and the view is refreshed before listeners hear of it, so currentMessage
        // already gives the new position.
        next();
        emit nextMessage();
    });
    connect(m_previous, &QToolButton::clicked, this, [this] {
        previous();
        emit previousMessage();
    });
}

void DesktopAlert::clearMessages()
{
    m_messages.clear();
    m_current = 0;
    showCurrent();
}

void DesktopAlert::insertMessage(int position, const QString& text, const QIcon& picture)
{
    // The position is clamped, so with 3 messages a position of 7 appends and -2 inserts at the
    // front. The current index stays the same, so an insert at or before it shifts which message
    // is shown.
    m_messages.insert(qBound(0, position, int(m_messages.size())), Message{text, picture});
    showCurrent();
}

QString DesktopAlert::positionText() const
{
    // An empty list reads "0 of 0".
    return QStringLiteral("%1 of %2").arg(m_messages.isEmpty() ? 0 : m_current + 1).arg(m_messages.size());
}

void DesktopAlert::showAlert()
{
    // Showing always starts again from the first message.
    m_current = 0;
    showCurrent();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // QRect's right() and bottom() are the last pixel, hence the +1: an area from x 0 to 1919
        // puts the left edge at 1620.
        move(area.right() - Width + 1, area.bottom() - Height + 1);
    }
    show();
}

void DesktopAlert::next()
{
    // At the last message the index stays put, but the view is still refreshed.
    if (m_current + 1 < m_messages.size())
        ++m_current;
    showCurrent();
}

void DesktopAlert::previous()
{
    if (m_current > 0)
        --m_current;
    showCurrent();
}

void DesktopAlert::showCurrent()
{
    // value() gives an empty Message when the index is out of range, as with an empty list, so the
    // window then shows no text and no picture.
    const Message message = m_messages.value(m_current);
    m_text->setText(message.text);
    m_picture->setPixmap(message.picture.pixmap(16, 16));
    m_position->setText(positionText());
    m_previous->setEnabled(m_current > 0);
    m_next->setEnabled(m_current + 1 < m_messages.size());
}

void DesktopAlert::mouseReleaseEvent(QMouseEvent* event)
{
    // Any mouse button's release that reaches the window itself counts as a click on the alert.
    QWidget::mouseReleaseEvent(event);
    emit alertClicked();
}

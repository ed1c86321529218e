// TMain's task alarms: the status-bar text, the desktop alert window and its repeat interval,
// and the half-minute timer that looks again while the main window is the active window.
#include "shell/MainForm.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/DesktopAlert.h"
#include "platform/widgets/MiniHtml.h"
#include "shell/DashboardPage.h"
#include "shell/DataModule.h"
#include "shell/MainStatusBar.h"
#include "shell/TaskDashboard.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <exception>

namespace {

// Milliseconds between alarm searches. AlarmTimerTimer searches only while the main window is
// active, so ticks that arrive while another window has focus are simply skipped, not queued.
constexpr int AlarmInterval = 30000;
// Half-period of the blink in milliseconds. Each tick flips m_blinkShown, so blinking status text
// is drawn for 500 ms and hidden for 500 ms.
constexpr int BlinkInterval = 500;
// Index of the status-bar panel that holds the alarm text. It is shared by showStatusText, the
// event filter and the double-click handler.
constexpr int AlarmPanel = 2;

} // namespace

// The timer is created but not started here. QuorvalenStatusBar must already exist, because the
// last step reaches into its alarm panel.
void TMain::createAlarms()
{
    AlarmTimer = new QTimer(this);
    AlarmTimer->setObjectName(QStringLiteral("AlarmTimer"));
    AlarmTimer->setInterval(AlarmInterval);
    connect(AlarmTimer, &QTimer::timeout, this, &TMain::AlarmTimerTimer);

    AlertWindow = new DesktopAlert(this);
    // Closing the alert, paging through its messages or clicking it all go to SetNextAlert. That
    // way any interaction with the alert reschedules its next showing.
    for (auto signal : {&DesktopAlert::closed, &DesktopAlert::nextMessage, &DesktopAlert::previousMessage,
                        &DesktopAlert::alertClicked})
        connect(AlertWindow, signal, this, &TMain::SetNextAlert);

    m_blink = new QTimer(this);
    m_blink->setInterval(BlinkInterval);
    connect(m_blink, &QTimer::timeout, this, [this] {
        m_blinkShown = !m_blinkShown;
        showStatusText();
    });
    // The panel widget gives no double-click signal of its own. The filter below turns its
    // double-clicks into QuorvalenStatusBarPanelDblClick(AlarmPanel).
    QuorvalenStatusBar->panel(AlarmPanel)->installEventFilter(this);
}

void TMain::AlarmTimerTimer()
{
    if (isActiveWindow())
        FindAlarms();
}

// On a database error it reports the error and returns before the status text is touched, so the
// panel keeps its previous text.
void TMain::FindAlarms()
{
    TaskAlarms::Result result;
    try {
        result = m_alarms.FindAlarms(DM->db());
    } catch (const std::exception& e) {
        Dialogs::error(QString::fromUtf8(e.what()));
        return;
    }
    if (result.showAlert) {
        // The alert is cleared first so it holds only this search's messages. Each message is
        // inserted at the current count, which keeps the result's order.
        AlertWindow->clearMessages();
        const ImageList pictures = ImageList::alerts();
        for (const TaskAlarms::AlertMessage& message : result.messages)
            AlertWindow->insertMessage(AlertWindow->messageCount(), message.text, pictures.icon(message.picture));
        AlertWindow->showAlert();
    }
    m_statusText = result.statusText;
    // A new text always starts visible, whatever phase the previous blink had reached.
    m_blinkShown = true;
    if (MiniHtml::blinks(m_statusText))
        m_blink->start();
    else
        m_blink->stop();
    showStatusText();
}

void TMain::showStatusText()
{
    QLabel* panel = QuorvalenStatusBar->panel(AlarmPanel);
    panel->setProperty("miniHtml", m_statusText);
    // Built once on the first call and then reused for every redraw, including each 500 ms blink
    // tick.
    static const ImageList pictures = ImageList::alerts();
    panel->setText(MiniHtml::toRichText(m_statusText, [](int index) { return pictures.picturePath(index); }, m_blinkShown));
}

void TMain::SetNextAlert()
{
    try {
        // The option is read on every call, so a changed value takes effect the next time the
        // alert is scheduled.
        m_alarms.SetNextAlert(DM->GetOptionsField(QStringLiteral("alertnextshow")));
    } catch (const std::exception& e) {
        Dialogs::error(QString::fromUtf8(e.what()));
    }
}

void TMain::QuorvalenStatusBarPanelDblClick(int panel)
{
    // The early return on the task tab matters. Setting the same tab index emits no change, so the
    // filter set with signals blocked would otherwise leave the grid unrefilled.
    if (panel != AlarmPanel || PageControl->currentIndex() == 1)
        return;
    // Signals are blocked so the filter change does not trigger its own refill. The single refill
    // comes from the tab change below.
    TaskPage->FilterComboBox->blockSignals(true);
    TaskPage->FilterComboBox->setCurrentIndex(TaskDashboard::AlarmReminders);
    TaskPage->FilterComboBox->blockSignals(false);
    PageControl->setCurrentIndex(1);   // its change handler refills the task dashboard
}

bool TMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == QuorvalenStatusBar->panel(AlarmPanel)) {
        QuorvalenStatusBarPanelDblClick(AlarmPanel);
        // Returning true consumes the double-click so the panel does not handle it as well.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

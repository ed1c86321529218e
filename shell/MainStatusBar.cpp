#include "shell/MainStatusBar.h"

#include "shell/ProgramIcons.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTimer>

namespace {
constexpr std::array<int, MainStatusBar::PanelCount> PanelWidths = {22, 200, 300, 50};
}

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent), m_clock(new QTimer(this))
{
    setSizeGripEnabled(true);
    for (int i = 0; i < PanelCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFixedWidth(PanelWidths.at(i));
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        addWidget(label);
        m_panels.at(i) = label;
    }
    // The clock panel is at least wide enough for the longest date in this font.
    const QString longest = clockText(QDateTime(QDate(2000, 9, 28), QTime(12, 59, 59)));
    m_panels[1]->setFixedWidth(qMax(PanelWidths[1], m_panels[1]->fontMetrics().horizontalAdvance(longest) + 16));
    m_panels[0]->setAlignment(Qt::AlignCenter);
    m_panels[0]->setPixmap(ProgramIcons::programIcon().pixmap(16, 16));
    m_panels[1]->setIndent(4);
    m_panels[2]->setIndent(4);
    m_panels[2]->setTextFormat(Qt::RichText);   // the alarm text is marked up

    // The panel keeps its own clock, as the date-and-time panel of a status bar does.
    connect(m_clock, &QTimer::timeout, this, &MainStatusBar::tick);
    m_clock->start(1000);
    tick();
}

QString MainStatusBar::clockText(const QDateTime& when)
{
    return QLocale().toString(when, QStringLiteral("dd MMMM, yyyy   h:mm:ss AP"));
}

void MainStatusBar::tick()
{
    m_panels[1]->setText(clockText(QDateTime::currentDateTime()));
}

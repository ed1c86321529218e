#pragma once

#include <QStatusBar>

#include <array>

class QLabel;
class QTimer;

// The main window's status bar: four panels, a small picture, the running date and time, the
// alarm text and an empty one.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PanelCount = 4;

    explicit MainStatusBar(QWidget* parent = nullptr);

    QLabel* panel(int index) const { return m_panels.at(index); }

    // The date-and-time panel's text for a moment.
    static QString clockText(const QDateTime& when);

private:
    void tick();

    std::array<QLabel*, PanelCount> m_panels{};
    QTimer* m_clock;
};

#pragma once

#include <QWidget>

class QLabel;
class QToolButton;

// A panel with a caption line that opens and closes the controls below it. The caption is
// marked-up text and shows while the panel is closed too.
class CollapsiblePanel : public QWidget {
    Q_OBJECT
public:
    explicit CollapsiblePanel(const QString& caption, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    void setCaption(const QString& caption);
    QString caption() const;
    bool isCollapsed() const;
    void setCollapsed(bool collapsed);

private:
    QToolButton* m_toggle;
    QLabel* m_caption;
    QWidget* m_content;
};

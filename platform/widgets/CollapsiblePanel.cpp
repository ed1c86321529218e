/*
 * Builds a panel whose header is an arrow tool button beside a rich-text caption, with a content
 * widget below that is shown or hidden. The tool button's checked state and the content's
 * visibility are kept in step through setCollapsed, whether the user clicks the arrow or code
 * calls it.
 */
#include "platform/widgets/CollapsiblePanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

CollapsiblePanel::CollapsiblePanel(const QString& caption, QWidget* parent)
    : QWidget(parent), m_toggle(new QToolButton(this)), m_caption(new QLabel(this)), m_content(new QWidget(this))
{
    m_toggle->setAutoRaise(true);
    m_toggle->setCheckable(true);
    m_caption->setTextFormat(Qt::RichText);
    setCaption(caption);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(m_toggle);
    header->addWidget(m_caption, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(header);
    layout->addWidget(m_content);
    // Checked means open, so a toggle to checked opens the content.
    connect(m_toggle, &QToolButton::toggled, this, [this](bool open) { setCollapsed(!open); });
    // Every panel starts closed.
    setCollapsed(true);
}

void CollapsiblePanel::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString CollapsiblePanel::caption() const
{
    return m_caption->text();
}

bool CollapsiblePanel::isCollapsed() const
{
    // isHidden reflects an explicit hide even while the panel itself is not yet on screen, where
    // isVisible would always be false.
    return m_content->isHidden();
}

void CollapsiblePanel::setCollapsed(bool collapsed)
{
    m_content->setHidden(collapsed);
    // The toggled signal this raises calls back into setCollapsed with the same value, which
    // changes nothing more.
    m_toggle->setChecked(!collapsed);
    m_toggle->setArrowType(collapsed ? Qt::RightArrow : Qt::DownArrow);
}

/*
 * Builds exclusive radio buttons from caption and value pairs. It maps between the checked button
 * and its stored value through the button id, which is the item's index in m_items. itemIndex
 * returns that id, or -1 when no button is checked.
 */
#include "platform/widgets/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& title, QWidget* parent) : QGroupBox(title, parent), m_buttons(new QButtonGroup(this))
{
    m_buttons->setExclusive(true);
    new QGridLayout(this);
    // Because ids are item indexes, the clicked id looks up its stored value directly.
    connect(m_buttons, &QButtonGroup::idClicked, this, [this](int id) { emit valueChosen(m_items.value(id).second); });
}

void RadioGroup::setItems(const QList<QPair<QString, QString>>& items, int columns)
{
    // Old buttons are removed and deleted so ids can be reused from 0 for the new items.
    for (QAbstractButton* b : m_buttons->buttons()) {
        m_buttons->removeButton(b);
        delete b;
    }
    m_items = items;
    auto* grid = static_cast<QGridLayout*>(layout());
    // Fills columns top to bottom. For example, 5 items in 2 columns gives (5+1)/2 = 3 rows, so
    // items 0–2 go in column 0 and items 3–4 in column 1. A column count below 1 is treated as 1.
    const int perColumn = (int(items.size()) + qMax(1, columns) - 1) / qMax(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i].first, this);
        m_buttons->addButton(button, i);
        grid->addWidget(button, i % qMax(1, perColumn), i / qMax(1, perColumn));
    }
}

QString RadioGroup::value() const
{
    const int id = m_buttons->checkedId();
    return id < 0 ? QString() : m_items.value(id).second;
}

void RadioGroup::setValue(const QString& value)
{
    for (int i = 0; i < m_items.size(); ++i) {
        // An empty value never matches, even an item whose stored value is empty, so it always
        // clears the group.
        if (!value.isEmpty() && m_items[i].second == value) {
            m_buttons->button(i)->setChecked(true);
            return;
        }
    }
    // An exclusive group cannot uncheck its last button directly.
    m_buttons->setExclusive(false);
    for (QAbstractButton* b : m_buttons->buttons())
        b->setChecked(false);
    m_buttons->setExclusive(true);
}

int RadioGroup::itemIndex() const
{
    return m_buttons->checkedId();
}

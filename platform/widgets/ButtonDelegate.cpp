/*
 * Draws each cell as a push button captioned with the cell's text, and turns a left-button release
 * on that button into a clicked signal carrying the cell's index. The button is a fixed-size
 * square centred in the cell, and painting and hit-testing share the same rectangle.
 */
#include "platform/widgets/ButtonDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

ButtonDelegate::ButtonDelegate(QObject* parent, int size) : QStyledItemDelegate(parent), m_size(size) {}

QRect ButtonDelegate::buttonRect(const QRect& cell) const
{
    // Clamped to the cell, so a size of 20 in a cell 60 wide and 16 high gives a 20 by 16 button
    // centred in the cell.
    QRect r(0, 0, qMin(m_size, cell.width()), qMin(m_size, cell.height()));
    r.moveCenter(cell.center());
    return r;
}

void ButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = index.data().toString();
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget* widget = option.widget;
    // The view's own style is used when there is one, so the button matches the grid around it.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

QSize ButtonDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return QSize(m_size + 4, m_size + 2);
}

bool ButtonDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                                 const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // Releases outside the button, or with another mouse button, are passed on to the view.
    if (mouse->button() != Qt::LeftButton || !buttonRect(option.rect).contains(mouse->position().toPoint()))
        return false;
    emit clicked(index);
    return true;
}

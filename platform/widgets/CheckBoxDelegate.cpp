/*
 * Draws a flag cell as a bare check indicator and toggles it in place on a left click, or on Space
 * or Select, writing back a bool or a 0/1 integer in whichever form the cell already holds. No
 * editor widget is ever created, and read-only or disabled cells ignore input.
 */
#include "platform/widgets/CheckBoxDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>

CheckBoxDelegate::CheckBoxDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Bool values are read as they are; anything else goes through toLongLong, so a null or 0 is
// unticked and a 1, or the text "1", is ticked.
bool CheckBoxDelegate::isTicked(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<bool>())
        return value.toBool();
    return value.toLongLong() != 0;
}

void CheckBoxDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    option->checkState = isTicked(index.data(Qt::EditRole)) ? Qt::Checked : Qt::Unchecked;
    // The text is cleared so that only the box shows, not "1" or "true".
    option->text.clear();
}

QWidget* CheckBoxDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;   // toggled in place
}

bool CheckBoxDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // Events on cells that cannot be edited go back to the view untouched.
    if (!(index.flags() & Qt::ItemIsEditable) || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    bool toggle = false;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A click anywhere in the cell toggles it, not only a click on the indicator.
        toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        return true;   // swallowed, so a double click toggles twice rather than opening an editor
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggle = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    if (!toggle)
        return false;
    const QVariant value = index.data(Qt::EditRole);
    const bool ticked = !isTicked(value);
    // An integer 0 becomes the qlonglong 1 and a bool false becomes true; a null cell is not a
    // bool, so it gets the integer form.
    const bool typed = value.metaType() == QMetaType::fromType<bool>();
    // The result of setData tells the view whether the event was handled.
    return model->setData(index, typed ? QVariant(ticked) : QVariant::fromValue<qlonglong>(ticked ? 1 : 0), Qt::EditRole);
}

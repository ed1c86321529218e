/*
 * Displays and edits date cells with a DatePicker limited to a range, accepting a QDate or the
 * stored date text in the model. setModelData picks the form from the cell's current value, so a
 * QDate column stays QDate and a text column stays text.
 */
#include "platform/widgets/DateDelegate.h"

#include "platform/db/Query.h"
#include "platform/widgets/DatePicker.h"

DateDelegate::DateDelegate(QObject* parent, const QString& format) : QStyledItemDelegate(parent), m_format(format) {}

void DateDelegate::setRange(const QDate& minimum, const QDate& maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

QDate DateDelegate::toDate(const QVariant& value)
{
    // A QDate is taken as it is; any other value, including null, goes through Query::toDate.
    return value.metaType() == QMetaType::fromType<QDate>() ? value.toDate() : Query::toDate(value);
}

QString DateDelegate::displayText(const QVariant& value, const QLocale&) const
{
    const QDate d = toDate(value);
    // Values that give no valid date show as a blank cell.
    return d.isValid() ? d.toString(m_format) : QString();
}

QWidget* DateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* editor = new DatePicker(parent);
    editor->setRange(m_minimum, m_maximum);
    return editor;
}

void DateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QDate d = toDate(index.data(Qt::EditRole));
    // A cell with no valid date opens the picker at today's date.
    static_cast<DatePicker*>(editor)->setDate(d.isValid() ? d : QDate::currentDate());
}

void DateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QDate d = static_cast<DatePicker*>(editor)->date();
    // A null cell is not a QDate, so it is filled with Query::dateValue's form.
    const bool typed = index.data(Qt::EditRole).metaType() == QMetaType::fromType<QDate>();
    model->setData(index, typed ? QVariant(d) : Query::dateValue(d), Qt::EditRole);
}

#pragma once

#include <QDate>
#include <QStyledItemDelegate>

// Shows and edits a date cell. The model may hold a QDate or the stored text 'yyyy-mm-dd'; an
// edit writes back the same form, choosing only dates inside the range.
class DateDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DateDelegate(QObject* parent = nullptr, const QString& format = QStringLiteral("dd/MM/yyyy"));

    // An invalid bound leaves that side open.
    void setRange(const QDate& minimum, const QDate& maximum);

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    static QDate toDate(const QVariant& value);

private:
    QString m_format;
    QDate m_minimum, m_maximum;
};

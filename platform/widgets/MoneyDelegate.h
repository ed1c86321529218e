#pragma once

#include <QString>
#include <QStyledItemDelegate>

// Shows and edits a money cell. The model may hold a Money or the stored INTEGER ten-thousandths;
// an edit writes back the same form. Cells are shown "%.2f" style, or in a display pattern
// such as "$#,##0.00;;" (see Money::format).
class MoneyDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MoneyDelegate(QObject* parent = nullptr, const QString& pattern = QString());

    QString displayText(const QVariant& value, const QLocale& locale) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QString m_pattern;
};

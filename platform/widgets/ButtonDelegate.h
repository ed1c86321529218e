#pragma once

#include <QStyledItemDelegate>

// A grid column of small push buttons, one per row, captioned with the cell's text. A click on
// a row's button reports the row's index.
class ButtonDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ButtonDelegate(QObject* parent = nullptr, int size = 20);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void clicked(const QModelIndex& index);

private:
    QRect buttonRect(const QRect& cell) const;

    int m_size;
};

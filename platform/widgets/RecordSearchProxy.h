#pragma once

#include <QSortFilterProxyModel>

// The rows of a register grid whose chosen column begins with the search text, ignoring case.
// The search never reaches SQL: it filters the rows already read. Cells are read-only here;
// the record binder writes through the source model.
class RecordSearchProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RecordSearchProxy(QObject* parent = nullptr);

    // An empty text or a negative column shows every row.
    void setSearch(int column, const QString& text);
    void clearSearch();
    bool searching() const { return m_column >= 0 && !m_text.isEmpty(); }

    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    int m_column = -1;
    QString m_text;
};

#pragma once

#include "shell/DashboardCriteria.h"
#include "shell/DashboardRow.h"
#include "shell/DashboardSource.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSqlDatabase>

#include <memory>

// A dashboard grid's rows, read from the database a page at a time as the grid shows them, so a
// refill costs one count and one page however many rows it finds. No statement stays open
// between reads: an open read would hold other workstations' commits back. Sorting by a column
// reads the rows again in that column's order.
class DashboardModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int PageSize = 128;
    enum Role { BalloonTitleRole = Qt::UserRole + 1, BalloonTextRole, PictureRole };

    explicit DashboardModel(std::unique_ptr<DashboardSource> source, QObject* parent = nullptr);

    const DashboardSource& source() const { return *m_source; }
    // The pictures of the picture column, by the number each row names.
    void setPictures(const QList<QIcon>& pictures) { m_pictures = pictures; }

    // Reads the rows the criteria choose; returns how many there are. Raises DbError; the grid
    // is then left empty.
    int refill(const QSqlDatabase& db, const DashboardCriteria& criteria);
    void clear();

    const DashboardCriteria& criteria() const { return m_criteria; }
    DashboardRow rowAt(int row) const;
    // The key in column 0 of a row.
    qint64 keyAt(int row) const { return rowAt(row).cells.value(0).toLongLong(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canSort(int column) const;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QString whereClause(const DashboardSource::Statement& s) const;
    QString orderClause(const DashboardSource::Statement& s) const;
    const QList<DashboardRow>& page(int index) const;

    std::unique_ptr<DashboardSource> m_source;
    QStringList m_headers;
    QList<QIcon> m_pictures;
    mutable QSqlDatabase m_db;   // a handle; reading a page does not change the model
    DashboardCriteria m_criteria;
    DashboardSource::Statement m_statement;
    int m_count = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    mutable QHash<int, QList<DashboardRow>> m_pages;
};

#pragma once

#include "register/TaskLink.h"

#include <QAbstractTableModel>
#include <QList>

// The rows of a link grid: the task window's linked items, the linked-items window's two lists
// and the task wizard's selection and review grids. A view hides the columns it does not show.
// Only Amount cells can be edited, and only when the grid allows it; an amount below zero is
// refused with a warning. A paid link is shown grey and struck out when the grid marks them.
class TaskLinkModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { IdColumn, PropertyColumn, NameColumn, AmountColumn, PaidColumn, ColumnCount };

    static constexpr const char* NegativeAmountWarning = "The Post figure must be 0.00 or greater";

    explicit TaskLinkModel(QObject* parent = nullptr);

    void setAmountEditable(bool editable) { m_amountEditable = editable; }
    void setMarkPaid(bool mark) { m_markPaid = mark; }
    // The ID column's title ("ID", "ownerID" or "leaseID"), the name column's ("Owner" or
    // "Tenants") and the property column's ("Property", empty over a general task).
    void setTitles(const QString& idTitle, const QString& nameTitle, const QString& propertyTitle = QStringLiteral("Property"));
    QString title(int column) const;

    QList<TaskLink> rows() const { return m_rows; }
    void setRows(const QList<TaskLink>& rows);
    TaskLink row(int index) const { return m_rows.at(index); }
    void clear() { setRows({}); }
    void append(const TaskLink& link);
    TaskLink take(int index);
    // Moves a row (or every row, in order) to the end of another grid, with the amount 0.
    void moveTo(int index, TaskLinkModel& target);
    void moveAllTo(TaskLinkModel& target);
    // Whether a row has this ID and property code.
    bool contains(qint64 ID, const QString& propertyID) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<TaskLink> m_rows;
    QString m_idTitle = QStringLiteral("ID");
    QString m_nameTitle;
    QString m_propertyTitle = QStringLiteral("Property");
    bool m_amountEditable = false;
    bool m_markPaid = false;
};

/*
 * Declares the tasks tab's data source. It builds the query for the chosen filter, names the
 * headers and sort expressions, and turns each result into one row keyed by task.taskID.
 */
#pragma once

#include "shell/DashboardSource.h"

// The tasks tab: the tasks in the order they were made.
class TaskDashboard : public DashboardSource {
public:
    enum Filter { All, DueToday, OverDue, NotDue, AlarmReminders };
    // ColumnCount stays last, so its value, 10, is the number of columns; a new column goes before
    // it.
    enum Column { IdColumn, PictureColumn, TitleColumn, CreationColumn, DueColumn, StatusColumn, DescriptionColumn,
                  TypeColumn, LinksColumn, ButtonColumn, ColumnCount };

    static QStringList filterItems();

    Statement statement(const DashboardCriteria& criteria) const override;
    QStringList headers() const override;
    int pictureColumn() const override { return PictureColumn; }
    QList<int> unsortableColumns() const override { return {PictureColumn, ButtonColumn}; }
    QString sortExpression(int column) const override;
    QString keyExpression() const override { return QStringLiteral("task.taskID"); }
    DashboardRow row(const Query& result) const override;
};

/*
 * Declares the lease dashboard source. Filter values match the positions of the items in
 * filterItems. Column values match the order of headers() and of the cells in row(), and
 * ColumnCount is 17. Only the button column cannot be sorted, and since pictureColumn is -1 no
 * column shows a picture.
 */
#pragma once

#include "shell/DashboardSource.h"

// The leases tab: the leases in the order they were made.
class LeaseDashboard : public DashboardSource {
public:
    enum Filter { All, Active, Future, Finished };
    enum Column { IdColumn, FromColumn, ToColumn, PeriodColumn, AmountColumn, PropertyColumn, PropertyAddressColumn,
                  OwnerIdColumn, OwnerColumn, OwnerAddressColumn, OwnerPhoneColumn, OwnerEmailColumn, TenantIdColumn,
                  TenantsColumn, AgentIdColumn, AgentColumn, ButtonColumn, ColumnCount };

    static QStringList filterItems();

    Statement statement(const DashboardCriteria& criteria) const override;
    QStringList headers() const override;
    int pictureColumn() const override { return -1; }
    QList<int> unsortableColumns() const override { return {ButtonColumn}; }
    QString sortExpression(int column) const override;
    QString keyExpression() const override { return QStringLiteral("lease.leaseID"); }
    DashboardRow row(const Query& result) const override;
};

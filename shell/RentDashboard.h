/*
 * The rent tab's dashboard source. Its Column values are the positions of the cells in each row
 * and of the headers.
 */
#pragma once

#include "shell/DashboardSource.h"

// The rent tab: the rent periods of active leases, in date order.
class RentDashboard : public DashboardSource {
public:
    // These values line up with filterItems by position.
    enum Filter { All, DueToday, OverDue, Paid, Unpaid, AbaDue };
    enum Column { RentIdColumn, LeaseIdColumn, PictureColumn, PropertyColumn, TenantsColumn, AddressColumn,
                  // ColumnCount is the number of columns, not a column itself.
                  FromColumn, ToColumn, AmountColumn, StatusColumn, OwnerColumn, AbaColumn, ColumnCount };

    static QStringList filterItems();

    Statement statement(const DashboardCriteria& criteria) const override;
    QStringList headers() const override;
    int pictureColumn() const override { return PictureColumn; }
    QList<int> unsortableColumns() const override { return {PictureColumn}; }
    QString sortExpression(int column) const override;
    QString keyExpression() const override { return QStringLiteral("rent.rentID"); }
    DashboardRow row(const Query& result) const override;
};

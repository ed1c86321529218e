/*
 * Sets up a table view over a TaskLinkModel: one whole row selectable at a time, the key and paid
 * columns hidden, and the amount column shown and editable only when withAmount is set.
 */
#include "register/LinkGrid.h"

#include "platform/widgets/MoneyDelegate.h"
#include "register/TaskLinkModel.h"

#include <QHeaderView>
#include <QTableView>

void setUpLinkGrid(QTableView* grid, TaskLinkModel* model, bool withAmount)
{
    grid->setModel(model);
    // The delegate is parented to the grid, so the grid owns it.
    grid->setItemDelegateForColumn(TaskLinkModel::AmountColumn, new MoneyDelegate(grid));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed);
    grid->setColumnHidden(TaskLinkModel::IdColumn, true);
    grid->setColumnHidden(TaskLinkModel::PaidColumn, true);
    grid->setColumnHidden(TaskLinkModel::AmountColumn, !withAmount);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->hide();
    // Whether the model lets amounts be edited follows the amount column's visibility set above.
    model->setAmountEditable(withAmount);
}

#pragma once

class QTableView;
class TaskLinkModel;

// Sets a grid up over link rows: whole rows selected, the ID and paid columns hidden, amounts
// shown and edited as money, and the amount column hidden where the grid has none.
void setUpLinkGrid(QTableView* grid, TaskLinkModel* model, bool withAmount);

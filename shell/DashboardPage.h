#pragma once

#include "shell/DashboardCriteria.h"

#include <QList>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <memory>

class ButtonDelegate;
class CollapsiblePanel;
class ColumnWidthStore;
class DashboardModel;
class DashboardSource;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;
class QToolButton;

// The controls of one dashboard tab, named with the tab's prefix ("Rent", "Task", "Lease"): the
// search edit, the filter list, the search panel with the date range, the refresh button, the
// grid and the tab's buttons. Every change of the search, the filter or the range asks for a
// refill; the page shows the count in its panel caption.
class DashboardPage : public QWidget {
    Q_OBJECT
public:
    DashboardPage(const QString& prefix, const QString& searchLabel, std::unique_ptr<DashboardSource> source,
                  const QStringList& filters, QWidget* parent);

    QLineEdit* SearchEdit;
    QComboBox* FilterComboBox;
    CollapsiblePanel* SearchPanel;
    QDateEdit* FromPicker;
    QDateEdit* ToPicker;
    QCheckBox* DateRangeCheckBox;
    QToolButton* RefreshBtn;
    QTableView* Grid;
    DashboardModel* Model;
    ButtonDelegate* Buttons = nullptr;   // the "?" column, where the grid has one

    QPushButton* addButton(const QString& name, const QString& caption, const QIcon& icon);
    // Cells shown as money, as dates or as the row's "?" button.
    void setMoneyColumn(int column);
    void setDateColumn(int column);
    void setButtonColumn(int column);

    // The search, filter and range as they stand, at the moment given.
    DashboardCriteria criteria(const QDateTime& now) const;
    // Refills the grid; returns the rows found. Raises DbError.
    int refill(const QDateTime& now);
    // The selected data row, -1 when none.
    int selectedRow() const;
    void selectRow(int row);

    // Column widths kept in the INI file's section for the grid, restored now.
    void keepColumnWidths(const QString& iniPath, const QString& section);
    // Every column shown again and every width stored, as the program ends.
    void storeColumnWidths();
    void hideColumns(const QList<int>& columns);

signals:
    void refillWanted();
    void buttonClicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_buttonBar;
    ColumnWidthStore* m_widths = nullptr;
};

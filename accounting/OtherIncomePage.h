/*
 * Declares the page for other income on a lease: its widgets, the slots that react to them, and a
 * grid backed by `m_items` whose columns follow `Column`. The private helpers convert between the
 * grid and `OtherIncomeSplit`'s types. `items()` and `entry()` read what the user entered, and
 * `markItems()` takes the per-line failures that a validation produced.
 */
#pragma once

#include "accounting/NonRentalPage.h"
#include "accounting/OtherIncomeSplit.h"

class DateDelegate;
class QStandardItemModel;
class QTableView;

// The "Other" page: income of a lease received and split over one to five items that spend
// all of it.
class OtherIncomePage : public NonRentalPage {
    Q_OBJECT
public:
    explicit OtherIncomePage(QWidget* parent = nullptr);

    // OtherGrid's columns.
    enum Column { DateColumn, TypeColumn, CategoryColumn, DetailsColumn, GstColumn, AmountColumn, Columns };

    void setup() override;
    bool process() override;

    QPushButton* OtherSelectLeaseBtn;
    QLineEdit* OtherLeaseEdit;
    QLabel* OtherSelectedLease;
    DatePicker* OtherDatePaidPicker;
    QComboBox* OtherPaymentTypeComboBox;
    QLineEdit* OtherTransDetails;
    MoneyEdit* OtherAmountPaidEdit;
    QComboBox* OtherCommYNComboBox;
    QComboBox* OtherManagementYNComboBox;
    QComboBox* OtherUserDefinedYNComboBox;
    QTableView* OtherGrid;
    QPushButton* OtherAddItemBtn;
    QPushButton* OtherDeleteItemBtn;
    QLineEdit* OtherBalanceEdit;
    QLabel* OtherBalanceImage;
    QLineEdit* OtherCommentsEdit;

public slots:
    void OtherSelectLeaseBtnClick();
    void OtherAddItemBtnClick();
    void OtherDeleteItemBtnClick();
    void OtherGridEditChange(int row);
    void OtherGridCellsChanged();
    void OtherAmountPaidEditExit();
    void CalcOther();

private:
    void appendItem();
    QList<OtherIncomeSplit::Item> items() const;
    OtherIncomeSplit::Entry entry() const;
    // Takes one `ItemMarks` per grid line, in grid order, as `OtherIncomeSplit::validate` fills
    // them.
    void markItems(const QList<OtherIncomeSplit::ItemMarks>& marks);

    QStandardItemModel* m_items;
    DateDelegate* m_dates;
    bool m_writing = false;   // the page itself is writing cells: no recomputing
};

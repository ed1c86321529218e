#pragma once

#include "accounting/Receipting.h"
#include "accounting/RentReceipt.h"

#include <QDate>
#include <QDialog>

#include <memory>

class DatePicker;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;

// Receipts the rent of one lease: whole unpaid periods oldest first, with a typed tenant
// service charge and up to five charges that completed tenant tasks left for collection.
class TRentPaid : public QDialog {
    Q_OBJECT
    // The main window sets it by name, as it knows no accounting headers.
    Q_PROPERTY(QString LeaseIDStr MEMBER LeaseIDStr)
public:
    explicit TRentPaid(QWidget* parent = nullptr);
    ~TRentPaid() override;

    // Input: the lease to receipt, set before the window is shown.
    QString LeaseIDStr;
    // Read from the lease and its rent while the window is shown.
    QString PropertyIDStr;
    QString OwnerIDStr;
    QDate FirstUnpaidDate;
    QDate PaidToDate;

    // ATSGrid's columns.
    enum Column { LinkColumn, DescriptionColumn, PaymentTypeColumn, AmountColumn, TickColumn, TaskColumn, Columns };

    // How the receipt is previewed before the final question; the report host's by default.
    void setPreview(Receipting::Preview preview) { m_preview = std::move(preview); }

public slots:
    void FormCreate();
    void FormShow();
    void NumPeriodsEditChange();
    void ATSCheckBoxClick();
    void AmountATSEditChange();
    void SaveBtnClick();
    void CloseBtnClick();
    void ATSGridCellsChanged();
    void ATSGridCheckBoxClick(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool GetLeaseInfo();
    void GetATSTaskPosting();
    void GetRentDue();
    QList<RentReceipt::Charge> charges() const;
    RentReceipt::Entry entry() const;
    void markCharges(const QList<RentReceipt::ChargeMarks>& marks);
    void closeWithWarning(const QString& text);

    QLabel* LeaseLabel;
    QLabel* TenantLabel;
    QLabel* PropertyLabel;
    DatePicker* DatePaidPicker;
    QSpinBox* NumPeriodsEdit;
    QLabel* NumPeriodsLabel;
    QLineEdit* TransDetails;
    QComboBox* PaymentTypeComboBox;
    MoneyEdit* AmountPaidEdit;
    QCheckBox* ATSCheckBox;
    QLabel* ATSLabel;
    QLineEdit* ATSEdit;
    QLabel* ATSPaymentTypeLabel;
    QComboBox* ATSPaymentTypeComboBox;
    QLabel* ATSSymbolLabel;
    QLabel* AmountATSLabel;
    MoneyEdit* AmountATSEdit;
    QTableView* ATSGrid;
    QStandardItemModel* m_charges;
    QLineEdit* CommentsEdit;
    QLabel* TotalLabel;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

    std::unique_ptr<RentReceipt> m_receipt;
    Receipting::Preview m_preview;
    bool m_filling = false;   // the window itself is changing controls: no recomputing
};

extern TRentPaid* RentPaid;

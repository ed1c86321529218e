#pragma once

#include "platform/money/Money.h"
#include "register/LeaseRecord.h"

#include <QDialog>

#include <array>

class BsbEdit;
class DatePicker;
class MoneyEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class RadioGroup;
class RentItemModel;

// Edits one existing lease and its rent items inside a transaction that the opener owns:
//     TransactionGuard transaction(DM->QuorvalenDatabase);
//     if (!Lease->OpenLease(id)) ... "Lease " + id + " no longer exists!"
//     Dialogs::execModal(Lease);
//     if (Lease->Saved) transaction.Commit();
// Rent item changes are written at once, so Cancel (a rollback) throws them all away. The window
// closes only through Save or Cancel.
class TLease : public QDialog {
    Q_OBJECT
public:
    explicit TLease(QWidget* parent = nullptr);

    // Reads the lease and puts it in edit; false when there is no such lease. Raises DbError.
    Q_INVOKABLE bool OpenLease(qint64 leaseID);

    bool Saved = false;          // set by Save; the opener commits
    bool ItemsChanged = false;   // an item was edited, added or deleted since the items were loaded
    Money LeaseTotal;            // every item at load: the total a changed schedule must keep
    Money PaidTotal;
    Money LeftTotal;

    QLabel* LeaseIDLabel;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;
    QPushButton* PrintLeaseBtn;
    QTabWidget* PageControlLease;

    RadioGroup* PayPeriodDBRadioGroup;
    MoneyEdit* AmountDBEdit;
    DatePicker* LeaseFromPicker;
    DatePicker* LeaseToPicker;
    RadioGroup* LeaseStatusDBRadioGroup;
    QTableView* PaymentGrid;
    QLabel* TotalRentItemsLabel;
    QLabel* TotalLabel;
    QLabel* PaidLabel;
    QLabel* LeftLabel;
    QPushButton* AddItemBtn;
    QPushButton* DeleteItemBtn;

    // Each lease column has its control, named after the column (tenantname1, dob1, tenantABA, ...).
    QComboBox* CountryComboBox;
    std::array<QLineEdit*, 3> TenantName;
    std::array<DatePicker*, 3> TenantDOB;
    std::array<QLineEdit*, 3> TenantContact;
    QPlainTextEdit* NoticeAddressMemo;
    MoneyEdit* BondPaidEdit;
    MoneyEdit* ATSAmountEdit;
    BsbEdit* BSBEdit;
    QLabel* OwnerIDLabel;

    void FormShow();
    void GetRentPayments();
    void PaymentGridEditCellDone(int row);
    void AddItemBtnClick();
    void DeleteItemBtnClick();
    bool CheckRentItems();
    bool CheckABA();
    void SaveBtnClick();
    void CloseBtnClick();
    void PrintLeaseBtnClick();

    const RentItemModel* items() const { return m_items; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    void done(int result) override;

private:
    struct TextField {
        QLineEdit* edit;
        QString LeaseRecord::*member;
    };
    struct FlagField {
        QCheckBox* box;
        bool LeaseRecord::*member;
    };

    QWidget* buildRentPage();
    QWidget* buildPropertyPage();
    QWidget* buildTenantPage();
    QWidget* buildTenantAbaPage();
    QWidget* buildOwnerPage();
    QLineEdit* textField(QWidget* page, const char* column, QString LeaseRecord::*member, bool editable = true,
                         int maxLength = 0);
    QCheckBox* flagField(QWidget* page, const char* column, const QString& caption, bool LeaseRecord::*member);
    QLineEdit* edit(const char* column) const;
    void showRecord();
    void readRecord();
    void FormClose();
    int currentItem() const;

    LeaseRecord m_lease;
    bool m_editing = false;
    QList<TextField> m_texts;
    QList<FlagField> m_flags;
    RentItemModel* m_items;
};

extern TLease* Lease;

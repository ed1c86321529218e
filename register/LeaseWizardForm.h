#pragma once

#include "register/LeaseWizardPages.h"
#include "register/RentRollProperty.h"
#include "register/Wizard.h"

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
class QStandardItemModel;
class QTableView;
class RadioGroup;
class RentItemModel;

// The wizard that creates a lease: a property on the rent roll, the tenants, the dates and rent
// with the generated schedule, and a review; Finish writes the lease and its schedule in one
// transaction. Saved tells the opener, after the window closes, that a lease was created.
class TLeaseWizard : public QDialog {
    Q_OBJECT
public:
    explicit TLeaseWizard(QWidget* parent = nullptr);

    // Cleared on every show; set once the new lease is committed.
    bool Saved = false;

    QLabel* StaticText1;
    QLabel* StaticText2;
    TWizard* Wizard;
    QPushButton* NextBtn;
    QPushButton* BackBtn;

    // Page 0: the property.
    QTableView* PropertyGrid;
    QLabel* HTMLPropertyDetails;

    // Page 1: the tenants. Index 0 to 2 for tenants 1 to 3; there is no box for tenant 1.
    std::array<QLineEdit*, 3> TenantName;
    std::array<DatePicker*, 3> TenantDOB;
    std::array<QLineEdit*, 3> Contact;
    QCheckBox* Tenant2CheckBox;
    QCheckBox* Tenant3CheckBox;
    QLineEdit* TenantEmailEdit;
    QCheckBox* DifferentAddressCheckBox;
    QLabel* NoticeAddressLabel;
    QPlainTextEdit* NoticeAddressMemo;
    QCheckBox* ATSChargeCheckBox;
    QLineEdit* DefaultATSEdit;
    MoneyEdit* AmountATSEdit;
    QPushButton* CopyLeaseBtn;

    // Page 2: the lease's dates and rent.
    DatePicker* StartOfLease;
    DatePicker* EndOfLease;
    QComboBox* PeriodComboBox;
    MoneyEdit* Amount;
    QPushButton* PaymentsBtn;
    QTableView* LeaseGrid;
    QLabel* TotalLabel;
    RadioGroup* LeaseStatusRadioGroup;

    // Page 3: the review.
    QLabel* HTMLReview;
    QLineEdit* RentPaidOnEdit;
    QLineEdit* DayOfEachEdit;
    QLineEdit* MethodOfEdit;
    QLineEdit* PlaceOfEdit;
    QCheckBox* ABACheckBox;
    BsbEdit* BSBEdit;
    QLineEdit* AccNumEdit;
    QLineEdit* AccNameEdit;
    QLineEdit* LodgeRefEdit;
    QCheckBox* PrintLeaseCheckBox;

    void FormShow();
    void WizardEnteringPage(QObject* Sender, int CurrentPage, TWizardDirection Direction);
    void WizardButtonNextClick(QObject* Sender, int CurrentPage, bool& AllowMove);
    void WizardButtonFinishClick(QObject* Sender);
    void PropertyGridRowChanging();
    void Tenant2CheckBoxClick();
    void Tenant3CheckBoxClick();
    void DifferentAddressCheckBoxClick();
    void PaymentsBtnClick();
    void ClearLeaseGrid();
    void UpdateTotal();
    void FillProperty();
    void ReviewWizard();

    // What the pages hold now.
    LeaseWizardPages::Tenants tenants() const;
    LeaseWizardPages::Terms terms() const;
    LeaseWizardPages::Review review() const;
    const RentRollProperty* selectedProperty() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPropertyPage();
    QWidget* buildTenantsPage();
    QWidget* buildLeasePage();
    QWidget* buildReviewPage();
    void enableTenant(int tenant, bool enabled);
    // Shown in one warning under the heading, when there are lines; true when there were none.
    static bool passes(const char* heading, const QStringList& lines);

    QList<RentRollProperty> m_properties;
    QStandardItemModel* m_propertyRows;
    RentItemModel* m_schedule;
};

extern TLeaseWizard* LeaseWizard;

#pragma once

#include "accounting/LeaseJournal.h"
#include "accounting/NonRentalPage.h"

// The "Journal" page: money held for one lease moved to another.
class JournalPage : public NonRentalPage {
    Q_OBJECT
public:
    explicit JournalPage(QWidget* parent = nullptr);

    void setup() override;
    bool process() override;

    // Each side's lease as picked: property code, lease identifier and owner identifier.
    QString FromPropertyIDStr;
    QString FromLeaseIDStr;
    QString FromOwnerIDStr;
    QString ToPropertyIDStr;
    QString ToLeaseIDStr;
    QString ToOwnerIDStr;

    QLineEdit* JournalRefEdit;
    QPushButton* JournalLeaseFromBtn;
    QLineEdit* JournalLeaseFromEdit;
    QLabel* JournalSelectedLeaseFrom;
    DatePicker* JournalDatePaidPickerFrom;
    QLineEdit* JournalTransDetailsFrom;
    MoneyEdit* JournalAmountPaidFromEdit;
    QPushButton* JournalLeaseToBtn;
    QLineEdit* JournalLeaseToEdit;
    QLabel* JournalSelectedLeaseTo;
    DatePicker* JournalDatePaidPickerTo;
    QLineEdit* JournalTransDetailsTo;
    MoneyEdit* JournalAmountPaidToEdit;
    QLineEdit* JournalBalanceEdit;
    QLabel* JournalBalanceImage;

public slots:
    void JournalLeaseFromBtnClick();
    void JournalLeaseToBtnClick();
    void JournalAmountPaidFromEditChange();
    void JournalAmountPaidToEditChange();
    void CalcJournal();

private:
    // One side's pick: the base keeps a single selection, the journal two.
    void pickSide(QString& propertyID, QString& leaseID, QString& ownerID, QLineEdit* edit, QLabel* panel);
    LeaseJournal::Entry entry() const;
};

#pragma once

#include "register/LeasePicker.h"

#include <QDialog>
#include <QString>

class LookupCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

// The dialog through which a window chooses a lease of a property on the rent roll, or a
// property. The caller sets SelectMode, shows the dialog and reads Accepted and the results.
class TLeaseSelect : public QDialog {
    Q_OBJECT
public:
    explicit TLeaseSelect(QWidget* parent = nullptr);

    // Input: 0 choose a lease of a property, 1 choose a property.
    int SelectMode = 0;

    // Results. Accepted is cleared on every show; the texts keep the last accepted choice.
    bool Accepted = false;
    QString PropertyIDStr;
    QString AddressStr;
    QString LeaseIDStr;     // mode 0
    QString TenantsStr;     // mode 0: the lease's tenants joined with ", "
    QString OwnerIDStr;     // mode 0: the owner recorded on the lease; mode 1: the property's owner
    QString OwnerNameStr;   // mode 1

    QLabel* TitleLabel;
    QLabel* PropertyCodeLabel;
    QLineEdit* SearchEdit;
    QTableView* PropertyGrid;
    QLabel* SelectLeaseLabel;
    LookupCombo* LeaseLookup;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;

    void FormShow();
    void SearchEditChange();
    void PropertyGridClickCell();
    void SaveBtnClick();
    void CloseBtnClick();

    void GetPropertyLookup();
    void GetLeaseLookup();

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum Column { CodeColumn, AddressColumn, OwnerIDColumn, OwnerColumn };
    LeasePicker::Mode mode() const { return LeasePicker::Mode(SelectMode); }
    int currentPropertyRow() const;
    QString cell(int row, int column) const;

    QStandardItemModel* m_properties;
};

extern TLeaseSelect* LeaseSelect;

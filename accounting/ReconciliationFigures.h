#pragma once

#include "platform/money/Money.h"

#include <QString>

#include <array>

// The reconciliation statement's figures for one owner and property: each transaction row of
// the period is added by the row rule, and totals() applies the group rule. The month end and
// the reconciliation report of closed months share it.
class ReconciliationFigures {
public:
    struct Row {
        QString category;
        QString transtype;
        Money gross;
        Money tax;
        Money comm;
        Money comm_management;
        Money comm_userdefined;
        Money commtax;
        Money mantax;
        Money usertax;
    };

    // The columns of a `monthly` row after its owner, property and name.
    struct Totals {
        Money chqamount;
        Money grossrent;
        Money comm;
        Money managementfees;
        Money userdefinedfees;
        std::array<Money, 6> exp;   // categories "A" to "F"
        Money paymade;
        Money pandh;
        Money managerGST;
        Money ownerGST;
        Money ATS;
        Money ownerpayment;
        Money ownersopeningbalance;
    };

    // Every figure starts at 0 but the opening balance; gsttype is the owner's.
    ReconciliationFigures(const QString& gsttype, Money openingBalance);

    void addRow(const Row& row);
    Totals totals() const;

private:
    QString m_gsttype;
    Totals m_sum;
    Money m_commissionGST;
};

#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QString>

// What the program writes into the sheet on every load: the agency and trust-account header, the
// ledger's opening balance and the open period's totals.
struct BankRecFigures {
    QDate today;
    QString agencyCompany;
    QString agencySite;
    QString agencyABN;
    QString trustBSB;
    QString trustAccountNo;
    QDate openingDate;       // end of the last locked month, today when none
    Money openingBalance;    // trust balance of the last locked month, 0 when none
    Money totalDeposits;     // of the open period
    Money totalPayments;
};

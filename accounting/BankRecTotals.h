#pragma once

#include "platform/money/Money.h"

#include <QDate>

class QSqlDatabase;

// The open period's money through the trust account, as the bank reconciliation shows it beside
// the ledger's opening balance: receipts of every kind (collected tenant charges included) in,
// payments to owners and others, bond payments and refunds out. Expenses and journals are in
// neither; voided rows and rows of locked months are left out.
struct BankRecTotals {
    Money deposits;
    Money payments;

    // Both days belong to the period. Raises DbError.
    static BankRecTotals forPeriod(QSqlDatabase& db, const QDate& start, const QDate& end);
};

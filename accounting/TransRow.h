#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QString>

#include <optional>

// One trust-ledger row about to be written. A column the kind of row does not carry stays
// unset and is stored as NULL, never as 0. `net` is always gross less tax.
struct TransRow {
    QDate date;
    QString ref;
    QString detail;
    Money gross;
    Money tax;
    std::optional<Money> comm, commtax;
    std::optional<Money> comm_management, mantax;
    std::optional<Money> comm_userdefined, usertax;
    QString category = QStringLiteral("-");
    QString transtype;
    QString paymenttype = QStringLiteral("-");   // the method on rows that receive money
    std::optional<qint64> leaseID;
    QString propertyID;
    qint64 ownerID = 0;
    std::optional<qint64> taskID;

    Money net() const { return gross - tax; }
};

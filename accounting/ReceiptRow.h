#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

struct ReceiptLine {
    QString details;
    Money amount;
    QString paymenttype;
};

// One receipt about to be issued. Lines keep their positions (a rent receipt may use line 3
// without line 2); unused lines stay unset. The agency's columns are the writer's.
struct ReceiptRow {
    static constexpr int Lines = 7;

    QString ref;
    QDate date;
    QString lessors;
    QString tenants;
    QString property;
    std::array<std::optional<ReceiptLine>, Lines> lines;
    QString comments;
    QString receipttype;   // "Rent", "Bond", "Lease Deposit", "Property Deposit" or "Other"
};

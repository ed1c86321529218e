#pragma once

#include "platform/money/Money.h"

#include <QDate>

// One period of a lease's rent schedule: both days included, with the rent due for it.
struct RentRow {
    QDate from;
    QDate to;
    Money rentDue;

    friend bool operator==(const RentRow&, const RentRow&) = default;
};

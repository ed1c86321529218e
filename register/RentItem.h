#pragma once

#include "register/RentRow.h"

#include <QString>

// One stored period of a lease's rent schedule.
struct RentItem {
    qint64 rentID = 0;
    RentRow row;
    bool paid = false;   // a paid item is never changed or deleted, and nothing goes in before it
    QString ref;         // the receipt that paid it

    friend bool operator==(const RentItem&, const RentItem&) = default;
};

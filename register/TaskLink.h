#pragma once

#include "platform/money/Money.h"

#include <QString>

// One item a property or tenant task is linked to: for a property task the property's owner
// (ID) and code, for a tenant task the lease (ID) and its property's code.
struct TaskLink {
    qint64 ID = 0;
    QString propertyID;
    QString name;
    Money amount;
    bool paid = false;

    friend bool operator==(const TaskLink&, const TaskLink&) = default;
};

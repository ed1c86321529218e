#pragma once

#include "register/PayPeriod.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The one-letter codes a lease stores for its pay period, and the words each window shows for them.
namespace PayPeriodCode {

QString code(PayPeriod period);                       // "D", "W", "F", "M", "C" or "I"
std::optional<PayPeriod> fromCode(const QString& code);

// The lease wizard's list, item i standing for PayPeriod(i).
QStringList wizardItems();
// The lease window's captions with the codes they stand for.
QList<QPair<QString, QString>> leaseWindowItems();

} // namespace PayPeriodCode

#pragma once

#include "platform/money/Money.h"

class QLabel;
class QLineEdit;

// The signed balance of a page that must come out even, in red with the large list's icon 18
// until it does, then in green with icon 19.
namespace BalanceIndicator {

void show(QLineEdit* edit, QLabel* image, Money balance, bool balanced);

} // namespace BalanceIndicator

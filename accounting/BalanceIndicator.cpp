/*
 * Shows a balance in an edit, with its colour, a "balanced" property and the label's icon set by
 * the balanced flag.
 */
#include "accounting/BalanceIndicator.h"

#include "shell/DataModule.h"

#include <QLabel>
#include <QLineEdit>

namespace BalanceIndicator {

void show(QLineEdit* edit, QLabel* image, Money balance, bool balanced)
{
    edit->setText(balance.toString2());
    edit->setStyleSheet(balanced ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    edit->setProperty("balanced", balanced);
    image->setProperty("balanced", balanced);
    // Without a data module the icon is left as it was.
    if (DM)
        image->setPixmap(DM->ImageList32X32.pixmap(balanced ? 19 : 18));
}

} // namespace BalanceIndicator

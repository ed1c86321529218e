#pragma once

#include "accounting/NonRentalSelection.h"
#include "accounting/ReceiptRow.h"
#include "accounting/TransRow.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QString>

class TDM;

// Money received on a picked lease or property: what its receipt shows and what the row that
// receives it carries. The bond, deposit and other income entries start with it.
struct NonRentalIncome {
    NonRentalSelection pick;
    QDate date;
    QString paymentType;
    QString details;
    Money amount;
    QString comments;

    // A row on the pick's lease, or on the property alone for a property pick.
    static TransRow rowOn(const NonRentalSelection& pick, const QDate& date, const QString& ref, const QString& detail,
                          Money gross, const QString& transtype);
    // The row that receives the money.
    TransRow row(const QString& ref, const QString& transtype) const;
    // The one-line receipt: the owner, the property's address and, for a lease, its tenants.
    ReceiptRow receipt(TDM& dm, const QString& receipttype) const;
};

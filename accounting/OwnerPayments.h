#pragma once

#include "accounting/AbaFile.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QList>
#include <QString>

class Database;

// The owner payments of the month end: what the reconciliation statement holds for each owner
// and property, the amounts the user chooses to pay, their posting as owner-payment rows and the
// bank-paid ones in `bankfile`, which the bank file is written from.
class OwnerPayments {
public:
    struct Line {
        QString propertyID;
        qint64 ownerID = 0;
        QString ownersname;
        Money amount;   // opening balance + the period's result: what the trust account holds
        Money post;     // what is paid
    };

    static constexpr const char* ErrorHeading = "Error Posting Owner Payments\n\n";
    static constexpr const char* PostRule = "The Post figure cannot be more than the Amount figure OR less than 0.00";

    // The statement's rows by owner's name and property. The payment offered is the amount cut
    // to whole cents, so that the bank file's totals are the sums of its lines.
    static QList<Line> load(Database& db);

    // The rule for a typed payment: PostRule when it breaks it, empty otherwise.
    static QString checkPost(const Line& line, Money value);

    // Empty when the posting date lies within the period, else the message naming the period.
    static QString checkPostingDate(const QDate& date, const QDate& start, const QDate& end);

    // Posts every line with a payment above 0 and rebuilds `bankfile`, all or nothing, so that
    // posting again after a failure cannot pay twice. Refuses a payment above 0 that breaks the
    // rule or is not in whole cents. Returns the number of payments posted.
    static int post(Database& db, const QList<Line>& lines, const QDate& date);

    // The rows of `bankfile` as bank-file lines, in BSB and account order.
    static QList<AbaFile::Detail> bankFileDetails(Database& db);
};

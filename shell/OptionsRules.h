#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TDM;

// The options window's checks and texts, apart from the window.
class OptionsRules {
public:
    static constexpr const char* SaveHeading = "The options could not be saved because:\n";
    static constexpr const char* CloseRefusal = "Please Save or Cancel before closing!";

    // The failed checks, in order: a next receipt number already used, an open period that does
    // not end after it starts, a GST rate outside 0 to less than 100 %.
    static QStringList saveLines(TDM& dm, const QString& nextReceipt, const QDate& from, const QDate& to, Money gst);

    // Once a month has been locked, the open period's start is set by the month end alone.
    static bool monthLocked(QSqlDatabase& db);

    // The agency's identity as the mini-HTML text of the managers page.
    static QString managerDetailsHtml(const TDM& dm);
};

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The checks of the banks register. A bank's code fills three fixed places of every bank file
// and names the file, so it must be three letters and belong to one bank only.
class BankValidation {
public:
    // The failed checks of a bank about to be saved; bankID is the row being edited (null when
    // adding), which may keep its own code.
    static QStringList saveLines(QSqlDatabase& db, const QString& bank, const QString& code, const QVariant& bankID);
    // Whether the options row names the code as the trust account's bank.
    static bool isTrustBank(QSqlDatabase& db, const QString& code);

    static QString deleteQuestion(const QString& bank);
    static constexpr const char* SaveHeading = "The bank was not saved because:\n";
    static constexpr const char* TrustBankRefusal =
        "The Bank cannot be deleted because its code is the Trust Account bank in Options.";
};

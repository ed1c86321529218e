/*
 * Checks a bank's name and code before a save, asks the options whether a code belongs to the
 * trust account's bank, and words the delete question. Only the code's uniqueness and the trust
 * check read the database, each through one counting query.
 */
#include "accounting/BankValidation.h"

#include "platform/db/Query.h"

#include <QRegularExpression>

namespace {

// Compares codes without regard to case, so ABC and abc clash; binding null counts every row that
// has an ID, while binding the edited row's ID leaves that row out.
constexpr const char* CountOtherBanksWithCode = R"(
SELECT COUNT(*)
FROM banks
WHERE UPPER(code) = UPPER(?)
AND bankID IS NOT ?
)";

constexpr const char* CountTrustBank = R"(
SELECT COUNT(*)
FROM options
WHERE trust_bank = ?
)";

} // namespace

QStringList BankValidation::saveLines(QSqlDatabase& db, const QString& bank, const QString& code, const QVariant& bankID)
{
    static const QRegularExpression threeLetters(QStringLiteral("^[A-Za-z]{3}$"));
    QStringList lines;
    if (bank.trimmed().isEmpty())
        lines << QStringLiteral("Bank MUST be entered!");
    if (code.trimmed().isEmpty()) {
        lines << QStringLiteral("code MUST be entered!");
    } else if (!threeLetters.match(code).hasMatch()) {
        lines << QStringLiteral("code MUST be three letters!");
    } else {
        Query q(db, QString::fromLatin1(CountOtherBanksWithCode));
        q.bind(code).bind(bankID.isNull() ? QVariant() : bankID);
        q.execFirst();
        if (q.integer(0) > 0)
            lines << QStringLiteral("code is already used by another bank!");
    }
    return lines;
}

bool BankValidation::isTrustBank(QSqlDatabase& db, const QString& code)
{
    Query q(db, QString::fromLatin1(CountTrustBank));
    q.bind(code);
    q.execFirst();
    return q.integer(0) > 0;
}

QString BankValidation::deleteQuestion(const QString& bank)
{
    return QStringLiteral("Delete Bank: ") + bank + QStringLiteral("\n\nClick YES to DELETE the Bank.");
}

/*
 * Handles the owner payments of the month end in three phases. `load()` reads each statement line
 * from `monthly` and offers the amount cut to cents. `post()` first checks every positive payment
 * and then, inside one savepoint, empties `bankfile`, inserts an "OP" trans row per payment, and
 * adds a bank line for owners paid by bank. `bankFileDetails()` reads `bankfile` back for writing
 * the bank file.
 */
#include "accounting/OwnerPayments.h"

#include "accounting/StepRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"

#include <QLocale>

namespace {

// This order is the order of the returned lines.
constexpr const char* SelectStatement = R"(
SELECT propertyID, ownerID, ownersname, ownersopeningbalance, chqamount
FROM monthly
ORDER BY ownersname, propertyID, monthlyID
)";

constexpr const char* DeleteBankFile = "DELETE FROM bankfile";

constexpr const char* SelectOwnerBank = R"(
SELECT bankfile, BSB, accountnum, accname, lodgeref
FROM owner
WHERE ownerID = ?
)";

constexpr const char* InsertPayment = R"(
INSERT INTO trans (propertyID, ownerID, "date", ref, detail, net, tax, gross, category, transtype, paymenttype)
VALUES (?, ?, ?, ?, 'Payment to Owner', ?, 0, ?, '-', 'OP', '-')
)";

constexpr const char* InsertBankFile = R"(
INSERT INTO bankfile (BSB, accno, transcode, credamount, accname, "desc")
VALUES (?, ?, '50', ?, ?, ?)
)";

constexpr const char* SelectBankFile = R"(
SELECT BSB, accno, credamount, accname, "desc"
FROM bankfile
ORDER BY BSB, accno, bankfileID
)";

bool isWholeCents(Money value)
{
    // A value counts as whole cents only when its `count()` is a multiple of 100.
    return value.count() % 100 == 0;
}

} // namespace

QList<OwnerPayments::Line> OwnerPayments::load(Database& db)
{
    QList<Line> lines;
    Query q(db.connection(), QString::fromLatin1(SelectStatement));
    q.exec();
    while (q.next()) {
        // The amount is the opening balance plus `chqamount`. The post starts as that amount
        // truncated to cents.
        Line line{q.text(0), q.integer(1), q.text(2), q.money(3) + q.money(4), Money()};
        line.post = line.amount.truncatedToCents();
        lines << line;
    }
    return lines;
}

QString OwnerPayments::checkPost(const Line& line, Money value)
{
    // A payment equal to the amount, or of exactly zero, passes.
    return value > line.amount || value.isNegative() ? QString::fromLatin1(PostRule) : QString();
}

QString OwnerPayments::checkPostingDate(const QDate& date, const QDate& start, const QDate& end)
{
    // Both ends of the range are inclusive.
    if (date >= start && date <= end)
        return QString();
    const QLocale locale;
    return QStringLiteral("The Posting Date must be within the Opening / Closing date range (%1 - %2)")
        .arg(locale.toString(start, QLocale::ShortFormat), locale.toString(end, QLocale::ShortFormat));
}

int OwnerPayments::post(Database& db, const QList<Line>& lines, const QDate& date)
{
    // All positive lines are checked before anything is written, so one bad line refuses the whole
    // run with nothing changed.
    for (const Line& line : lines) {
        if (line.post <= Money())
            continue;
        const QString payee = QStringLiteral("%1 (%2): ").arg(line.ownersname, line.propertyID);
        if (!checkPost(line, line.post).isEmpty())
            throw StepRefusal(payee + QString::fromLatin1(PostRule));
        if (!isWholeCents(line.post))
            throw StepRefusal(payee + QStringLiteral("the payment %1 is not in whole cents.").arg(line.post.toString4()));
    }

    Savepoint step(db, QStringLiteral("owner_payments"));
    // `bankfile` is emptied each run, so it holds only this run's bank-paid lines.
    Query(db.connection(), QString::fromLatin1(DeleteBankFile)).exec();
    // "OP" followed by the posting date as yyMMdd, shared by every payment of the run.
    const QString ref = QStringLiteral("OP") + date.toString(QStringLiteral("yyMMdd"));
    int posted = 0;
    for (const Line& line : lines) {
        if (line.post <= Money())
            continue;
        Query(db.connection(), QString::fromLatin1(InsertPayment))
            .bind(line.propertyID).bind(line.ownerID).bind(date).bind(ref).bind(line.post).bind(line.post).exec();
        ++posted;

        Query owner(db.connection(), QString::fromLatin1(SelectOwnerBank));
        owner.bind(line.ownerID);
        // A bank line is added only when the owner is found and the owner's `bankfile` flag is
        // set. Otherwise the payment is posted without one.
        if (owner.execFirst() && owner.flag(0))
            Query(db.connection(), QString::fromLatin1(InsertBankFile))
                .bind(owner.text(1)).bind(owner.text(2)).bind(line.post).bind(owner.text(3)).bind(owner.text(4)).exec();
    }
    step.Release();
    return posted;
}

QList<AbaFile::Detail> OwnerPayments::bankFileDetails(Database& db)
{
    QList<AbaFile::Detail> details;
    Query q(db.connection(), QString::fromLatin1(SelectBankFile));
    q.exec();
    while (q.next()) {
        const QString accname = q.text(3);
        // The first field names the account for messages. The rest are the BSB, account number,
        // amount, account name and description.
        details << AbaFile::Detail{QStringLiteral("Owner account \"%1\"").arg(accname), q.text(0), q.text(1),
                                   q.money(2), accname, q.text(4)};
    }
    return details;
}

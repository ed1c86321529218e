/*
 * Answers the month-end wizard's page rules without touching the window. Each function takes a
 * page index or the values one rule needs. It returns either a refusal message (empty when the
 * move is allowed) or a yes/no, so the window can show whatever comes back and move only on empty.
 * nextRefusal and backRefusal switch on the page, bankRecBalanced and bankRecText read the same
 * optional sheet result, and archiveBankRec works on files under the application directory and
 * reports its first failure as text. Nothing is kept between calls.
 */
#include "accounting/EndOfMonthSteps.h"

#include "accounting/BankRecSheet.h"

#include <QFile>

namespace {
// Placed between a refusal and a button word ("YES" or "NO"), so each message ends by naming the
// answer to select when closing the screen.
const QString StartAgain = QStringLiteral("\n\nYou can cancel and start again\nby closing this screen and selecting ");
// Shared by Step6 and Step8, which each need their own reconciliation statement and so read
// separate flags.
const QString ReconciliationRule =
    QStringLiteral("You must produce the Reconciliation Statement before moving to the next step!");
} // namespace

QString EndOfMonthSteps::nextRefusal(int page, const Confirmations& done)
{
    // Yields the message only when the condition fails; on Step3 with printedTrans false the print
    // message comes back, and with it true the empty string lets Next move.
    auto unless = [](bool ok, const QString& message) { return ok ? QString() : message; };
    switch (page) {
    case Step3:
        return unless(done.printedTrans,
                      QStringLiteral("You must print the transactions (confirm by selecting the checkbox)"));
    case Step4:
        return unless(done.checkedOffTrans,
                      QStringLiteral("You must check off the transactions to the bank statement (confirm by selecting the checkbox)"));
    case Step6:
        return unless(done.reconciliation1Produced, ReconciliationRule);
    case Step7:
        return unless(done.paymentsPosted, QStringLiteral("You must Post Payments before moving to the next step!"));
    case Step8:
        return unless(done.reconciliation2Produced, ReconciliationRule);
    case Step9:
        return unless(done.statementsChosen,
                      QStringLiteral("You must Select a 'Process When' then click continue before moving to the next step!"));
    case Step10:
        return unless(done.printedOwnerPayments,
                      QStringLiteral("You must Print the Owner Payments and Tick the checkbox before moving to the next step!"));
    case Step11:
        return unless(done.electronicPaymentSaved,
                      QStringLiteral("You must Tick the Electronic Payment Saved checkbox before moving to the next step!"));
    case Step12:
        // Inverted test: statementsPending true means the statements button is still enabled, so
        // !true is false and the rule's message is returned.
        return unless(!done.statementsPending, QString::fromLatin1(StatementsPendingRule));
    // Steps 1, 2, 5 and 13, and any number outside the enum, never refuse here.
    default:
        return {};
    }
}

QString EndOfMonthSteps::backRefusal(int page, bool paymentsPosted)
{
    switch (page) {
    case Step3:
        return QStringLiteral("You cannot move back to Postage and Handling.") + StartAgain + QStringLiteral("YES");
    case Step7:
        // Back from Step7 is allowed until the payments are posted, and refused from then on.
        if (!paymentsPosted)
            return {};
        return QStringLiteral("You have already Posted the Owner payments, so you can't move back a step.") + StartAgain
               + QStringLiteral("YES");
    case Step8:
        return QStringLiteral("You cannot move back to Post Owner Payments") + StartAgain + QStringLiteral("YES");
    // The only refusal that ends with "NO" rather than "YES".
    case Step13:
        return QStringLiteral("The EOM has already locked the End of Month Transactions as Balanced.") + StartAgain
               + QStringLiteral("NO");
    default:
        return {};
    }
}

QString EndOfMonthSteps::closingDateRefusal(const QDate& opening, const QDate& closing)
{
    // Strictly later: a closing date equal to the opening date is refused as well.
    return closing > opening ? QString() : QString::fromLatin1(ClosingDateRule);
}

bool EndOfMonthSteps::bankRecBalanced(const std::optional<Money>& balance)
{
    // Compares after rounding to cents, so a residue that rounds to nil counts as balanced; an
    // empty optional is never balanced.
    return balance && balance->roundedToCents() == Money();
}

QString EndOfMonthSteps::bankRecText(const std::optional<Money>& balance)
{
    // With no sheet result yet, the text reads "$ n/a" instead of a figure.
    return balance ? balance->format(QStringLiteral("$#,##0.00;;")) : QStringLiteral("$ n/a");
}

bool EndOfMonthSteps::asksToSave(int page, const QDate& nextStart, const QDate& nextEnd, bool statementsProcessed)
{
    // All three must hold; a next start on or after the next end, or unprocessed statements, leads
    // to the cancel question.
    return page == Step13 && nextStart < nextEnd && statementsProcessed;
}

QString EndOfMonthSteps::archiveBankRec(const QString& appDir, const QDate& closingDate)
{
    const QString sheet = BankRecSheet::workingPath(appDir);
    const QString exported = BankRecSheet::exportPath(appDir);
    // When there is no export, nothing is kept, but the removals below still run.
    if (QFile::exists(exported)) {
        // The kept name carries the closing date in ISO form (yyyy-MM-dd), so saving the same
        // month again targets the same file.
        const QString kept =
            appDir + QStringLiteral("misc/bankrec_") + closingDate.toString(Qt::ISODate) + QStringLiteral(".xlsx");
        // QFile::copy does not overwrite an existing destination, so an older copy of that name
        // has to be removed first.
        if (QFile::exists(kept) && !QFile::remove(kept))
            return QStringLiteral("%1 could not be replaced.").arg(kept);
        if (!QFile::copy(exported, kept))
            return QStringLiteral("%1 could not be copied to %2.").arg(exported, kept);
    }
    // Runs after the copy, so the export is never removed before it has been kept; a failed copy
    // returns before anything is removed.
    for (const QString& file : {sheet, exported}) {
        if (QFile::exists(file) && !QFile::remove(file))
            return QStringLiteral("%1 could not be removed.").arg(file);
    }
    // Empty: the export is kept and both working files are gone.
    return {};
}

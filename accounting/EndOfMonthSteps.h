#pragma once

#include "platform/money/Money.h"

#include <QDate>
#include <QString>

#include <optional>

// The month-end wizard's page rules without its window: what each page needs before Next moves
// on, from which pages Back is refused, when the bank reconciliation counts as balanced, which
// question closing asks, and the reconciliation files kept and removed when the month is saved.
class EndOfMonthSteps {
public:
    static constexpr int PageCount = 13;
    enum Page { Step1, Step2, Step3, Step4, Step5, Step6, Step7, Step8, Step9, Step10, Step11, Step12, Step13 };

    // What the user has confirmed or done on the pages whose Next needs no database work.
    struct Confirmations {
        bool printedTrans = false;             // STEP 3 check box
        bool checkedOffTrans = false;          // STEP 4 check box
        bool reconciliation1Produced = false;  // STEP 6 button disabled
        bool paymentsPosted = false;           // STEP 7 button disabled
        bool reconciliation2Produced = false;  // STEP 8 button disabled
        bool statementsChosen = false;         // STEP 9 button disabled
        bool printedOwnerPayments = false;     // STEP 10 check box
        bool electronicPaymentSaved = false;   // STEP 11 check box
        bool statementsPending = false;        // STEP 12: the statements button shown and enabled
    };

    static constexpr const char* ClosingDateRule = "The Closing Date must be greater than the Opening Date";
    static constexpr const char* StatementsPendingRule = "You must process the owner statements!";
    static constexpr const char* UnbalancedQuestion =
        "The Bank Reconciliation is not balanced. (continue at your own risk).\n\nDo you wish to continue?";
    static constexpr const char* ProcessWhenRule = "'Process When' must be selected";
    static constexpr const char* SaveQuestion = "Click 'Yes' to Save the End Of Month or 'No' Cancel.";
    static constexpr const char* CancelQuestion =
        "You have not completed the EOM. If you close now the EOM process will not be saved.\n"
        "Click 'Yes' to Cancel the End Of Month or 'No' to Continue";
    static constexpr const char* BankFileNotice =
        "The End Of Month was not saved.\n\nThe Electronic Payment file created in this End Of Month "
        "must not be sent to the bank.";
    static constexpr const char* ReportErrorHeading = "Error with Report\n\n";

    // The message that keeps Next on a page whose rule is a confirmation, or empty. Pages whose
    // Next runs a step (1, 2, 5, 12's lock, 13) answer empty here.
    static QString nextRefusal(int page, const Confirmations& done);

    // Whether Back does anything at all, and the message that refuses it (empty: one page back).
    static bool backMoves(int page) { return page > Step1; }
    static QString backRefusal(int page, bool paymentsPosted);

    static QString closingDateRefusal(const QDate& opening, const QDate& closing);

    // Balanced when the sheet's result is nil to the cent; no result yet is not balanced.
    static bool bankRecBalanced(const std::optional<Money>& balance);
    static QString bankRecText(const std::optional<Money>& balance);

    // Closing asks the save question only on the last page with a later next end and the
    // statements processed; otherwise the cancel question.
    static bool asksToSave(int page, const QDate& nextStart, const QDate& nextEnd, bool statementsProcessed);

    // On saving: keeps the sheet's export as "misc/bankrec_<closing date>.xlsx", replacing one of
    // that name, and removes the working sheet and its export. Returns what went wrong, or empty.
    static QString archiveBankRec(const QString& appDir, const QDate& closingDate);
};

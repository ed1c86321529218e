#pragma once

#include "accounting/ReceiptRow.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDM;

// The procedure every receipting window follows to save: check the input, then in one
// transaction take the receipt number, write the rows, issue the receipt, preview it, advance
// the number, make the window's updates and ask the final question. Yes commits; No, a refusal
// or any failure rolls everything back, the receipt number included.
class Receipting {
public:
    // Shows the issued receipt (two copies) before the final question; may raise.
    using Preview = std::function<void(const QString& ref)>;

    struct Operation {
        // The validation message heading, e.g. "The Rent cannot be received because:\n".
        QString heading;
        // The failed checks, in order, each one line without its "\n - ". None: go on.
        std::function<QStringList()> check;
        // Checks run again inside the transaction, where no other workstation can write any more.
        std::function<QStringList()> recheck;
        // The trans rows, all carrying the receipt number (empty for an operation without a receipt).
        std::function<void(const QString& ref)> writeRows;
        std::function<void(const QString& ref)> beforeReceipt;
        // The receipt row; leave empty for an operation that issues no receipt (a journal),
        // which then takes no number and shows no preview.
        std::function<ReceiptRow(const QString& ref)> receipt;
        std::function<void(const QString& ref)> afterReceipt;
        // "Click YES to Save this ... OR click NO to Cancel."
        QString question;
    };

    enum class Outcome {
        Refused,    // a check failed, before or inside the transaction; nothing written
        Saved,      // committed: the window closes
        Declined,   // No to the final question: rolled back, the window stays open
        Failed,     // an error was shown and everything rolled back
    };

    Receipting(TDM& dm, Preview preview) : m_dm(dm), m_preview(std::move(preview)) {}

    // Every refusal and failure is shown to the user here (warning box).
    Outcome run(const Operation& operation);

    // The receipt number the last run used (empty when it took none).
    QString lastRef() const { return m_lastRef; }

private:
    Outcome write(const Operation& operation);

    TDM& m_dm;
    Preview m_preview;
    QString m_lastRef;
};

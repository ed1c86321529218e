/*
 * Drives one receipting save: the checks run first outside any transaction, then write does the
 * rest inside one TransactionGuard and lets the final question choose between Commit and Rollback.
 * Every exception thrown in write becomes a warning and an outcome here.
 */
#include "accounting/Receipting.h"

#include "accounting/ReceiptRefused.h"
#include "accounting/ReceiptWriter.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionGuard.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ValidationMessage.h"
#include "shell/DataModule.h"

Receipting::Outcome Receipting::run(const Operation& operation)
{
    // m_lastRef is set only once write reaches the final question, so a refused or failed run
    // reports no number, while a declined one still reports the number it used.
    m_lastRef.clear();
    const QStringList failed = operation.check ? operation.check() : QStringList();
    if (!failed.isEmpty()) {
        Dialogs::warning(ValidationMessage::compose(operation.heading, failed));
        return Outcome::Refused;
    }
    try {
        // ReceiptRefused must be caught before std::exception, which it derives from, or its lines
        // would lose the heading.
        return write(operation);
    } catch (const ReceiptRefused& refused) {
        Dialogs::warning(ValidationMessage::compose(operation.heading, refused.lines()));
        return Outcome::Refused;
    } catch (const DbError& e) {
        Dialogs::warning(e.message());
    } catch (const std::exception& e) {
        Dialogs::warning(QString::fromStdString(e.what()));
    }
    return Outcome::Failed;
}

Receipting::Outcome Receipting::write(const Operation& operation)
{
    TransactionGuard transaction(m_dm.QuorvalenDatabase);
    if (operation.recheck) {
        const QStringList failed = operation.recheck();
        if (!failed.isEmpty())
            throw ReceiptRefused(failed);
    }
    const bool issuesReceipt = bool(operation.receipt);
    QString ref;
    if (issuesReceipt) {
        // The number is taken before writeRows and beforeReceipt so every row they write can carry
        // it.
        ref = m_dm.GetNextReceiptNo();
        if (ref.isEmpty())
            throw DbError(QStringLiteral("There is no receipt number to take: the options row is missing."));
    }
    if (operation.writeRows)
        operation.writeRows(ref);
    if (operation.beforeReceipt)
        operation.beforeReceipt(ref);
    if (issuesReceipt) {
        ReceiptRow receipt = operation.receipt(ref);
        receipt.ref = ref;
        ReceiptWriter(m_dm).insert(receipt);
        // The preview runs after the insert and before the number advances, all while the
        // transaction is still open.
        m_preview(ref);
        m_dm.SetNextReceiptNo();
    }
    if (operation.afterReceipt)
        operation.afterReceipt(ref);
    m_lastRef = ref;
    if (!Dialogs::question(operation.question)) {
        transaction.Rollback();
        return Outcome::Declined;
    }
    transaction.Commit();
    return Outcome::Saved;
}

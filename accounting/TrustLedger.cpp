/*
 * Writes trust-ledger rows with one INSERT whose nineteen placeholders follow its column list in
 * order, and fills in the fee columns of income rows before they are written. chargeFees asks the
 * data module for each charged fee on the row's gross, then reads the fee's GST back from the
 * module after WorkOutTax, so it has to run before insert. insert works out net as gross less tax
 * and binds each unset optional column as a typed NULL.
 */
#include "accounting/TrustLedger.h"

#include "platform/db/Query.h"
#include "shell/DataModule.h"

namespace {

constexpr const char* InsertTrans = R"(
INSERT INTO trans ("date", ref, detail, net, tax, gross,
                   comm, commtax, comm_management, mantax, comm_userdefined, usertax,
                   category, transtype, paymenttype, leaseID, propertyID, ownerID, taskID)
VALUES (?, ?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?, ?)
)";

QVariant nullable(const std::optional<Money>& value)
{
    // An unset column becomes a null QVariant typed LongLong, so it is stored as NULL rather than
    // as a number.
    return value ? value->toDb() : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant nullable(const std::optional<qint64>& value)
{
    return value ? QVariant::fromValue<qlonglong>(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

void TrustLedger::chargeFees(TransRow& row, Fees fees)
{
    struct Kind {
        bool charged;
        int kind;
        const char* gstFlag;
        // These are references into the row, so assigning k.fee or k.gst writes the row's own
        // columns even though the loop variable is const.
        std::optional<Money>& fee;
        std::optional<Money>& gst;
    };
    for (const Kind& k : {Kind{fees.commission, 1, "commGST", row.comm, row.commtax},
                          Kind{fees.management, 2, "manGST", row.comm_management, row.mantax},
                          Kind{fees.userDefined, 3, "userGST", row.comm_userdefined, row.usertax}}) {
        if (!k.charged)
            continue;
        k.fee = m_dm.GetCommission(row.ownerID, k.kind, row.gross);
        m_dm.WorkOutTax(m_dm.GetCommGST(QString::fromLatin1(k.gstFlag)), *k.fee);
        // TaxAmount is data-module state that WorkOutTax sets, so it must be read right after that
        // call, before the next fee's call replaces it.
        k.gst = m_dm.TaxAmount;
    }
}

qint64 TrustLedger::insert(const TransRow& row)
{
    Query q(m_dm.db(), QString::fromLatin1(InsertTrans));
    // The binds must follow the column order of InsertTrans exactly; net is not stored on the row
    // but computed from gross and tax here.
    q.bind(row.date).bind(row.ref).bind(row.detail).bind(row.net()).bind(row.tax).bind(row.gross)
        .bind(nullable(row.comm)).bind(nullable(row.commtax))
        .bind(nullable(row.comm_management)).bind(nullable(row.mantax))
        .bind(nullable(row.comm_userdefined)).bind(nullable(row.usertax))
        .bind(row.category).bind(row.transtype).bind(row.paymenttype).bind(nullable(row.leaseID))
        .bind(row.propertyID).bind(row.ownerID).bind(nullable(row.taskID));
    q.exec();
    return q.lastInsertId();
}

QStringList TrustLedger::paymentTypes()
{
    return {QStringLiteral("Cash"), QStringLiteral("Cheque"), QStringLiteral("Credit Card"), QStringLiteral("EFTPOS"),
            QStringLiteral("Direct Deposit")};
}

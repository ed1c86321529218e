/*
 * Writes one issued receipt as a single INSERT whose values are bound by position: the row's
 * header fields, then its seven line slots as three column groups, then the agency's identity from
 * the data module, so the bind calls must follow the column list exactly.
 */
#include "accounting/ReceiptWriter.h"

#include "platform/db/Query.h"
#include "shell/DataModule.h"

namespace {

constexpr const char* InsertReceipt = R"(
INSERT INTO receipt (ref, "date", lessors, tenants, property,
                     details1, details2, details3, details4, details5, details6, details7,
                     amount1, amount2, amount3, amount4, amount5, amount6, amount7,
                     paymenttype1, paymenttype2, paymenttype3, paymenttype4, paymenttype5, paymenttype6, paymenttype7,
                     company, agentnames, agent, agentaddress, agentABN, agentphone, comments, receipttype)
VALUES (?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?, ?,
        ?, ?, ?, ?, ?, ?, ?, ?)
)";

// Typed null values bound for an unused line slot, so its details, amount and payment type columns
// get no value rather than empty text or a zero amount.
const QVariant NoText = QVariant(QMetaType(QMetaType::QString));
const QVariant NoAmount = QVariant(QMetaType(QMetaType::LongLong));

} // namespace

void ReceiptWriter::insert(const ReceiptRow& r)
{
    Query q(m_dm.db(), QString::fromLatin1(InsertReceipt));
    q.bind(r.ref).bind(r.date).bind(r.lessors).bind(r.tenants).bind(r.property);
    for (const auto& line : r.lines)
        q.bind(line ? Query::textValue(line->details) : NoText);
    for (const auto& line : r.lines)
        q.bind(line ? line->amount.toDb() : NoAmount);
    for (const auto& line : r.lines)
        q.bind(line ? Query::textValue(line->paymenttype) : NoText);
    q.bind(m_dm.AgencyCompany).bind(m_dm.AgencyNames).bind(m_dm.AgencySite).bind(agentAddress(m_dm))
        .bind(m_dm.AgencyABN).bind(m_dm.GetOptionsField(QStringLiteral("phone"))).bind(r.comments)
        .bind(r.receipttype);
    q.exec();
}

QString ReceiptWriter::agentAddress(const TDM& dm)
{
    return dm.AgencyStreet + QStringLiteral(", ") + dm.AgencySuburb + QStringLiteral(", ") + dm.AgencyState
        + QLatin1Char(' ') + dm.AgencyPostcode;
}

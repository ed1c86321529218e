// TDM's receipt printing through the report host.
#include "shell/DataModule.h"

#include "platform/db/Query.h"
#include "platform/db/QueryModels.h"
#include "platform/report/ReportError.h"

#include <QSqlTableModel>

namespace {

// The row twice: the template prints one receipt per row, so every receipt comes in two copies.
// The total counts an unset amount as 0.
constexpr const char* SelectReceiptTwice = R"(
WITH one AS (
    SELECT receipt.*,
           COALESCE(amount1, 0) + COALESCE(amount2, 0) + COALESCE(amount3, 0) + COALESCE(amount4, 0)
           + COALESCE(amount5, 0) + COALESCE(amount6, 0) + COALESCE(amount7, 0) AS receipttotal
    FROM receipt
    WHERE ref = ?
)
SELECT * FROM one
UNION ALL
SELECT * FROM one
)";

const QString ReceiptTemplate = QStringLiteral("TrustAccountReceipt");

} // namespace

void TDM::PrintReceipt(const QString& ref)
{
    // A reprint's copy mark must never reach the next receipt, nor may a failed print leave the
    // report queries holding the receipt.
    struct Finally {
        TDM& dm;
        ~Finally()
        {
            QueryModels::close(dm.ReportQuery);
            QueryModels::close(dm.OptionsQuery);
            dm.ReceiptCopy = false;
        }
    } finally{*this};

    QueryModels::open(ReportQuery, db(), QString::fromLatin1(SelectReceiptTwice), {Query::textValue(ref)});
    QueryModels::open(OptionsQuery);
    if (!m_reportShow)
        throw ReportError(QStringLiteral("The receipt cannot be shown: the report window has not been created."));
    m_reportShow(ReceiptTemplate);
}

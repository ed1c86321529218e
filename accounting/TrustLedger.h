#pragma once

#include "accounting/TransRow.h"

#include <QStringList>

class TDM;

// Writes rows of the trust ledger and works out the fees of income rows through the data
// module's commission and GST operations. Runs inside the caller's transaction.
class TrustLedger {
public:
    // Which of the owner's fees an income row is charged: all three on rent, the user's
    // YES/NO choices on deposits and other income.
    struct Fees {
        bool commission = false;
        bool management = false;
        bool userDefined = false;
        static constexpr Fees all() { return {true, true, true}; }
    };

    explicit TrustLedger(TDM& dm) : m_dm(dm) {}

    // For each fee charged: the owner's fee on the row's gross, and its GST when the options
    // row charges GST on that fee (else 0). A fee not charged leaves both columns unset.
    void chargeFees(TransRow& row, Fees fees);

    // Inserts the row and returns its transID. Raises DbError.
    qint64 insert(const TransRow& row);

    // How money is received; rows that pay money out or journal it store "-".
    static QStringList paymentTypes();

private:
    TDM& m_dm;
};

#pragma once

#include "accounting/ReceiptRow.h"

class TDM;

// Issues receipt rows: the caller's columns plus the agency's identity and phone. The row's
// `void` is left unset until its receipt is voided. Runs inside the caller's transaction.
class ReceiptWriter {
public:
    explicit ReceiptWriter(TDM& dm) : m_dm(dm) {}

    // Raises DbError, also when the receipt number was issued before.
    void insert(const ReceiptRow& receipt);

    // Street, suburb, state and postcode as receipts print them (no city).
    static QString agentAddress(const TDM& dm);

private:
    TDM& m_dm;
};

#pragma once

#include "platform/money/Money.h"

#include <QString>

// How one trans row moves its owner's balance. The rule is kept in two forms that must agree:
// an SQL expression, for balances the engine sums, and a function, for code that walks the
// rows itself. Which rows count (not voided, which months) is the caller's selection.
class OwnerBalanceRule {
public:
    // An expression over one row of trans (unqualified column names); SUM() of it over the
    // selected rows is their balance. Empty amounts count as 0. Plain ORs, not IN lists: the
    // engine builds a work table for each IN list at every run, which made a sum per owner
    // several times slower.
    static constexpr const char* Sql = R"(
CASE
    WHEN transtype = 'R' OR transtype = 'B' OR transtype = 'D' OR transtype = 'PD' OR transtype = 'O'
        THEN COALESCE(gross, 0) - COALESCE(comm, 0) - COALESCE(comm_management, 0) - COALESCE(comm_userdefined, 0)
    WHEN transtype = 'JD'
        THEN COALESCE(gross, 0)
    WHEN transtype = 'RR'
        THEN COALESCE(comm, 0) + COALESCE(comm_management, 0) + COALESCE(comm_userdefined, 0) - COALESCE(gross, 0)
    WHEN transtype = 'E' OR transtype = 'P' OR transtype = 'BP' OR transtype = 'OP' OR transtype = 'JC'
        THEN -COALESCE(gross, 0)
    ELSE 0
END)";

    // The same rule for one row; "A" rows and unknown types change nothing.
    static Money effect(const QString& transtype, Money gross, Money comm, Money management, Money userdefined);
};

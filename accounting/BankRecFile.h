#pragma once

#include "accounting/BankRecSheet.h"

// The sheet file (".bkr"): JSON, described in misc/README.md. Reading checks every cell and
// raises BankRecError naming the file and the fault; writing replaces the file in one step.
class BankRecFile {
public:
    static constexpr const char* Format = "quorvalen-bank-reconciliation";
    static constexpr int Version = 1;

    static QList<BankRecSheet::Row> read(const QString& path);
    static void write(const QString& path, const BankRecSheet& sheet);
};

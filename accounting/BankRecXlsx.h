#pragma once

class BankRecSheet;
class QString;

// The sheet as a spreadsheet file: one sheet "BankRec", cell E26 of the sheet in cell E26 of the
// file, formulas kept with their results, amounts as numbers with two decimals, dates as dates,
// and the colours of the cells the user fills in. Replaces the file in one step; raises BankRecError.
class BankRecXlsx {
public:
    static constexpr const char* SheetName = "BankRec";
    static void write(const BankRecSheet& sheet, const QString& path);
};

#pragma once

#include "accounting/BankRecCell.h"
#include "accounting/BankRecFigures.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The bank reconciliation sheet without its window: cells with kinds, alignments and formulas,
// the deposit and cheque blocks that grow and shrink, the cells the program fills in and the
// result the month end reads. Positions are those of the grid: row 1 is the first row under the
// column letters, column 1 the first column after the row numbers (column 0).
//
// Layout, with D deposit rows and C cheque rows (1 to 20 each):
//   deposits  rows 8 .. 7+D          date in column 3, description 4, amount 5
//   cheques   rows D+11 .. D+10+C    date in column 1, number 2, payee 3, amount 4
//   opening   row D+C+15             date in column 3, balance in column 4
//   deposits and payments of the period   rows D+C+17 and D+C+18, column 4
//   result    row D+C+24, column 5   a template formula that is 0 when bank and ledger agree
class BankRecSheet {
public:
    static constexpr int ColumnCount = 7;
    static constexpr int FirstDepositRow = 8;
    static constexpr int MaxBlockRows = 20;
    static constexpr int ResultColumn = 5;
    using Row = std::array<BankRecCell, ColumnCount>;

    // The files under the program folder (appDir ends in a separator).
    static QString templatePath(const QString& appDir);
    static QString workingPath(const QString& appDir);
    static QString exportPath(const QString& appDir);
    // Copies the template over the working sheet; false when that failed.
    static bool resetWorkingFile(const QString& appDir);

    // Reads a sheet file, counts its blocks and recalculates; raises BankRecError.
    void load(const QString& path);
    void save(const QString& path) const;
    // The rows of a sheet read from a file (the first is row 1).
    void setRows(QList<Row> rows);

    int rowCount() const { return int(m_rows.size()); }
    // An empty read-only cell for a position outside the sheet.
    const BankRecCell& cell(int row, int column) const;
    QString displayText(int row, int column) const;

    int depositRows() const { return m_deposits; }
    int chequeRows() const { return m_cheques; }
    int firstChequeRow() const { return m_deposits + 11; }
    int openingRow() const { return m_deposits + m_cheques + 15; }
    int depositsTotalRow() const { return m_deposits + m_cheques + 17; }
    int paymentsTotalRow() const { return m_deposits + m_cheques + 18; }
    int resultRow() const { return m_deposits + m_cheques + 24; }

    // A value typed into an editable cell: Money, QDate or QString as its kind asks, or an invalid
    // QVariant to clear it. False, and nothing changed, for any other cell or value.
    bool setValue(int row, int column, const QVariant& value);

    // Writes the header, the dates of today, the opening figures and the period totals, then
    // recalculates. After a reset the first deposit and cheque rows get today's date as well.
    void fill(const BankRecFigures& figures, bool afterReset);

    // The row each of the four operations below would insert or remove; 0 at the limits of 20
    // rows and 1 row, where the operation gives false and changes nothing.
    int depositRowToAdd() const { return m_deposits < MaxBlockRows ? FirstDepositRow + m_deposits : 0; }
    int depositRowToDelete() const { return m_deposits > 1 ? FirstDepositRow - 1 + m_deposits : 0; }
    int chequeRowToAdd() const { return m_cheques < MaxBlockRows ? firstChequeRow() + m_cheques : 0; }
    int chequeRowToDelete() const { return m_cheques > 1 ? firstChequeRow() - 1 + m_cheques : 0; }

    // Added rows are dated today, hold an amount of 0 and take the colours of their block.
    bool addDeposit(const QDate& today);
    bool deleteDeposit();
    bool addCheque(const QDate& today);
    bool deleteCheque();

    // The result cell as money: nothing when its formula fails. Balanced only at exactly zero.
    std::optional<Money> result() const;
    bool balanced() const;
    // The result as the month end shows it: "$#,##0.00;;", so zero reads "$0.00"; "Error" without one.
    QString resultText() const;

    void recalculate();

private:
    BankRecCell* cellAt(int row, int column);
    void write(int row, int column, const QVariant& value);
    void insertRow(int row);
    void removeRow(int row);
    void countBlocks();

    QList<Row> m_rows;   // m_rows[0] is row 1
    int m_deposits = 1;
    int m_cheques = 1;
};

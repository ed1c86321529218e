#pragma once

class BankRecSheet;
class QPagedPaintDevice;

// The bank reconciliation sheet on paper: its cells as the grid shows them, in their colours and
// alignments, without the row numbers and column letters. The sheet is scaled down to the page
// width when it is wider, and runs on to further pages when it is longer.
class BankRecPrint {
public:
    // False when the device cannot be painted on (a printer that cannot be opened).
    static bool paint(const BankRecSheet& sheet, QPagedPaintDevice& device);
};

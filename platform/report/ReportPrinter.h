#pragma once

#include <QPrinter>

class DisplayList;
class TextMeasurer;
class QWidget;

// Prints prepared pages. It keeps its printer, so the printer and settings chosen in the print
// dialog serve the prints that follow.
class ReportPrinter {
public:
    ReportPrinter();

    QPrinter& printer() { return m_printer; }

    // Prints the pages in the printer's page range; with showDialog the user may change the
    // printer first, and Cancel prints nothing and returns false. Raises ReportError when the
    // printer cannot be opened.
    bool print(const DisplayList& list, const TextMeasurer& measurer, bool showDialog, int copies, QWidget* parent = nullptr);

private:
    QPrinter m_printer;
};

#pragma once

#include "platform/report/DisplayPage.h"

#include <QList>
#include <QString>

// The prepared report: pages of positioned primitives, the one input of every renderer and export.
class DisplayList {
public:
    // Stands in a laid-out text for the number of pages, which is known only when the last
    // report has been appended.
    static constexpr QChar TotalPagesMark = QChar(0xE000);

    QList<DisplayPage> pages;

    bool isEmpty() const { return pages.isEmpty(); }
    int pageCount() const { return int(pages.size()); }
    void clear() { pages.clear(); }

    // The text of an item as it is shown: the page count filled in.
    QString textOf(const DisplayItem& item) const;

    struct Hit {
        int page;
        int item;
    };
    // Text items whose shown text contains the words (case ignored), in page order.
    QList<Hit> find(const QString& words) const;

    // One line per page and per item, with positions to a tenth of a millimetre: compared
    // with checked-in files by the tests.
    QString dump() const;
};

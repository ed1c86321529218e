#pragma once

#include "platform/report/TemplateBand.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

#include <optional>

// A report template as read from its file: paper, bands and the aggregates its texts use.
struct ReportTemplate {
    struct Page {
        QSizeF paper{210, 297};   // portrait, millimetres
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        QMarginsF margins{10, 10, 10, 10};

        QSizeF size() const
        {
            return orientation == QPageLayout::Landscape ? paper.transposed() : paper;
        }
    };
    struct Print {
        int copies = 1;
        bool showDialog = true;
    };
    struct Preview {
        enum class Zoom { PageWidth, WholePage, Percent };
        Zoom zoom = Zoom::PageWidth;
        int percent = 100;
        bool maximised = false;
    };
    struct Group {
        TemplateBand header;
        std::optional<TemplateBand> footer;
    };
    // SUM, COUNT or RUNNINGSUM, collected from every text of the template.
    struct Aggregate {
        bool count = false;
        QString dataset;
        QString field;
        int groupLevel = -1;   // the group whose rows it adds up; -1 for the whole report
    };

    QString name;
    QString fileName;
    Page page;
    std::optional<Print> print;      // the template's own settings replace the engine's
    std::optional<Preview> preview;

    std::optional<TemplateBand> reportTitle, pageHeader, masterData, detailData, summary, pageFooter;
    QList<Group> groups;             // outermost first
    QList<Aggregate> aggregates;

    int groupLevel(const QString& groupName) const
    {
        for (int i = 0; i < groups.size(); ++i)
            if (groups[i].header.name.compare(groupName, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

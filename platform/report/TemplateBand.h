#pragma once

#include "platform/report/TemplateObject.h"
#include "platform/report/TextTemplate.h"

#include <QList>
#include <QString>

// A band of a template: a strip of objects printed once per page, per group, per row or once.
struct TemplateBand {
    enum class Type { ReportTitle, PageHeader, GroupHeader, MasterData, DetailData, GroupFooter, Summary, PageFooter, Child };

    Type type = Type::MasterData;
    double height = 0;
    QString name;                // groups: the name footers and running sums refer to
    TextTemplate condition;      // group header: a new group starts when its value changes
    QString dataset;             // master and detail data
    QString masterField;         // detail data: rows whose detailField equals the master row's masterField
    QString detailField;
    bool startNewPage = false;   // begins on a fresh page
    bool printOnFirstPage = true;   // page header
    bool allowSplit = false;     // may be broken across pages even when it would fit on the next one

    QList<TemplateObject> objects;
    QList<TemplateBand> children;   // printed right after the band, each on its own terms
};

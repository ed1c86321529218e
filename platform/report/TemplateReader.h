#pragma once

#include "platform/report/ReportTemplate.h"

#include <QColor>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>

// Reads a report template file (the format is described in reports/README.md).
class TemplateReader {
public:
    // Raises ReportError naming the file, and the line for a malformed one.
    static ReportTemplate readFile(const QString& fileName);
    // The same from text; pictures named by file are looked for in folder.
    static ReportTemplate readText(const QString& xml, const QString& name, const QString& folder);

private:
    TemplateReader(const QString& xml, const QString& name, const QString& folder);
    ReportTemplate read();

    [[noreturn]] void fail(const QString& why);
    void readDocument();

    void checkAttributes(const QSet<QString>& allowed);
    bool has(const QString& name) const;
    QString text(const QString& name, const QString& fallback = QString()) const;
    QString required(const QString& name);
    double number(const QString& name, double fallback);
    double requiredNumber(const QString& name);
    bool flag(const QString& name, bool fallback);
    QColor color(const QString& name, const QColor& fallback);
    void endEmptyElement();

    void readPage();
    void readPrint();
    void readPreview();
    void readDefaultFont();

    TemplateBand readBand(bool child);
    void placeBand(TemplateBand band);

    TemplateObject readObject();
    void readBox(TemplateObject& object);
    void readVisible(TemplateObject& object);
    void readTextStyle(TemplateObject& object);
    static QString plainText(const QString& content);

    void collectAggregates();
    void visitBand(TemplateBand& band, TemplateBand::Type context, int groupLevel);
    int addAggregate(const Expression& e, TemplateBand::Type context, int groupLevel);

    QXmlStreamReader m_xml;
    QString m_folder;
    ReportTemplate m_template;
    ReportFont m_font;
};

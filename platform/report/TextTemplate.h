#pragma once

#include "platform/report/Expression.h"

#include <QList>
#include <QString>

class ExpressionContext;
class ValueFormat;

// Template text with [expressions] in it: "Receipt No. [ReportData."ref"]". "[[" stands for a
// literal "[".
class TextTemplate {
public:
    TextTemplate() = default;
    // Raises ReportError for an expression that cannot be read or a bracket left open.
    static TextTemplate parse(const QString& text);

    bool isEmpty() const { return m_segments.isEmpty(); }
    bool hasExpressions() const;
    // The expression when the text is nothing but one expression.
    const Expression* soleExpression() const;
    QList<Expression*> expressions();
    QString source() const { return m_source; }

    // The text with every expression replaced by its formatted value; with escapeHtml the
    // values (never the template's own text) are HTML-escaped and their line breaks kept.
    QString evaluate(ExpressionContext& context, const ValueFormat& format, bool escapeHtml = false) const;
    // Whether the text counts as true: the value of a sole expression, else any text at all.
    bool isTrue(ExpressionContext& context, const ValueFormat& format) const;

private:
    struct Segment {
        QString literal;
        bool isExpression = false;
        Expression expression;
    };
    QList<Segment> m_segments;
    QString m_source;
};

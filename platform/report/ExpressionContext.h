#pragma once

#include <QVariant>

class Expression;

// Answers the expressions of a template while the report is laid out.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // Raises ReportError for a dataset, field or variable that nobody answers.
    virtual QVariant value(const Expression& expression) = 0;
};

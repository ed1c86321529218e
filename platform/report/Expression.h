#pragma once

#include <QString>

// One expression between square brackets in a template:
//   Dataset."field"                  a field of the dataset's current row
//   Name                             a variable, answered by the engine (Page, TotalPages) or the host
//   SUM(Dataset."field")             total over the group (in its footer) or the report (in the summary)
//   COUNT(Dataset)                   rows of the dataset, with the same scope as SUM
//   RUNNINGSUM(Dataset."field")      total of the rows printed so far
//   RUNNINGSUM(Dataset."field", G)   the same, restarting with each group G
class Expression {
public:
    enum class Kind { Field, Variable, Sum, Count, RunningSum };

    // Raises ReportError with the source in its message when the text is no expression.
    static Expression parse(const QString& source);

    Kind kind = Kind::Variable;
    QString dataset;   // Field, Sum, Count, RunningSum
    QString field;     // Field, Sum, RunningSum
    QString name;      // Variable
    QString group;     // RunningSum restarting with a group
    int aggregate = -1;   // the template's aggregate that answers Sum, Count and RunningSum
    QString source;

    // Counts show as whole numbers whatever the format of their text.
    bool isCount() const
    {
        return kind == Kind::Count
            || (kind == Kind::Variable
                && (name.compare(QLatin1String("Page"), Qt::CaseInsensitive) == 0
                    || name.compare(QLatin1String("TotalPages"), Qt::CaseInsensitive) == 0));
    }
    bool isAggregate() const { return kind == Kind::Sum || kind == Kind::Count || kind == Kind::RunningSum; }
};

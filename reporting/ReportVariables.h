#pragma once

#include "platform/money/Money.h"

#include <QString>
#include <QVariant>

class TDM;

// The report members that callers set before a report and the answers to the variables that
// templates name. Members keep the value of the last caller that set it: nothing resets them.
class ReportVariables {
public:
    QString ReportTitle;
    QString ReportDesc;
    QString ReportExtra;
    QString ownerComm;
    QString ownerManagementFee;
    QString ownerUserDefined;
    QString ownerComment;
    Money ownerBalance;
    Money ownerClosingBalance;

    // Sets value when the name (in any case) is one of the report variables, reading the data
    // module afresh for each; any other name leaves value untouched.
    void answer(TDM& dm, const QString& name, QVariant& value) const;

    // The agency's address block: site, street, suburb and city lines when not blank, then
    // state and postcode, then "ACN." and "ABN." lines when given (the last without a break).
    static QString agencyFullAddress(const TDM& dm);
};

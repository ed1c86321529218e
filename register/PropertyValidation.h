#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>

class TDM;

// The property code's form and the checks of a property about to be saved.
class PropertyValidation {
public:
    struct Entry {
        QString code;
        QString street;
        QString ownerText;   // what the owner box shows; blank when no listed owner is chosen
        bool rentroll = false;
        bool adding = false;
    };

    // The failed checks, in order, each without the "\n - " lead.
    static QStringList saveLines(TDM& dm, const Entry& property);
    // The code as stored: every space removed, letters in upper case.
    static QString normaliseCode(const QString& typed);
    // The table refuses a code that another property has in any case (another workstation may
    // have saved it after the check): the refusal reads as the check's own line.
    static QStringList writeFailureLines(const QSqlError& error);

    static constexpr int CodeLength = 10;
    static constexpr const char* SaveHeading = "The property was not saved because:\n";
    static constexpr const char* CodeUsed = "Property Code (Property Code is already used)";
};

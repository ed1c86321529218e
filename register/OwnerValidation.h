#pragma once

#include "platform/money/Money.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDM;

// The checks of an owner about to be saved.
class OwnerValidation {
public:
    // The owner as typed; a fee left blank has no value.
    struct Entry {
        QString firstname;
        QString lastname;
        QString bsb;   // as shown, "ddd-ddd"; empty when no digit is typed
        QString accountnum;
        QString accname;
        QString lodgeref;
        bool bankfile = false;
        QString postoremail;   // "P", "E", "B", or empty when none is chosen
        QString email;
        QString gsttype;       // "O", "M", or empty
        std::optional<Money> postageandhandling;
        std::optional<Money> commission;
        std::optional<Money> managementfees;
        std::optional<Money> userdefinedfees;
        QString userdefinedType;   // the box's text
        bool visible = false;
        std::optional<qint64> editedOwnerID;   // the owner being changed; none while adding
    };

    // The failed checks, in order, each without the "\n - " lead.
    static QStringList saveLines(TDM& dm, const Entry& owner);
    // Six digits that name a branch: "ddd-ddd", and not the "000-000" of an owner without one.
    static bool isRealBsb(const QString& bsb);

    static constexpr const char* SaveHeading = "The owner was not saved because:\n";
    static constexpr const char* NewOwnerBsb = "000-000";
};

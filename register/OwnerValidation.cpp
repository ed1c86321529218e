/*
 * Checks an owner's entry before it is saved, returning each failure as a line in a fixed order,
 * and recognises a BSB that names a real branch.
 */
#include "register/OwnerValidation.h"

#include "register/EntryText.h"
#include "shell/DataModule.h"

#include <QRegularExpression>

using EntryText::isBlank;

bool OwnerValidation::isRealBsb(const QString& bsb)
{
    // The pattern is compiled once. For example, "062-000" matches, "062000" does not, and
    // "000-000" matches the pattern but is refused by the second test.
    static const QRegularExpression branch(QStringLiteral("^[0-9]{3}-[0-9]{3}$"));
    return branch.match(bsb).hasMatch() && bsb != QLatin1String(NewOwnerBsb);
}

QStringList OwnerValidation::saveLines(TDM& dm, const Entry& owner)
{
    QStringList lines;
    if (isBlank(owner.firstname))
        lines << QStringLiteral("The Owners First Name MUST be Entered!");
    if (owner.firstname.contains(QLatin1Char(',')))
        lines << QStringLiteral("The Owners First Name cannot contain a comma!");
    if (isBlank(owner.lastname))
        lines << QStringLiteral("The Owners Last Name MUST be Entered!");
    if (owner.lastname.contains(QLatin1Char(',')))
        lines << QStringLiteral("The Owners Last Name cannot contain a comma!");
    // The month end writes the BSB into the owner's bank-file record: an empty or all-zero
    // branch would make a record the bank cannot pay.
    if (owner.bankfile
        && (!isRealBsb(owner.bsb) || isBlank(owner.accountnum) || isBlank(owner.accname) || isBlank(owner.lodgeref)))
        lines << QStringLiteral("'Include Banking File' is selected, so ALL bank related fields must be completed!");
    // An empty code means no statement option was chosen.
    if (owner.postoremail.isEmpty())
        lines << QStringLiteral("Post or Email statement MUST be selected!");
    // Print alone needs no email address; Email and Both each need one.
    if ((owner.postoremail == QLatin1String("E") || owner.postoremail == QLatin1String("B")) && isBlank(owner.email))
        lines << QStringLiteral("Email must be entered when 'EOM Statement' is set to Email OR Both");
    if (owner.gsttype.isEmpty())
        lines << QStringLiteral("The GST type MUST be selected!");
    // An empty optional is a fee left blank, while zero is a value and passes.
    if (!owner.postageandhandling)
        lines << QStringLiteral("Postage and Handling must contain a Value");
    if (!owner.commission)
        lines << QStringLiteral("Commission must contain a Value");
    if (!owner.managementfees)
        lines << QStringLiteral("Management Fees must contain a Value");
    if (!owner.userdefinedfees)
        lines << QStringLiteral("User defined Fees must contain a Value");
    // Any non-empty combo text passes this check.
    if (owner.userdefinedType.isEmpty())
        lines << QStringLiteral("User defined Fees Type must contain a % or $");
    // Only an owner being edited is counted, and the database is queried only when Visible is
    // unticked.
    if (owner.editedOwnerID && !owner.visible && dm.GetOwnerPropertyCount(*owner.editedOwnerID) > 0)
        lines << QStringLiteral("You have unticked the 'Visible' checkbox, but the Owner is still linked to properties");
    return lines;
}

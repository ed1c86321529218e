/*
 * Builds the save checks and the delete question for a postcode row. A postcode counts as missing
 * when EntryText::isBlank says so, while the country fails only when its text is exactly empty.
 */
#include "register/PostcodeValidation.h"

#include "register/EntryText.h"

QStringList PostcodeValidation::saveLines(const QString& postcode, const QString& country)
{
    QStringList lines;
    if (EntryText::isBlank(postcode))
        lines << QStringLiteral("Postcode MUST be entered!");
    if (country.isEmpty())
        lines << QStringLiteral("Country MUST be selected!");
    return lines;
}

QString PostcodeValidation::deleteQuestion(const QString& postcode)
{
    return QStringLiteral("Delete Postcode: ") + postcode + QStringLiteral("\n\nClick YES to DELETE the Postcode.");
}

/*
 * Normalises property codes, turns a property entry into its list of failed save checks (one line
 * each), and maps a refused database write to the duplicate-code line.
 */
#include "register/PropertyValidation.h"

#include "register/EntryText.h"
#include "shell/DataModule.h"

using EntryText::isBlank;

QString PropertyValidation::normaliseCode(const QString& typed)
{
    QString code = typed;
    // Only plain spaces are removed; the field's validator lets no other characters through.
    code.remove(QLatin1Char(' '));
    return code.toUpper();
}

QStringList PropertyValidation::saveLines(TDM& dm, const Entry& property)
{
    QStringList lines;
    // Uniqueness is checked only when a code is present and the row is new, and any positive
    // result from PropertyExists fails it.
    if (isBlank(property.code))
        lines << QStringLiteral("The Property code MUST be entered!");
    else if (property.adding && dm.PropertyExists(property.code) > 0)
        lines << QString::fromLatin1(CodeUsed);
    if (isBlank(property.street))
        lines << QStringLiteral("The street MUST be entered!");
    if (isBlank(property.ownerText))
        lines << QStringLiteral("The owner MUST be selected!");
    // The live-lease check needs a code, so a blank code gives only the missing-code line. For
    // example, unticking rent roll on a property with a future lease fails here.
    if (!property.rentroll && !isBlank(property.code) && dm.HasLiveLeases(property.code))
        lines << QStringLiteral("On Rent Roll MUST be selected as LIVE or FUTURE leases exist against this property!");
    return lines;
}

QStringList PropertyValidation::writeFailureLines(const QSqlError& error)
{
    // SQLite names the column of a failed unique index or key: "UNIQUE constraint failed: property.propertyID".
    const QString text = error.databaseText();
    // Both texts must appear, in any letter case. Any other failure gives an empty list.
    if (text.contains(QLatin1String("UNIQUE constraint failed"), Qt::CaseInsensitive)
        && text.contains(QLatin1String("property.propertyID"), Qt::CaseInsensitive))
        return {QString::fromLatin1(CodeUsed)};
    return {};
}

/*
 * Reads the iso-codes JSON file, takes the array under "3166-1" and turns each entry into one
 * name, preferring common_name over name and skipping entries with neither. It returns the names
 * deduplicated and sorted by an English (Australia) collator, or raises DbError.
 */
#include "schema/CountryList.h"

#include "platform/db/DbError.h"

#include <QCollator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

QStringList CountryList::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The country list %1 could not be read (is the iso-codes package installed?): %2")
                          .arg(path, file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    const QJsonArray entries = document.object().value(QStringLiteral("3166-1")).toArray();
    // A parse failure leaves the document null, so entries is empty too; either test sends a bad
    // file to the same error.
    if (error.error != QJsonParseError::NoError || entries.isEmpty())
        throw DbError(QStringLiteral("The country list %1 is not a list of countries.").arg(path));

    QStringList names;
    for (const QJsonValue& entry : entries) {
        const QJsonObject country = entry.toObject();
        const QString common = country.value(QStringLiteral("common_name")).toString();
        const QString name = common.isEmpty() ? country.value(QStringLiteral("name")).toString() : common;
        if (!name.isEmpty())
            names << name;
    }
    // The country table keys on the name, so a repeated name would fail its insert.
    names.removeDuplicates();
    QCollator collator(QLocale(QLocale::English, QLocale::Australia));
    std::sort(names.begin(), names.end(), collator);
    return names;
}

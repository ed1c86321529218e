#pragma once

#include <QString>
#include <QStringList>

// The names of the world's countries, read from Debian's iso-codes list at run time so the
// list stays as current as the system it runs on.
class CountryList {
public:
    static constexpr const char* DefaultPath = "/usr/share/iso-codes/json/iso_3166-1.json";

    // The country names of the file, in alphabetical order: the everyday name where the list
    // gives one ("Bolivia" rather than "Bolivia, Plurinational State of"). Raises DbError when the
    // file is missing, unreadable or not the expected list.
    static QStringList load(const QString& path = QString::fromLatin1(DefaultPath));
};

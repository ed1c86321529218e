#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <utility>

// Finds a typed suburb or postcode in the agency's postcode table, for filling an owner's or a
// property's address from it.
class AddressLookup {
public:
    enum class By { Suburb, Postcode };

    struct Match {
        QString suburb;
        QString area;
        QString state;
        QString postcode;
        QString country;
    };

    // The rows whose suburb or postcode is the typed text, ignoring case (not a prefix), in the
    // order they were entered.
    static QList<Match> find(QSqlDatabase& db, By by, const QString& typed);
    // The address columns of an owner or property row and the values a match gives them, in
    // the order they are written: suburb, city (the area), state, postcode, country.
    static QList<std::pair<QString, QString>> addressOf(const Match& match);

    static constexpr const char* NotEditing = "You must be in EDIT mode to Auto-fill the address.";
    static constexpr const char* NotFound =
        "Suburb was not found in the Postcode table.\nPlease check the spelling if you beleive it exists in the Postcode table.";
};

#include "schema/NewDatabaseContent.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "schema/CountryList.h"

namespace {

// Flags and numbers take the column defaults: first-time setup due, no month end running,
// receipt 1, GST 10 % charged on all three fees, alerts again after 5 minutes.
constexpr const char* InsertOptions = R"(
INSERT INTO options (start_of_month, end_of_month, userdefinedfee, leasetype, email_body)
VALUES (?, ?, ?, ?, ?)
)";

constexpr const char* InsertCategory = R"(
INSERT INTO expensecategory (catID, category, expensetitle, gst)
VALUES (?, ?, ?, ?)
)";

constexpr const char* InsertCountry = R"(
INSERT INTO country (countryname)
VALUES (?)
)";

struct Category {
    const char* letter;
    const char* title;
    bool gst;
};

// "P" is postage and handling, which the month end charges to each owner by itself.
constexpr Category Categories[] = {
    {"A", "Repairs & Maintenance", true},
    {"B", "Council Rates", false},
    {"C", "Water Rates", false},
    {"D", "Insurance", true},
    {"E", "Body Corporate", false},
    {"F", "Sundries", true},
    {"P", "Postage & Handling", true},
};

} // namespace

namespace NewDatabaseContent {

void insert(Database& db, const QDate& today)
{
    Query(db.connection(), QString::fromLatin1(InsertOptions))
        .bind(QDate(today.year(), today.month(), 1))
        .bind(QDate(today.year(), today.month(), today.daysInMonth()))
        .bind("User Defined Fee")
        .bind("Q")
        .bind("Please find attached your statement for the month.")
        .exec();

    Query category(db.connection(), QString::fromLatin1(InsertCategory));
    int catID = 0;
    for (const Category& c : Categories) {
        category.bind(++catID).bind(c.letter).bind(c.title).bind(c.gst);
        category.exec();
    }

    const QStringList countries = CountryList::load();
    Query country(db.connection(), QString::fromLatin1(InsertCountry));
    for (const QString& name : countries) {
        country.bind(name);
        country.exec();
    }
}

} // namespace NewDatabaseContent

/*
 * Looks up the postcode rows whose whole suburb or postcode equals the typed text, with LOWER on
 * both sides so case is ignored, in postcodeID order. It also maps a match onto the address
 * columns of an owner or property row.
 */
#include "register/AddressLookup.h"

#include "platform/db/Query.h"

namespace {

constexpr const char* SelectBySuburb = R"(
SELECT suburb, area, state, postcode, country
FROM postcodes
WHERE LOWER(suburb) = LOWER(?)
ORDER BY postcodeID
)";

constexpr const char* SelectByPostcode = R"(
SELECT suburb, area, state, postcode, country
FROM postcodes
WHERE LOWER(postcode) = LOWER(?)
ORDER BY postcodeID
)";

} // namespace

QList<AddressLookup::Match> AddressLookup::find(QSqlDatabase& db, By by, const QString& typed)
{
    Query q(db, QString::fromLatin1(by == By::Suburb ? SelectBySuburb : SelectByPostcode));
    q.bind(typed);
    q.exec();
    QList<Match> matches;
    while (q.next())
        matches.append(Match{q.text(0), q.text(1), q.text(2), q.text(3), q.text(4)});
    return matches;
}

QList<std::pair<QString, QString>> AddressLookup::addressOf(const Match& match)
{
    return {{QStringLiteral("suburb"), match.suburb},
            {QStringLiteral("city"), match.area},
            {QStringLiteral("state"), match.state},
            {QStringLiteral("postcode"), match.postcode},
            {QStringLiteral("country"), match.country}};
}

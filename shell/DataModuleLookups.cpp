// TDM's register lookups: names and addresses for receipts and reports, existence and count
// tests, month lengths, expense titles and GUIDs.
#include "shell/DataModule.h"

#include "platform/db/Query.h"

#include <QDate>
#include <QUuid>

namespace {

// The columns are joined with ", " in GetPropertyAddress, with the street first.
constexpr const char* SelectPropertyAddress = R"(
SELECT street, suburb, city, state, postcode, country
FROM property
WHERE propertyID = ?
)";

constexpr const char* SelectOwnerAddress = R"(
SELECT ownerID, firstname, lastname, street, suburb, city, state, postcode
FROM owner
WHERE ownerID = ?
)";

constexpr const char* SelectOwnerName = R"(
SELECT ownerID, firstname, lastname
FROM owner
WHERE ownerID = ?
)";

// UPPER on both sides matches the code regardless of case, and the count is returned as it is.
constexpr const char* CountPropertyCode = R"(
SELECT COUNT(*) AS PropertyFound
FROM property
WHERE UPPER(propertyID) = UPPER(?)
)";

// A lease with status 0 or 1 counts as live.
constexpr const char* CountLiveLeases = R"(
SELECT COUNT(*) AS LiveLeaseFound
FROM lease
WHERE propertyID = ?
AND (status = 1 OR status = 0)
)";

constexpr const char* CountOwnerProperties = R"(
SELECT COUNT(*) AS propertycount
FROM property
WHERE ownerID = ?
)";

constexpr const char* CountRentRoll = R"(
SELECT COUNT(*) AS OnRentRollCount
FROM property
WHERE ownerID = ?
AND rentroll = 1
)";

constexpr const char* CountPaidLinks = R"(
SELECT COUNT(*) AS tasklinkspaid
FROM tasklink
WHERE paid = 1
AND taskID = ?
)";

constexpr const char* CountLinks = R"(
SELECT COUNT(*) AS allpaid
FROM tasklink
WHERE taskID = ?
)";

constexpr const char* SelectExpenseTitles = R"(
SELECT expensetitle
FROM expensecategory
ORDER BY category
LIMIT 7
)";

bool blank(const QString& value)
{
    return value.trimmed().isEmpty();
}

// Every counting lookup uses this helper with one bound key and returns whatever integer(0) yields
// after execFirst.
qint64 count(QSqlDatabase& db, const char* sql, const QVariant& key)
{
    Query q(db, QString::fromLatin1(sql));
    q.bind(key);
    q.execFirst();
    return q.integer(0);
}

} // namespace

QString TDM::GetPropertyAddress(const QString& propertyID)
{
    Query q(db(), QString::fromLatin1(SelectPropertyAddress));
    q.bind(propertyID);
    if (!q.execFirst())
        return QString();
    QString address = q.text(QStringLiteral("street"));
    // Blank parts are skipped, but the street always comes first, even if empty. Example: street
    // "1 Main St", a blank suburb and city "Town" give "1 Main St, Town".
    for (const char* column : {"suburb", "city", "state", "postcode", "country"}) {
        const QString value = q.text(QString::fromLatin1(column));
        if (!blank(value))
            address += QStringLiteral(", ") + value;
    }
    return address;
}

QString TDM::GetOwnerAddressDetails(qint64 ownerID)
{
    Query q(db(), QString::fromLatin1(SelectOwnerAddress));
    q.bind(ownerID);
    if (!q.execFirst())
        return QString();
    QString details;
    // Every kept line ends in a newline, so any non-empty result ends with one.
    auto line = [&details](const QString& text) { details += text + QLatin1Char('\n'); };
    // The name line appears only when there is a first name; a last name on its own is dropped.
    if (!blank(q.text(QStringLiteral("firstname"))))
        line(q.text(QStringLiteral("firstname")) + QLatin1Char(' ') + q.text(QStringLiteral("lastname")));
    for (const char* column : {"street", "suburb", "city"}) {
        const QString value = q.text(QString::fromLatin1(column));
        if (!blank(value))
            line(value);
    }
    // The postcode is printed only alongside a state.
    if (!blank(q.text(QStringLiteral("state"))))
        line(q.text(QStringLiteral("state")) + QLatin1Char(' ') + q.text(QStringLiteral("postcode")));
    return details;
}

QString TDM::GetOwnerName(qint64 ownerID)
{
    Query q(db(), QString::fromLatin1(SelectOwnerName));
    q.bind(ownerID);
    // A missing owner or a blank first name gives an empty string, even when a last name is set.
    if (!q.execFirst() || blank(q.text(QStringLiteral("firstname"))))
        return QString();
    return q.text(QStringLiteral("firstname")) + QLatin1Char(' ') + q.text(QStringLiteral("lastname"));
}

int TDM::PropertyExists(const QString& code)
{
    return int(count(db(), CountPropertyCode, code));
}

bool TDM::HasLiveLeases(const QString& propertyID)
{
    return count(db(), CountLiveLeases, propertyID) > 0;
}

int TDM::GetOwnerPropertyCount(qint64 ownerID)
{
    return int(count(db(), CountOwnerProperties, ownerID));
}

int TDM::GetRentRollCount(qint64 ownerID)
{
    return int(count(db(), CountRentRoll, ownerID));
}

int TDM::TasklinksPaid(qint64 taskID)
{
    return int(count(db(), CountPaidLinks, taskID));
}

bool TDM::TasklinksAllPaid(qint64 taskID)
{
    // This runs two separate counts. A task with no links gives 0 == 0, so it counts as all paid.
    return count(db(), CountPaidLinks, taskID) == count(db(), CountLinks, taskID);
}

int TDM::DaysInMonth(int year, int month)
{
    // Day 1 always exists, so the date is valid for any month from 1 to 12. Example: 2024 and 2
    // give 29.
    return QDate(year, month, 1).daysInMonth();
}

void TDM::GetExpenseTitle()
{
    // The array starts with seven empty strings. With fewer categories, the remaining slots stay
    // empty and still replace the old titles.
    std::array<QString, 7> titles;
    Query q(db(), QString::fromLatin1(SelectExpenseTitles));
    q.exec();
    // At most seven rows are read, in category order.
    for (std::size_t i = 0; i < titles.size() && q.next(); ++i)
        titles[i] = q.text(0);
    ExpenseTitles = titles;
}

QString TDM::GetGUID()
{
    // The result is the braced form in upper case.
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

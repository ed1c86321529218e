#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TDM;

// The month end's postage and handling charges: one expense of category "P" for each owner
// with business in the open period whose charged property earned income in it.
class PostageAndHandling {
public:
    static constexpr const char* Heading = "The Post and Handling cannot be processed because:\n";

    // The details proposed for a period ending on `end`.
    static QString proposedDetails(const QDate& end);

    // The failed checks, one line each, to show under Heading.
    static QStringList validate(const QDate& date, const QString& details, const QDate& start, const QDate& end);

    // Charges every owner once, on the period TDM::EOMStart to TDM::EOMEnd, after validate().
    // All or nothing, so that running it again after a failure cannot charge twice. `progress`
    // hears the owners done out of the owners found. Returns the number of owners charged.
    static int charge(TDM& dm, const QDate& date, const QString& details, bool withGST,
                      const std::function<void(int done, int total)>& progress = {});
};

#pragma once

#include <QString>
#include <QStringList>

// The checks of a postcode row about to be saved, and the question before one is deleted.
class PostcodeValidation {
public:
    // The failed checks, in order, each without the "\n - " lead; country is the box's text.
    static QStringList saveLines(const QString& postcode, const QString& country);
    static QString deleteQuestion(const QString& postcode);

    static constexpr const char* SaveHeading = "The postcode was not saved because:\n";
};

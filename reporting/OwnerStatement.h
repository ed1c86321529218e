#pragma once

#include <QString>
#include <QtGlobal>

class TDM;
class TReport;

// One owner's statement of the open period, prepared on the report host's engine: the host's
// owner members, the report query with the owner's rows and the options query, then the
// template laid out. The caller previews, prints or e-mails the prepared pages and closes the
// queries (TReport::RunReport does both the closing and the error box).
class OwnerStatement {
public:
    static constexpr const char* TemplateName = "OwnerStatement";
    static constexpr const char* Title = "Owner Statement";
    static constexpr const char* AttachmentName = "owner_statement.pdf";

    // The owner's open, unvoided rows dated within the period (by their date part), without
    // bonds and collected tenant charges, grouped by property and then by date. Each row carries
    // its property's heading, its income, fees (in total and by kind) and expenses as the owner
    // sees them, and the running balance from the opening balance.
    // Values: owner, first day, last day, opening balance.
    static QString sql();

    // Sets the host's closing balance too. Raises DbError or ReportError; a missing template is an error.
    static void prepare(TReport& host, TDM& dm, qint64 ownerID);

    // The salutation, the owner's name, then the options row's e-mail text.
    static QString emailBody(TDM& dm, const QString& ownerName);
};

#pragma once

#include "platform/money/Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
class TDM;

// A bank direct-entry (ABA) file: a descriptive record, one detail record per payment or debit,
// a balancing record on the trust account and a file total. Every record is exactly 120
// characters and CR LF; a value that would not fit its positions is refused, never cut or let
// push the record longer.
class AbaFile {
public:
    // The trust account's fields of the options row, as stored.
    struct Agency {
        QString userName;        // trust_company
        QString bankCode;        // trust_bank
        QString userNumber;      // trust_usernumber
        QString BSB;             // trust_BSB
        QString accountNumber;   // trust_accountno
        QString remitter;        // trust_usertrace

        static Agency fromOptions(Database& db);
    };

    struct Detail {
        QString party;   // who the line pays or debits, as messages name them
        QString BSB;
        QString accountNumber;
        Money amount;
        QString accountName;
        QString lodgementReference;
    };

    // Owner payments credit each owner and debit the trust account; tenant direct debits the reverse.
    enum class Direction { PayOwners, DebitTenants };

    static constexpr const char* ErrorHeading = "Error creating Electronic Payment file\n\n";

    AbaFile(Agency agency, Direction direction, const QDate& processDate);

    // What keeps the file from being written, one line per value, naming its party and field.
    QStringList problems(const QList<Detail>& details) const;

    // The records, each with its CR LF. Raises StepRefusal when problems() has any line.
    QList<QByteArray> records(const QList<Detail>& details) const;

    // Writes the records into the data module's work file, replacing any earlier one.
    void writeWorkFile(TDM& dm, const QList<Detail>& details) const;

    // The copy's name: the trust bank's code with ".aba".
    QString fileName() const;

    // Copies the work file into the folder under fileName(), replacing a file of that name, and
    // removes the work file once copied. Returns what went wrong, empty when all went well.
    QString copyWorkFile(TDM& dm, const QString& folder) const;

private:
    QString descriptiveRecord() const;
    QString detailRecord(const Detail& detail) const;
    QString balancingRecord(qint64 totalCents) const;
    QString totalRecord(qint64 totalCents, int count) const;

    Agency m_agency;
    Direction m_direction;
    QDate m_processDate;
};

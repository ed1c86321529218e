/*
 * Builds a bank direct-entry file from the trust account's options row and a list of payments,
 * then moves it into a folder. problems() checks every value against the character and width rules
 * of the records, and records() runs those checks before it lays out any line. The lines are the
 * descriptive record, one detail record per payment, a balancing record for their total and the
 * file total. writeWorkFile() puts the lines into the data module's work file, and copyWorkFile()
 * later copies that file under fileName() and removes it.
 */
#include "accounting/AbaFile.h"

#include "accounting/StepRefusal.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "shell/DataModule.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// The columns come in the same order as the Agency fields that fromOptions fills from them by
// position.
constexpr const char* SelectAgency = R"(
SELECT trust_company, trust_bank, trust_usernumber, trust_BSB, trust_accountno, trust_usertrace
FROM options
)";

constexpr int RecordWidth = 120;
constexpr qint64 MaxAmountCents = 1000000000;     // $10,000,000.00: refused from here on
constexpr qint64 MaxTotalCents = 10000000000;     // ten digits
constexpr int MaxRecords = 1000000;               // six digits of type 1 records

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Pads on the left with zeros to the width, so 12345 cents at width 10 gives "0000012345".
QString cents(qint64 value, int width)
{
    return TDM::StrPadLeft(QString::number(value), width, QLatin1Char('0'));
}

// Rounds to cents first and takes the rounded count divided by 100 as whole cents; every check and
// record here uses this figure.
qint64 centsOf(Money amount)
{
    return amount.roundedToCents().count() / 100;
}

// Only printable ASCII from space to tilde passes, so CR, LF and other control characters are
// refused. An empty string passes.
bool isPlainAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// Exactly seven characters: three digits, a hyphen and three digits. BSBs go into the records
// unpadded, so this form alone keeps their width.
bool isBsb(const QString& s)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]{3}-[0-9]{3}$"));
    return form.match(s).hasMatch();
}

// Adds one message per fault to the caller's list, each starting with the party, so the user can
// tell which payment or the trust account is meant.
struct FieldCheck {
    QString party;
    QStringList& lines;

    void ascii(const QString& field, const QString& value) const
    {
        if (!isPlainAscii(value))
            lines << QStringLiteral("%1: the %2 \"%3\" holds characters that are not plain ASCII.").arg(party, field, value);
    }
    // Checks characters before length, so a value that is both too long and not ASCII gives two
    // lines.
    void width(const QString& field, const QString& value, int most) const
    {
        ascii(field, value);
        if (value.size() > most)
            lines << QStringLiteral("%1: the %2 \"%3\" is longer than %4 characters.")
                         .arg(party, field, value, QString::number(most));
    }
    void bsb(const QString& field, const QString& value) const
    {
        if (!isBsb(value))
            lines << QStringLiteral("%1: the %2 \"%3\" is not in the form nnn-nnn.").arg(party, field, value);
    }
};

} // namespace

// With no options row the query finds nothing and a DbError is raised, instead of an agency of
// empty fields.
AbaFile::Agency AbaFile::Agency::fromOptions(Database& db)
{
    Query q(db.connection(), QString::fromLatin1(SelectAgency));
    if (!q.execFirst())
        throw DbError(QStringLiteral("The options row is missing."));
    return {q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5)};
}

AbaFile::AbaFile(Agency agency, Direction direction, const QDate& processDate)
    : m_agency(std::move(agency)), m_direction(direction), m_processDate(processDate)
{
}

// Gathers every fault instead of stopping at the first: the trust account first, then each payment
// in list order. An empty result means the file may be written.
QStringList AbaFile::problems(const QList<Detail>& details) const
{
    QStringList lines;
    const FieldCheck trust{QStringLiteral("Trust account (Options)"), lines};
    // The bank code goes into the descriptive record as it stands, so anything but exactly three
    // letters would shift the rest of the record.
    static const QRegularExpression bankCode(QStringLiteral("^[A-Za-z]{3}$"));
    if (!bankCode.match(m_agency.bankCode).hasMatch())
        lines << QStringLiteral("%1: the bank code \"%2\" is not 3 letters.").arg(trust.party, m_agency.bankCode);
    trust.width(QStringLiteral("company"), m_agency.userName, 26);
    trust.width(QStringLiteral("user number"), m_agency.userNumber, 6);
    trust.bsb(QStringLiteral("BSB"), m_agency.BSB);
    trust.width(QStringLiteral("account number"), m_agency.accountNumber, 9);
    trust.width(QStringLiteral("user trace"), m_agency.remitter, 16);

    // Only amounts that passed are added, so a refused amount does not also set off the total
    // check.
    qint64 total = 0;
    for (const Detail& d : details) {
        const FieldCheck line{d.party, lines};
        line.bsb(QStringLiteral("BSB"), d.BSB);
        line.width(QStringLiteral("account number"), d.accountNumber, 9);
        line.width(QStringLiteral("account name"), d.accountName, 32);
        line.width(QStringLiteral("lodgement reference"), d.lodgementReference, 18);
        const qint64 c = centsOf(d.amount);
        // The limit is 999,999,999 cents ($9,999,999.99), which fits the ten-digit amount field;
        // negative amounts are refused as well.
        if (c < 0 || c >= MaxAmountCents)
            lines << QStringLiteral("%1: the amount %2 is not between $0.00 and $9,999,999.99.")
                         .arg(d.party, d.amount.format(QStringLiteral("$#,##0.00")));
        else
            total += c;
    }
    // The balancing and total records write the total in ten digits, so 10,000,000,000 cents would
    // need eleven.
    if (total >= MaxTotalCents)
        lines << QStringLiteral("The total of the file is $100,000,000.00 or more.");
    // The count written is the payments plus the balancing record, in six digits. 999,998 payments
    // give 999,999 and pass; 999,999 payments give 1,000,000 and are refused.
    if (details.size() + 1 >= MaxRecords)
        lines << QStringLiteral("The file has more than 999,998 payments.");
    return lines;
}

QList<QByteArray> AbaFile::records(const QList<Detail>& details) const
{
    // Runs the checks itself, so no caller can get records built from values that break the
    // layout.
    const QStringList refused = problems(details);
    if (!refused.isEmpty())
        throw StepRefusal(refused.join(QLatin1Char('\n')));

    // The first three kinds of record are upper-cased, so an account name "Smith" is written
    // "SMITH". The total record holds only digits and blanks.
    QStringList text;
    text << descriptiveRecord().toUpper();
    qint64 total = 0;
    for (const Detail& d : details) {
        text << detailRecord(d).toUpper();
        // Uses the same centsOf rounding as the checks, so the balancing amount equals the sum of
        // the detail amounts written.
        total += centsOf(d.amount);
    }
    text << balancingRecord(total).toUpper();
    // Counts every type 1 record: one per payment plus the balancing record.
    text << totalRecord(total, int(details.size()) + 1);

    QList<QByteArray> lines;
    for (const QString& record : text) {
        Q_ASSERT(record.size() == RecordWidth);
        // Each record becomes bytes with CR LF added, giving 122 bytes per line.
        lines << record.toLatin1() + "\r\n";
    }
    return lines;
}

QString AbaFile::descriptiveRecord() const
{
    // The widths 1+17+2+3+7+26+6+12+6+40 make 120. This holds only because the bank code has been
    // checked to be three letters.
    return QStringLiteral("0") + blanks(17) + QStringLiteral("01") + m_agency.bankCode + blanks(7)
           + TDM::StrPadRight(m_agency.userName, 26, QLatin1Char(' ')) + TDM::StrPadLeft(m_agency.userNumber, 6, QLatin1Char('0'))
           + QStringLiteral("RENT PAYMENT") + m_processDate.toString(QStringLiteral("ddMMyy")) + blanks(40);
}

QString AbaFile::detailRecord(const Detail& d) const
{
    // Owner payments get code 50 on each owner's line and tenant debits code 13. balancingRecord()
    // puts the opposite code on the trust account.
    const QString code = m_direction == Direction::PayOwners ? QStringLiteral("50") : QStringLiteral("13");
    // The widths 1+7+9+1+2+10+32+18+7+9+16+8 make 120. Every line closes with the trust BSB,
    // account and remitter.
    return QStringLiteral("1") + d.BSB + TDM::StrPadLeft(d.accountNumber, 9, QLatin1Char(' ')) + blanks(1) + code
           + cents(centsOf(d.amount), 10) + TDM::StrPadRight(d.accountName, 32, QLatin1Char(' '))
           + TDM::StrPadRight(d.lodgementReference, 18, QLatin1Char(' ')) + m_agency.BSB
           + TDM::StrPadLeft(m_agency.accountNumber, 9, QLatin1Char('0')) + TDM::StrPadRight(m_agency.remitter, 16, QLatin1Char(' '))
           + QStringLiteral("00000000");
}

QString AbaFile::balancingRecord(qint64 totalCents) const
{
    const QString code = m_direction == Direction::PayOwners ? QStringLiteral("13") : QStringLiteral("50");
    const QString account = TDM::StrPadLeft(m_agency.accountNumber, 9, QLatin1Char('0'));
    const QString remitter = TDM::StrPadRight(m_agency.remitter, 16, QLatin1Char(' '));
    // The trust account takes the other side of the whole file. Its name fills 26 positions and
    // then blanks to 32, and the remitter 16 and then blanks to 18, matching a detail record's
    // widths.
    return QStringLiteral("1") + m_agency.BSB + account + blanks(1) + code + cents(totalCents, 10)
           + TDM::StrPadRight(TDM::StrPadRight(m_agency.userName, 26, QLatin1Char(' ')), 32, QLatin1Char(' '))
           + TDM::StrPadRight(remitter, 18, QLatin1Char(' ')) + m_agency.BSB + account + remitter + QStringLiteral("00000000");
}

QString AbaFile::totalRecord(qint64 totalCents, int count) const
{
    // With the balancing record, credits and debits each come to totalCents. The first ten-digit
    // amount is therefore zeros, and the next two both hold the total.
    return QStringLiteral("7999-999") + blanks(12) + QStringLiteral("0000000000") + cents(totalCents, 10)
           + cents(totalCents, 10) + blanks(24) + TDM::StrPadLeft(QString::number(count), 6, QLatin1Char('0')) + blanks(40);
}

// Builds the records before the old work file is touched. A refused file raises StepRefusal and
// leaves the earlier work file in place.
void AbaFile::writeWorkFile(TDM& dm, const QList<Detail>& details) const
{
    const QList<QByteArray> lines = records(details);
    const QString path = dm.BankFilePath();
    if (QFile::exists(path) && !QFile::remove(path))
        throw DbError(QStringLiteral("The work file %1 could not be replaced.").arg(path));
    for (const QByteArray& line : lines)
        dm.WriteBankLine(line);
}

QString AbaFile::fileName() const
{
    return m_agency.bankCode + QStringLiteral(".aba");
}

// Reports failures as text instead of raising. An existing target is removed first because
// QFile::copy does not overwrite. The work file is removed only after a successful copy, so a
// failed copy keeps it for another try.
QString AbaFile::copyWorkFile(TDM& dm, const QString& folder) const
{
    const QString work = dm.BankFilePath();
    const QString target = QDir(folder).filePath(fileName());
    if (QFile::exists(target) && !QFile::remove(target))
        return QStringLiteral("The bank file %1 could not be replaced.").arg(QDir::toNativeSeparators(target));
    QFile source(work);
    if (!source.copy(target))
        return QStringLiteral("The bank file could not be copied to %1: %2")
            .arg(QDir::toNativeSeparators(target), source.errorString());
    if (!QFile::remove(work))
        return QStringLiteral("The bank file was copied to %1, but the work file %2 could not be removed.")
            .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(work));
    return QString();
}

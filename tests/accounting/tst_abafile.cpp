/*
 * Tests the bank file writer. Written work files are compared byte for byte with stored expected
 * files, and the same file must come out of owner payments posted in the database. Other tests
 * cover the rounding of sub-cent amounts, the checks that refuse a bad line or trust account
 * before anything is written, and the work file's permissions, copying and replacement. Each test
 * builds its own Program, so the work file lies in a fresh temporary folder.
 */
#include "accounting/AbaFile.h"
#include "accounting/OwnerPayments.h"
#include "accounting/StepRefusal.h"
#include "platform/db/Query.h"
#include "shell/DataModule.h"
#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_AbaFile : public QObject {
    Q_OBJECT
private slots:
    void filesMatchExpected_data();
    void filesMatchExpected();
    void postedOwnerPaymentsMakeTheFile();
    void subCentAmountsKeepTotalsEqualToLines();
    void refusals_data();
    void refusals();
    void workFileIsOwnerOnlyAndRemovedOnceCopied();
    void secondRunReplacesTheCopy();
    void failedCopyIsReportedAndKeepsTheWorkFile();
};

namespace {

// The six trust-account values, in the same order as the options columns set in
// postedOwnerPaymentsMakeTheFile, so both ways of building an Agency must give the same file.
AbaFile::Agency agency()
{
    return {QStringLiteral("Harbour Realty Trust"), QStringLiteral("WBC"), QStringLiteral("1234"),
            QStringLiteral("034-002"), QStringLiteral("123456"), QStringLiteral("Harbour Realty")};
}

AbaFile::Detail detail(const QString& bsb, const QString& account, Money amount, const QString& name,
                       const QString& lodge)
{
    // The first field is "Owner " plus the name. Refusal messages put it first, as in "Owner
    // <name>: ...".
    return {QStringLiteral("Owner ") + name, bsb, account, amount, name, lodge};
}

QByteArray expectedFile(const QString& name)
{
    // The expected files are found through QUORVALEN_SOURCE_DIR. When that variable or the file is
    // missing, qFatal stops the whole run instead of failing one comparison.
    QFile f(qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/tests/accounting/expected/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing expected file %s", qPrintable(f.fileName()));
    return f.readAll();
}

bool ownerOnly(const QString& path)
{
    // All group and other bits must be clear, and the owner must be able to read and write; the
    // owner's execute bit may be either way.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions p = QFile::permissions(path);
    return (p & others) == 0 && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array, so the comparison that uses it fails and the helper
    // itself does not.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Program {
    QTemporaryDir dir;
    TDM dm;
    // Each Program has its own temporary AppDir, ending in a slash, so no test sees another test's
    // work file.
    Program() { dm.AppDir = dir.path() + QLatin1Char('/'); }
    QString workFile() const { return dm.BankFilePath(); }
};

// A fixed processing date keeps the written files comparable byte for byte with the stored
// expected ones.
const QDate ProcessDate(2008, 1, 31);

} // namespace

void tst_AbaFile::filesMatchExpected_data()
{
    // The direction is stored as an int and cast back in the test.
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<AbaFile::Detail>>("details");
    QTest::addColumn<QString>("expected");

    // $123.45, $0.05, an account of 6 digits, lower-case name and reference, a total of $100,000.00.
    QTest::newRow("owner payments") << int(AbaFile::Direction::PayOwners)
        << QList<AbaFile::Detail>{
               detail(QStringLiteral("062-000"), QStringLiteral("123456"), Money::fromCents(12345),
                      QStringLiteral("olive owner"), QStringLiteral("rent jan")),
               detail(QStringLiteral("083-170"), QStringLiteral("55555"), Money::fromCents(9987650),
                      QStringLiteral("McDonald & Sons Pty"), QString()),
               detail(QStringLiteral("083-170"), QStringLiteral("987654321"), Money::fromCents(5),
                      QStringLiteral("P Payee"), QStringLiteral("Owner Payment"))}
        << QStringLiteral("owner-payments.aba");
    QTest::newRow("tenant direct debits") << int(AbaFile::Direction::DebitTenants)
        << QList<AbaFile::Detail>{detail(QStringLiteral("062-000"), QStringLiteral("11223344"), Money::fromDollars(350),
                                         QStringLiteral("Tess Tenant"), QStringLiteral("L12 rent"))}
        << QStringLiteral("tenant-debits.aba");
    // An empty list still writes a file, which is compared with empty.aba.
    QTest::newRow("no payments") << int(AbaFile::Direction::PayOwners) << QList<AbaFile::Detail>()
                                 << QStringLiteral("empty.aba");
}

void tst_AbaFile::filesMatchExpected()
{
    QFETCH(int, direction);
    QFETCH(QList<AbaFile::Detail>, details);
    QFETCH(QString, expected);

    Program p;
    const AbaFile file(agency(), AbaFile::Direction(direction), ProcessDate);
    file.writeWorkFile(p.dm, details);
    // The whole file is compared, so any change in field widths, padding or line endings shows up
    // here.
    QCOMPARE(readFile(p.workFile()), expectedFile(expected));
}

// STEP 7 then STEP 11: the owners' bank details through `bankfile` and the options row's trust
// account into the same file as above.
void tst_AbaFile::postedOwnerPaymentsMakeTheFile()
{
    ConnectedDataModule c;
    c.exec(QStringLiteral("UPDATE options SET trust_company = 'Harbour Realty Trust', trust_bank = 'WBC', "
                          "trust_usernumber = '1234', trust_BSB = '034-002', trust_accountno = '123456', "
                          "trust_usertrace = 'Harbour Realty'"));
    struct Payee {
        const char* bsb;
        const char* account;
        const char* name;
        const char* lodge;
        qint64 cents;
    };
    // The payees come in a different order from the "owner payments" row above, yet must give the
    // same expected file, so this also checks the order in which the details come out. The empty
    // lodgement reference here stands where that row has a null QString.
    for (const Payee& p : {Payee{"083-170", "987654321", "P Payee", "Owner Payment", 5},
                           Payee{"062-000", "123456", "olive owner", "rent jan", 12345},
                           Payee{"083-170", "55555", "McDonald & Sons Pty", "", 9987650}}) {
        // Each owner, marked bankfile, gets one monthly row for property 'P' that carries the
        // payment as chqamount.
        const qint64 owner = Fixture::insertOwner(c.db(), {.BSB = QLatin1String(p.bsb), .accountnum = QLatin1String(p.account),
                                                           .accname = QLatin1String(p.name), .lodgeref = QLatin1String(p.lodge),
                                                           .bankfile = true});
        Query(c.db().connection(), QStringLiteral("INSERT INTO monthly (propertyID, ownerID, ownersname, chqamount) VALUES ('P', ?, ?, ?)"))
            .bind(owner).bind(QString::fromLatin1(p.name)).bind(Money::fromCents(p.cents)).exec();
    }
    // Posting comes first, in the step order given above.
    OwnerPayments::post(c.db(), OwnerPayments::load(c.db()), ProcessDate);

    const AbaFile file(AbaFile::Agency::fromOptions(c.db()), AbaFile::Direction::PayOwners, ProcessDate);
    file.writeWorkFile(c.dm, OwnerPayments::bankFileDetails(c.db()));
    QCOMPARE(readFile(c.dm.BankFilePath()), expectedFile(QStringLiteral("owner-payments.aba")));
}

void tst_AbaFile::subCentAmountsKeepTotalsEqualToLines()
{
    const AbaFile file(agency(), AbaFile::Direction::DebitTenants, ProcessDate);
    // fromCount takes ten-thousandths: 100050 is 10.0050, which rounds to 10.01 and is written as
    // 1001 cents.
    const Money tenPointFiveCents = Money::fromCount(100050);   // 10.0050 rounds to 10.01
    const QList<QByteArray> lines = file.records({detail(QStringLiteral("062-000"), QStringLiteral("1"), tenPointFiveCents,
                                                         QStringLiteral("A"), QString()),
                                                  detail(QStringLiteral("062-000"), QStringLiteral("2"), tenPointFiveCents,
                                                         QStringLiteral("B"), QString())});
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[1].mid(20, 10), QByteArray("0000001001"));
    QCOMPARE(lines[2].mid(20, 10), QByteArray("0000001001"));
    // The sum is taken over the rounded lines, 1001 + 1001 = 2002. Rounding the exact sum of
    // 20.0100 would give 2001, and the totals would no longer match the lines.
    QCOMPARE(lines[3].mid(20, 10), QByteArray("0000002002"));
    // Characters 31 to 50 of the last record hold two ten-digit totals, both 2002 here.
    QCOMPARE(lines[4].mid(30, 20), QByteArray("00000020020000002002"));
}

void tst_AbaFile::refusals_data()
{
    QTest::addColumn<AbaFile::Agency>("trust");
    QTest::addColumn<AbaFile::Detail>("line");
    QTest::addColumn<QString>("message");

    const AbaFile::Detail good = detail(QStringLiteral("062-000"), QStringLiteral("123456"), Money::fromDollars(5),
                                        QStringLiteral("Olive Owner"), QStringLiteral("RENT"));
    // Each row copies a good detail or agency and changes one field. Exactly one problem is
    // therefore expected, and refusals compares against a one-item list.
    auto with = [&](auto change) { AbaFile::Detail d = good; change(d); return d; };
    auto trustWith = [&](auto change) { AbaFile::Agency a = agency(); change(a); return a; };

    QTest::newRow("BSB without hyphen") << agency() << with([](auto& d) { d.BSB = QStringLiteral("062000"); })
        << QStringLiteral("Owner Olive Owner: the BSB \"062000\" is not in the form nnn-nnn.");
    // Blank digits around the hyphen are refused in the same way as a missing hyphen.
    QTest::newRow("BSB of the empty mask") << agency() << with([](auto& d) { d.BSB = QStringLiteral("   -   "); })
        << QStringLiteral("Owner Olive Owner: the BSB \"   -   \" is not in the form nnn-nnn.");
    QTest::newRow("account of 10") << agency() << with([](auto& d) { d.accountNumber = QStringLiteral("1234567890"); })
        << QStringLiteral("Owner Olive Owner: the account number \"1234567890\" is longer than 9 characters.");
    QTest::newRow("name of 33") << agency() << with([](auto& d) { d.accountName = QString(33, QLatin1Char('N')); })
        << QStringLiteral("Owner Olive Owner: the account name \"%1\" is longer than 32 characters.").arg(QString(33, QLatin1Char('N')));
    QTest::newRow("reference of 19") << agency() << with([](auto& d) { d.lodgementReference = QString(19, QLatin1Char('R')); })
        << QStringLiteral("Owner Olive Owner: the lodgement reference \"%1\" is longer than 18 characters.").arg(QString(19, QLatin1Char('R')));
    QTest::newRow("accented name") << agency() << with([](auto& d) { d.accountName = QStringLiteral("Zoë Owner"); })
        << QStringLiteral("Owner Olive Owner: the account name \"Zoë Owner\" holds characters that are not plain ASCII.");
    // The limits are exact: $9,999,999.99 plus one cent is refused, and so is $0.00 minus one
    // cent.
    QTest::newRow("ten million") << agency() << with([](auto& d) { d.amount = Money::fromDollars(10000000); })
        << QStringLiteral("Owner Olive Owner: the amount $10,000,000.00 is not between $0.00 and $9,999,999.99.");
    QTest::newRow("negative") << agency() << with([](auto& d) { d.amount = Money::fromCents(-1); })
        << QStringLiteral("Owner Olive Owner: the amount -$0.01 is not between $0.00 and $9,999,999.99.");
    QTest::newRow("bank code of 4") << trustWith([](auto& a) { a.bankCode = QStringLiteral("WBCX"); }) << good
        << QStringLiteral("Trust account (Options): the bank code \"WBCX\" is not 3 letters.");
    QTest::newRow("no bank code") << trustWith([](auto& a) { a.bankCode.clear(); }) << good
        << QStringLiteral("Trust account (Options): the bank code \"\" is not 3 letters.");
    QTest::newRow("company of 27") << trustWith([](auto& a) { a.userName = QString(27, QLatin1Char('C')); }) << good
        << QStringLiteral("Trust account (Options): the company \"%1\" is longer than 26 characters.").arg(QString(27, QLatin1Char('C')));
    QTest::newRow("user number of 7") << trustWith([](auto& a) { a.userNumber = QStringLiteral("1234567"); }) << good
        << QStringLiteral("Trust account (Options): the user number \"1234567\" is longer than 6 characters.");
    QTest::newRow("trust BSB") << trustWith([](auto& a) { a.BSB = QStringLiteral("34-002"); }) << good
        << QStringLiteral("Trust account (Options): the BSB \"34-002\" is not in the form nnn-nnn.");
    QTest::newRow("user trace of 17") << trustWith([](auto& a) { a.remitter = QString(17, QLatin1Char('T')); }) << good
        << QStringLiteral("Trust account (Options): the user trace \"%1\" is longer than 16 characters.").arg(QString(17, QLatin1Char('T')));
}

void tst_AbaFile::refusals()
{
    QFETCH(AbaFile::Agency, trust);
    QFETCH(AbaFile::Detail, line);
    QFETCH(QString, message);

    Program p;
    const AbaFile file(trust, AbaFile::Direction::PayOwners, ProcessDate);
    // problems lists the faults without writing anything, and writeWorkFile must refuse with
    // exactly the same text.
    QCOMPARE(file.problems({line}), QStringList{message});
    try {
        file.writeWorkFile(p.dm, {line});
        QFAIL("the file was written");
    } catch (const StepRefusal& refusal) {
        QCOMPARE(refusal.message(), message);
    }
    // The refusal comes before anything is written, so the fresh folder holds no work file.
    QVERIFY(!QFile::exists(p.workFile()));
}

void tst_AbaFile::workFileIsOwnerOnlyAndRemovedOnceCopied()
{
    Program p;
    QTemporaryDir bankFolder;
    const AbaFile file(agency(), AbaFile::Direction::PayOwners, ProcessDate);
    // A file without details is enough to check the permissions and the copy.
    file.writeWorkFile(p.dm, {});
    QVERIFY(ownerOnly(p.workFile()));

    // An empty report means the copy succeeded. The work file is then removed, and the copy keeps
    // owner-only permissions.
    QCOMPARE(file.copyWorkFile(p.dm, bankFolder.path()), QString());
    QVERIFY(!QFile::exists(p.workFile()));
    // The copy is named after the bank code that agency() supplies, plus .aba.
    const QString copy = bankFolder.filePath(QStringLiteral("WBC.aba"));
    QCOMPARE(readFile(copy), expectedFile(QStringLiteral("empty.aba")));
    QVERIFY(ownerOnly(copy));
}

void tst_AbaFile::secondRunReplacesTheCopy()
{
    Program p;
    QTemporaryDir bankFolder;
    const AbaFile file(agency(), AbaFile::Direction::PayOwners, ProcessDate);
    file.writeWorkFile(p.dm, {detail(QStringLiteral("062-000"), QStringLiteral("1"), Money::fromDollars(1),
                                     QStringLiteral("A"), QString())});
    QCOMPARE(file.copyWorkFile(p.dm, bankFolder.path()), QString());
    // A work file left behind by a cancelled run is replaced too.
    QFile stale(p.workFile());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();

    // The stale work file is overwritten, and the new copy replaces the one-detail WBC.aba from
    // the first run, so the result matches empty.aba.
    file.writeWorkFile(p.dm, {});
    QCOMPARE(file.copyWorkFile(p.dm, bankFolder.path()), QString());
    QCOMPARE(readFile(bankFolder.filePath(QStringLiteral("WBC.aba"))), expectedFile(QStringLiteral("empty.aba")));
}

void tst_AbaFile::failedCopyIsReportedAndKeepsTheWorkFile()
{
    Program p;
    const AbaFile file(agency(), AbaFile::Direction::PayOwners, ProcessDate);
    file.writeWorkFile(p.dm, {});
    // A folder that does not exist inside the temporary folder makes the copy fail.
    const QString missing = p.dir.filePath(QStringLiteral("no such folder"));
    const QString report = file.copyWorkFile(p.dm, missing);
    QVERIFY2(report.startsWith(QStringLiteral("The bank file could not be copied to ") + missing), qPrintable(report));
    // The work file survives unchanged, so the copy can be tried again.
    QCOMPARE(readFile(p.workFile()), expectedFile(QStringLiteral("empty.aba")));
}

QTEST_MAIN(tst_AbaFile)
#include "tst_abafile.moc"

/*
 * Tests the posting of owner payments taken from the monthly table. load gives one line per
 * monthly row, with an amount and an offered post. checkPost and checkPostingDate return a refusal
 * text, or an empty one when the value is accepted. post checks every line, then writes "OP" trans
 * rows and replaces the bank file rows inside the caller's transaction, and it returns how many
 * payments it wrote. bankFileDetails reads the bank file back as ABA details.
 */
#include "accounting/OwnerPayments.h"
#include "accounting/StepRefusal.h"
#include "tests/support/ConnectedDataModule.h"
#include "tests/support/Fixture.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"

#include <QLocale>
#include <QTest>

class tst_OwnerPayments : public QObject {
    Q_OBJECT
private slots:
    void offeredAmountsAreWholeCents();
    void postRule_data();
    void postRule();
    void postingDate_data();
    void postingDate();
    void postsPaymentsAndBankRows();
    void postingAgainReplacesBankRows();
    void emptyStatementEmptiesBankFile();
    void refusesPaymentsBreakingTheRule_data();
    void refusesPaymentsBreakingTheRule();
    void failedPostingLeavesNothing();
    void bankFileDetailsInBsbOrder();
};

namespace {

// Inserts one monthly row. Only the five columns bound here are set.
void insertMonthly(Database& db, const QString& property, qint64 owner, const QString& name, Money opening, Money chq)
{
    Query(db.connection(), QStringLiteral("INSERT INTO monthly (propertyID, ownerID, ownersname, ownersopeningbalance, chqamount) "
                                          "VALUES (?, ?, ?, ?, ?)"))
        .bind(property).bind(owner).bind(name).bind(opening).bind(chq).exec();
}

OwnerPayments::Line line(Money amount, Money post)
{
    // A line for Olive Owner on PROP1, owner 1.
    return {QStringLiteral("PROP1"), 1, QStringLiteral("Olive Owner"), amount, post};
}

// Posting on this day gives the ref OP080131.
const QDate Posting(2008, 1, 31);

} // namespace

void tst_OwnerPayments::offeredAmountsAreWholeCents()
{
    ConnectedDataModule f;
    insertMonthly(f.db(), QStringLiteral("P2"), 2, QStringLiteral("Zed Zulu"), Money::fromDollars(10), Money::fromDollars(-30));
    // fromCount works in ten-thousandths, so 1000000 is 100.0000.
    insertMonthly(f.db(), QStringLiteral("P9"), 1, QStringLiteral("Ann Able"), Money::fromCount(1000000), Money::fromCount(4567));
    insertMonthly(f.db(), QStringLiteral("P1"), 1, QStringLiteral("Ann Able"), Money(), Money::fromCount(999999));

    // The lines come back with both Ann Able lines, P1 before P9, ahead of Zed Zulu's P2.
    const QList<OwnerPayments::Line> lines = OwnerPayments::load(f.db());
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].propertyID, QStringLiteral("P1"));
    // The amount is the opening balance plus the cheque amount: 0 + 99.9999.
    QCOMPARE(lines[0].amount.toString4(), QStringLiteral("99.9999"));
    // The offered post is cut down to whole cents, so 99.9999 becomes 99.99 rather than being
    // rounded up to 100.00.
    QCOMPARE(lines[0].post.toString4(), QStringLiteral("99.9900"));
    QCOMPARE(lines[1].propertyID, QStringLiteral("P9"));
    QCOMPARE(lines[1].amount.toString4(), QStringLiteral("100.4567"));
    QCOMPARE(lines[1].post.toString4(), QStringLiteral("100.4500"));
    QCOMPARE(lines[2].ownerID, qint64(2));
    // 10.00 + −30.00 = −20.00. A negative amount comes through as it is.
    QCOMPARE(lines[2].amount.toString4(), QStringLiteral("-20.0000"));
}

void tst_OwnerPayments::postRule_data()
{
    QTest::addColumn<Money>("amount");
    QTest::addColumn<Money>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the whole amount") << Money::fromCents(10050) << Money::fromCents(10050) << true;
    QTest::newRow("zero") << Money::fromCents(10050) << Money() << true;
    QTest::newRow("a cent more") << Money::fromCents(10050) << Money::fromCents(10051) << false;
    QTest::newRow("below zero") << Money::fromCents(10050) << Money::fromCents(-1) << false;
    // With a negative amount even zero is above the limit, so no post value is accepted.
    QTest::newRow("negative amount takes nothing") << Money::fromCents(-500) << Money() << false;
}

void tst_OwnerPayments::postRule()
{
    QFETCH(Money, amount);
    QFETCH(Money, value);
    QFETCH(bool, accepted);
    QCOMPARE(OwnerPayments::checkPost(line(amount, amount), value),
             accepted ? QString() : QStringLiteral("The Post figure cannot be more than the Amount figure OR less than 0.00"));
}

void tst_OwnerPayments::postingDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("first day") << QDate(2008, 1, 1) << true;
    QTest::newRow("last day") << QDate(2008, 1, 31) << true;
    QTest::newRow("day before") << QDate(2007, 12, 31) << false;
    QTest::newRow("day after") << QDate(2008, 2, 1) << false;
}

void tst_OwnerPayments::postingDate()
{
    QFETCH(QDate, date);
    QFETCH(bool, accepted);
    const QDate start(2008, 1, 1), end(2008, 1, 31);
    // The refusal shows both ends of the range in the locale's short date format.
    const QLocale locale;
    const QString refusal = QStringLiteral("The Posting Date must be within the Opening / Closing date range (")
                            + locale.toString(start, QLocale::ShortFormat) + QStringLiteral(" - ")
                            + locale.toString(end, QLocale::ShortFormat) + QStringLiteral(")");
    // Both ends of the range are inclusive.
    QCOMPARE(OwnerPayments::checkPostingDate(date, start, end), accepted ? QString() : refusal);
}

void tst_OwnerPayments::postsPaymentsAndBankRows()
{
    ConnectedDataModule f;
    const qint64 banked = Fixture::insertOwner(f.db(), {.firstname = QStringLiteral("Ann"), .lastname = QStringLiteral("Able"),
                                                      .BSB = QStringLiteral("062-000"), .accountnum = QStringLiteral("111"),
                                                      .accname = QStringLiteral("A ABLE"), .lodgeref = QStringLiteral("JAN"),
                                                      .bankfile = true});
    const qint64 cheque = Fixture::insertOwner(f.db(), {.firstname = QStringLiteral("Bob"), .bankfile = false});
    insertMonthly(f.db(), QStringLiteral("P1"), banked, QStringLiteral("Ann Able"), Money(), Money::fromDollars(500));
    insertMonthly(f.db(), QStringLiteral("P2"), banked, QStringLiteral("Ann Able"), Money(), Money::fromDollars(70));
    insertMonthly(f.db(), QStringLiteral("P3"), cheque, QStringLiteral("Bob Owner"), Money(), Money::fromDollars(90));
    insertMonthly(f.db(), QStringLiteral("P4"), cheque, QStringLiteral("Bob Owner"), Money(), Money::fromDollars(40));

    // post runs inside the caller's transaction, which the caller commits.
    f.db().StartTransaction();
    QList<OwnerPayments::Line> lines = OwnerPayments::load(f.db());
    lines[1].post = Money::fromCents(2550);   // part of P2
    lines[3].post = Money();                   // P4 not paid
    // P4's post of zero writes nothing, so three payments are counted.
    QCOMPARE(OwnerPayments::post(f.db(), lines, Posting), 3);
    f.db().Commit();

    // Each payment becomes an "OP" row under the ref from the posting date, with the post as its
    // gross; 25.50 is stored as 255000.
    QCOMPARE(f.rows(QStringLiteral("SELECT propertyID, ownerID, \"date\", ref, detail, net, tax, gross, category, transtype, "
                                   "paymenttype, leaseID, taskID, comm, eomID, voidID FROM trans ORDER BY transID")),
             (QStringList{QStringLiteral("P1|%1|2008-01-31|OP080131|Payment to Owner|5000000|0|5000000|-|OP|-|NULL|NULL|NULL|NULL|NULL").arg(banked),
                          QStringLiteral("P2|%1|2008-01-31|OP080131|Payment to Owner|255000|0|255000|-|OP|-|NULL|NULL|NULL|NULL|NULL").arg(banked),
                          QStringLiteral("P3|%1|2008-01-31|OP080131|Payment to Owner|900000|0|900000|-|OP|-|NULL|NULL|NULL|NULL|NULL").arg(cheque)}));
    // Only owners flagged for the bank file get bank rows, with transcode 50, the account name,
    // and the lodgement reference as the description.
    QCOMPARE(f.rows(QStringLiteral("SELECT BSB, accno, transcode, credamount, accname, \"desc\" FROM bankfile ORDER BY bankfileID")),
             (QStringList{QStringLiteral("062-000|111|50|5000000|A ABLE|JAN"), QStringLiteral("062-000|111|50|255000|A ABLE|JAN")}));
}

void tst_OwnerPayments::postingAgainReplacesBankRows()
{
    ConnectedDataModule f;
    const qint64 owner = Fixture::insertOwner(f.db(), {.bankfile = true});
    insertMonthly(f.db(), QStringLiteral("P1"), owner, QStringLiteral("Olive Owner"), Money(), Money::fromDollars(10));
    const QList<OwnerPayments::Line> lines = OwnerPayments::load(f.db());
    // Posted twice without a transaction of its own.
    OwnerPayments::post(f.db(), lines, Posting);
    OwnerPayments::post(f.db(), lines, Posting);
    // The second post replaces the first one's bank rows instead of adding to them.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM bankfile")).toInt(), 1);
}

void tst_OwnerPayments::emptyStatementEmptiesBankFile()
{
    ConnectedDataModule f;
    Query(f.db().connection(), QStringLiteral("INSERT INTO bankfile (BSB, credamount) VALUES ('000-000', 1)")).exec();
    // With no monthly rows nothing is posted, yet the bank file is still emptied.
    QCOMPARE(OwnerPayments::post(f.db(), OwnerPayments::load(f.db()), Posting), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM bankfile")).toInt(), 0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM trans")).toInt(), 0);
}

void tst_OwnerPayments::refusesPaymentsBreakingTheRule_data()
{
    QTest::addColumn<Money>("post");
    QTest::addColumn<QString>("message");
    QTest::newRow("more than the amount") << Money::fromCents(10001)
        << "Olive Owner (PROP1): The Post figure cannot be more than the Amount figure OR less than 0.00";
    // 99.9950 is within the amount, so it passes the post rule, but it is refused for not being in
    // whole cents.
    QTest::newRow("part of a cent") << Money::fromCount(999950) << "Olive Owner (PROP1): the payment 99.9950 is not in whole cents.";
}

void tst_OwnerPayments::refusesPaymentsBreakingTheRule()
{
    QFETCH(Money, post);
    QFETCH(QString, message);
    ConnectedDataModule f;
    Query(f.db().connection(), QStringLiteral("INSERT INTO bankfile (BSB, credamount) VALUES ('000-000', 1)")).exec();
    try {
        // The first line is valid and the second breaks a rule.
        OwnerPayments::post(f.db(), {line(Money::fromDollars(100), Money::fromDollars(1)), line(Money::fromDollars(100), post)}, Posting);
        QFAIL("posted");
    } catch (const StepRefusal& refusal) {
        // The refusal names the owner and the property before the rule that failed.
        QCOMPARE(refusal.message(), message);
    }
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM trans")).toInt(), 0);
    // Every line is checked before anything is written, so the earlier valid line posts nothing
    // and the old bank row stays.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM bankfile")).toInt(), 1);
}

void tst_OwnerPayments::failedPostingLeavesNothing()
{
    ConnectedDataModule f;
    const qint64 good = Fixture::insertOwner(f.db(), {.firstname = QStringLiteral("Ann"), .bankfile = true});
    const qint64 failing = Fixture::insertOwner(f.db(), {.accname = QStringLiteral("FAIL"), .bankfile = true});
    insertMonthly(f.db(), QStringLiteral("P1"), good, QStringLiteral("Ann Owner"), Money(), Money::fromDollars(10));
    insertMonthly(f.db(), QStringLiteral("P2"), failing, QStringLiteral("Olive Owner"), Money(), Money::fromDollars(20));
    // Makes the bank insert for the second owner fail with a database error.
    f.db().execute(QStringLiteral("CREATE TEMP TRIGGER fail_bank BEFORE INSERT ON bankfile WHEN NEW.accname = 'FAIL' "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));

    // Inside the month end's transaction, which goes on after the failed step.
    f.db().StartTransaction();
    // A row written earlier in the same transaction, before post runs.
    Fixture::insertTrans(f.db(), {.transtype = QStringLiteral("R"), .ownerID = good});
    const QList<OwnerPayments::Line> lines = OwnerPayments::load(f.db());
    QVERIFY_THROWS_EXCEPTION(DbError, OwnerPayments::post(f.db(), lines, Posting));
    // The failed post takes back only its own rows, and the earlier "R" row survives.
    QCOMPARE(f.rows(QStringLiteral("SELECT transtype FROM trans")), QStringList{QStringLiteral("R")});
    // The old bank rows are gone, and none of the new ones were kept.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM bankfile")).toInt(), 0);

    f.db().execute(QStringLiteral("DROP TRIGGER fail_bank"));
    // Once the trigger is dropped, the same lines post in the same transaction.
    QCOMPARE(OwnerPayments::post(f.db(), lines, Posting), 2);
    f.db().Commit();
    QCOMPARE(f.rows(QStringLiteral("SELECT transtype, gross FROM trans ORDER BY transID")),
             (QStringList{QStringLiteral("R|4000000"), QStringLiteral("OP|100000"), QStringLiteral("OP|200000")}));
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM bankfile")).toInt(), 2);
}

void tst_OwnerPayments::bankFileDetailsInBsbOrder()
{
    ConnectedDataModule f;
    // Three bank rows are inserted out of order. YOLANDA's has a NULL description.
    for (const char* row : {"'083-170', '222', 1000000, 'ZED', 'Z'", "'062-000', '999', 20000, 'YOLANDA', NULL",
                            "'062-000', '111', 5, 'XAVIER', 'X'"})
        f.db().execute(QStringLiteral("INSERT INTO bankfile (BSB, accno, credamount, accname, \"desc\") VALUES (%1)")
                         .arg(QLatin1String(row)));
    // Within BSB 062-000, XAVIER's row comes before YOLANDA's, and 083-170 comes last.
    const QList<AbaFile::Detail> details = OwnerPayments::bankFileDetails(f.db());
    QCOMPARE(details.size(), 3);
    // The party names the account as Owner account, with the account name in quotes.
    QCOMPARE(details[0].party, QStringLiteral("Owner account \"XAVIER\""));
    QCOMPARE(details[0].accountNumber, QStringLiteral("111"));
    QCOMPARE(details[0].amount, Money::fromCount(5));
    QCOMPARE(details[1].accountName, QStringLiteral("YOLANDA"));
    // A NULL description becomes an empty lodgement reference.
    QCOMPARE(details[1].lodgementReference, QString());
    QCOMPARE(details[2].BSB, QStringLiteral("083-170"));
    // The stored count 1000000 reads back as 100.00 dollars.
    QCOMPARE(details[2].amount, Money::fromDollars(100));
}

QTEST_MAIN(tst_OwnerPayments)
#include "tst_ownerpayments.moc"

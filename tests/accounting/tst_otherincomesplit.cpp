/*
 * Tests the logic of other income received and spent in one operation, with no window: Entry is
 * the whole operation and Item is one of its spending lines. validate gives the refusal lines in
 * order and, through ItemMarks, the failed cells of each item. gst, categories, balance and
 * balanced are checked on their own. operation() is run through the Receipting fixture, which asks
 * questions through a scripted responder and sends refs to preview, so the tests can check what
 * saving, refusing and declining leave in the trans, receipt and options tables.
 */
#include "support/Fixture.h"
#include "support/ReceiptingTest.h"
#include "support/TableRows.h"

#include "accounting/OtherIncomeSplit.h"

#include <QTest>

#include <memory>

using Entry = OtherIncomeSplit::Entry;
using Item = OtherIncomeSplit::Item;
// Lets Entry and Item serve as typed columns in the QTest data tables below.
Q_DECLARE_METATYPE(OtherIncomeSplit::Entry)
Q_DECLARE_METATYPE(OtherIncomeSplit::Item)

// Other income received and spent in one operation, without its window: the checks of Accept,
// the GST of each item, and the rows and receipt that saving writes.
class tst_OtherIncomeSplit : public QObject, public ReceiptingTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksInOrder_data();
    void checksInOrder();
    void gstOfAnItem_data();
    void gstOfAnItem();
    void categoriesKeepLetterAndFlagApart();
    void balanceAndItsColour_data();
    void balanceAndItsColour();
    void savingWritesIncomeThenItemsAndTheReceipt();
    void unbalancedSplitWritesNothing();
    void noLeavesEveryTableAndTheNumber();

private:

    // The lease made in init, with a second tenant, which the tests that save use.
    qint64 m_lease = 0;
};

namespace {

Money m(const char* text)
{
    // Dereferences the parse result without checking it, so only literals that parse are passed.
    return *Money::parse(QString::fromLatin1(text));
}

Item item(const char* type, const char* category, bool gst, const char* amount, QDate date = QDate(2024, 7, 3))
{
    // Every item made here has the details "Plumber", unless a test overrides them.
    return Item{date, QString::fromLatin1(type), QString::fromLatin1(category), gst, QStringLiteral("Plumber"), m(amount)};
}

// Valid as it stands: 110.00 received, spent on one expense in a category with GST.
Entry valid(qint64 owner, qint64 lease)
{
    // The fee choices below are all set to false, so the other tests can switch on each one by
    // itself.
    Entry e;
    e.pick = ReceiptingTest::leasePick(owner, lease, QStringLiteral("Tess Tenant, Tom Tenant"));
    e.date = QDate(2024, 7, 3);
    e.paymentType = QStringLiteral("EFTPOS");
    e.details = QStringLiteral("Insurance claim");
    e.amount = m("110");
    e.commission = e.management = e.userDefined = false;
    // One GST expense of 110.00 that uses up the whole amount, so the balance is 0.00.
    e.items = {item("Expense", "A", true, "110")};
    e.comments = QStringLiteral("Thank you");
    return e;
}

// The failed cells of each item line: d(ate) t(ype) c(ategory) n (details) a(mount), lines joined by '|'.
QString marksCode(const QList<OtherIncomeSplit::ItemMarks>& marks)
{
    // Adds one string per item, possibly empty. An empty list and a single clean item both give
    // "".
    QStringList out;
    for (const auto& mk : marks)
        out << QString(mk.date ? "d" : "") + (mk.type ? "t" : "") + (mk.category ? "c" : "") + (mk.details ? "n" : "")
                   + (mk.amount ? "a" : "");
    return out.join(QLatin1Char('|'));
}

} // namespace

void tst_OtherIncomeSplit::init()
{
    // Receipts start at 700. Commission is 8.8 and the user-defined fee is 5.5 of type "$", and
    // saving turns them into 17.60 on 200.00 and a flat 5.50.
    arrange(700, {.commission = m("8.8"), .managementfees = m("2"), .userdefinedfees = m("5.5"),
                  .userdefined_type = QStringLiteral("$")});
    // The second tenant name is set on this lease.
    m_lease = Fixture::insertLease(db(), {.tenantname2 = QStringLiteral("Tom Tenant")});
}

void tst_OtherIncomeSplit::cleanup()
{
    finish();
}

void tst_OtherIncomeSplit::checksInOrder_data()
{
    // The checks look at the lease's text only, so any lease does.
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("marks");

    const Entry ok = valid(1, 1);
    QTest::newRow("valid") << ok << QStringList() << QString();

    Entry e;
    // A lease ID made only of spaces counts as missing, and so do details made only of spaces.
    e.pick.leaseID = QStringLiteral("  ");
    e.details = QStringLiteral(" ");
    e.items = {Item{QDate(2024, 6, 30), QString(), QString(), false, QStringLiteral(" "), Money()}};
    // Everything is missing at once, and every check is reported in the order below. The item line
    // reports no category, because its type is not Expense.
    QTest::newRow("everything missing")
        << e
        << QStringList{"A Lease must be selected", "Payment type must be selected", "Details must be entered",
                       "Amount cannot be 0.00", "Commission YES/NO must be selected",
                       "Management Fee YES/NO must be selected", "User Defined Fee YES/NO must be selected",
                       "Date prior to current EOM period on item 1", "Transaction type missing from item 1",
                       "Details missing from item 1", "Amount must be a positive value in item 1"}
        << "dtna";

    e = ok;
    e.items = {item("Payment", "", false, "50"), item("Expense", "", false, "60")};
    // The message ends with the item number. The marks "|c" show an unmarked first item and a
    // second item marked on its category.
    QTest::newRow("expense without a category, numbered")
        << e << QStringList{"When a Trans Type of Expense is chosen a Category must also be selected 2"} << "|c";

    e = ok;
    e.amount = m("100");
    e.items = {item("Payment", "", false, "60"), item("Owner Payment", "", false, "30")};
    // 100.00 − 60.00 − 30.00 = 10.00 left over. The balance check marks no cell, so both items
    // come out empty, as "|".
    QTest::newRow("items short of the amount") << e << QStringList{"The Balance is not 0.00"} << "|";

    e = ok;
    e.items = {item("Payment", "", false, "10"), item("Payment", "", false, "100", QDate(2024, 6, 30))};
    // Only the item's own date is checked against the month, so the second item fails while the
    // entry date passes.
    QTest::newRow("item before the month, payment date valid")
        << e << QStringList{"Date prior to current EOM period on item 2"} << "|d";

    e = ok;
    e.items = {item("Payment", "", false, "120"), item("Payment", "", false, "-10")};
    // 120.00 − 10.00 matches the 110.00 amount, so only the check that an amount is positive
    // fails.
    QTest::newRow("negative item balancing the sum")
        << e << QStringList{"Amount must be a positive value in item 2"} << "|a";

    e = ok;
    // Clearing one optional fee choice fails only that check and marks no item cell.
    e.management.reset();
    QTest::newRow("one fee choice missing") << e << QStringList{"Management Fee YES/NO must be selected"} << "";
}

void tst_OtherIncomeSplit::checksInOrder()
{
    QFETCH(Entry, entry);
    QFETCH(QStringList, lines);
    QFETCH(QString, marks);
    QList<OtherIncomeSplit::ItemMarks> got;
    // The ItemMarks list is filled through the pointer, one entry for each item.
    QCOMPARE(OtherIncomeSplit(m_data->dm).validate(entry, &got), lines);
    QCOMPARE(marksCode(got), marks);
}

void tst_OtherIncomeSplit::gstOfAnItem_data()
{
    QTest::addColumn<Item>("line");
    QTest::addColumn<Money>("gst");
    // GST is one eleventh of the amount.
    QTest::newRow("110.00 with GST") << item("Expense", "A", true, "110") << m("10");
    // 100.00 / 11 = 9.0909…, rounded to 9.09.
    QTest::newRow("shown to the cent") << item("Expense", "A", true, "100") << m("9.09");
    // 0.06 / 11 = 0.00545…, which is past half a cent and so rounds up to 0.01.
    QTest::newRow("half a cent up") << item("Expense", "A", true, "0.06") << m("0.01");
    QTest::newRow("category without GST") << item("Expense", "B", false, "110") << Money();
    // A Payment line with no category gets no GST, even with the GST flag set.
    QTest::newRow("no category") << item("Payment", "", true, "110") << Money();
}

void tst_OtherIncomeSplit::gstOfAnItem()
{
    QFETCH(Item, line);
    QFETCH(Money, gst);
    QCOMPARE(OtherIncomeSplit(m_data->dm).gst(line), gst);
}

void tst_OtherIncomeSplit::categoriesKeepLetterAndFlagApart()
{
    // A hyphen in a title and a title longer than any display limit change nothing.
    m_data->exec(QStringLiteral("DELETE FROM expensecategory"));
    m_data->exec(QStringLiteral("INSERT INTO expensecategory (category, expensetitle, gst) VALUES "
                                "('Z', 'Plain', 0), ('G', 'Pest-control - quarterly', 1), "
                                "('H', '%1', 1)").arg(QString(60, QLatin1Char('x'))));
    // The categories come back sorted by letter, G, H and then Z, whatever order they were
    // inserted in.
    const auto categories = OtherIncomeSplit(m_data->dm).categories();
    QCOMPARE(categories.size(), 3);
    QCOMPARE(categories[0].letter, QStringLiteral("G"));
    QVERIFY(categories[0].gst);
    // text() joins letter, title and flag with hyphens, and the title's own hyphens do not shift
    // the letter or the flag.
    QCOMPARE(categories[0].text(), QStringLiteral("G-Pest-control - quarterly-True"));
    QCOMPARE(categories[1].letter, QStringLiteral("H"));
    QVERIFY(categories[1].gst);
    QCOMPARE(categories[2].text(), QStringLiteral("Z-Plain-False"));
}

void tst_OtherIncomeSplit::balanceAndItsColour_data()
{
    QTest::addColumn<Money>("paid");
    QTest::addColumn<QList<Item>>("items");
    QTest::addColumn<Money>("balance");
    QTest::addColumn<bool>("green");
    // A zero balance with nothing paid is not counted as balanced.
    QTest::newRow("nothing paid") << Money() << QList<Item>{item("Payment", "", false, "0")} << Money() << false;
    // The two amounts add up to exactly 100.0000 at four decimal places, which leaves 0 and counts
    // as balanced.
    QTest::newRow("all spent") << m("100") << QList<Item>{item("Payment", "", false, "60.0001"), item("Payment", "", false, "39.9999")}
                               << Money() << true;
    QTest::newRow("short") << m("100") << QList<Item>{item("Payment", "", false, "60"), item("Payment", "", false, "30")}
                           << m("10") << false;
    // Spending more than was paid gives a negative balance.
    QTest::newRow("overspent") << m("100") << QList<Item>{item("Payment", "", false, "100.01")} << m("-0.01") << false;
}

void tst_OtherIncomeSplit::balanceAndItsColour()
{
    QFETCH(Money, paid);
    QFETCH(QList<Item>, items);
    QFETCH(Money, balance);
    QFETCH(bool, green);
    QCOMPARE(OtherIncomeSplit::balance(paid, items), balance);
    QCOMPARE(OtherIncomeSplit::balanced(paid, items), green);
}

void tst_OtherIncomeSplit::savingWritesIncomeThenItemsAndTheReceipt()
{
    Entry e = valid(m_owner, m_lease);
    // Commission and the user-defined fee are switched on, and management stays off, so its
    // columns are NULL.
    e.amount = m("200");
    e.commission = true;
    e.userDefined = true;
    e.items = {item("Expense", "A", true, "110"), item("Payment", "", false, "50"),
               item("Owner Payment", "", false, "40", QDate(2024, 7, 9))};
    e.items[1].details = QStringLiteral("Locksmith");

    m_responder->answerQuestions({true});
    // Saving asks one question, the Question text, and then previews receipt 700.
    QCOMPARE(receipting().run(OtherIncomeSplit(m_data->dm).operation(e)), Receipting::Outcome::Saved);
    QCOMPARE(m_responder->texts(), QStringList{QString::fromLatin1(OtherIncomeSplit::Question)});
    QCOMPARE(m_previewed, QStringList{QStringLiteral("700")});

    const QString lease = QString::number(m_lease), owner = QString::number(m_owner);
    // Rows follow transID order. The income row comes first, and each item follows in entry order.
    QCOMPARE(m_data->rows(QStringLiteral(
                 "SELECT \"date\", ref, detail, net, tax, gross, comm, commtax, comm_management, mantax, comm_userdefined, "
                 "usertax, category, transtype, paymenttype, leaseID, propertyID, ownerID, taskID FROM trans ORDER BY transID")),
             (QStringList{
        QStringLiteral("2024-07-03|700|Insurance claim|2000000|0|2000000|176000|16000|NULL|NULL|55000|5000|-|O|EFTPOS|%1|PROP1|%2|NULL").arg(lease, owner),
        QStringLiteral("2024-07-03|700|Plumber|1000000|100000|1100000|NULL|NULL|NULL|NULL|NULL|NULL|A|E|-|NULL|PROP1|%1|NULL").arg(owner),
        QStringLiteral("2024-07-03|700|Locksmith|500000|0|500000|NULL|NULL|NULL|NULL|NULL|NULL|-|P|-|NULL|PROP1|%1|NULL").arg(owner),
        QStringLiteral("2024-07-09|700|Plumber|400000|0|400000|NULL|NULL|NULL|NULL|NULL|NULL|-|OP|-|NULL|PROP1|%1|NULL").arg(owner)}));
    // One receipt row holds the entry's details and amount in its first slot and leaves the second
    // empty.
    QCOMPARE(m_data->rows(QStringLiteral(
                 "SELECT ref, \"date\", lessors, tenants, property, details1, amount1, paymenttype1, details2, amount2, "
                 "comments, receipttype, void FROM receipt")),
             QStringList{QStringLiteral("700|2024-07-03|Olive Owner|Tess Tenant, Tom Tenant|"
                                        "10 River Road, New Farm, Brisbane, QLD, 4005, Australia|Insurance claim|2000000|"
                                        "EFTPOS|NULL|NULL|Thank you|Other|NULL")});
    // The receipt number moves on by one after saving.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT nextreceipt FROM options")).toInt(), 701);
}

void tst_OtherIncomeSplit::unbalancedSplitWritesNothing()
{
    Entry e = valid(m_owner, m_lease);
    e.amount = m("100");
    e.items = {item("Payment", "", false, "60"), item("Payment", "", false, "30")};
    const auto before = allTableRows(db());
    // The balance check refuses before any question is asked.
    QCOMPARE(receipting().run(OtherIncomeSplit(m_data->dm).operation(e)), Receipting::Outcome::Refused);
    // The refusal text is the Heading followed by each failed line, each one prefixed with "\n -
    // ".
    QCOMPARE(m_responder->texts(),
             QStringList{QString::fromLatin1(OtherIncomeSplit::Heading) + QStringLiteral("\n - The Balance is not 0.00")});
    // A refused operation changes no table and previews nothing.
    QCOMPARE(allTableRows(db()), before);
    QVERIFY(m_previewed.isEmpty());
}

void tst_OtherIncomeSplit::noLeavesEveryTableAndTheNumber()
{
    const Entry e = valid(m_owner, m_lease);
    const auto before = allTableRows(db());
    // The first run is answered no and the second is answered yes.
    m_responder->answerQuestions({false, true});
    Receipting r = receipting();
    QCOMPARE(r.run(OtherIncomeSplit(m_data->dm).operation(e)), Receipting::Outcome::Declined);
    // Declining leaves every table as it was, the next receipt number in options included.
    QCOMPARE(allTableRows(db()), before);
    QCOMPARE(r.run(OtherIncomeSplit(m_data->dm).operation(e)), Receipting::Outcome::Saved);
    // The number was not used up by the declined run, so both runs preview 700.
    QCOMPARE(m_previewed, (QStringList{QStringLiteral("700"), QStringLiteral("700")}));
    // 110.00 spent on one expense whose category carries GST.
    QCOMPARE(m_data->rows(QStringLiteral("SELECT ref, transtype, gross, tax, net FROM trans ORDER BY transID")),
             (QStringList{"700|O|1100000|0|1100000", "700|E|1100000|100000|1000000"}));
}

QTEST_APPLESS_MAIN(tst_OtherIncomeSplit)
#include "tst_otherincomesplit.moc"

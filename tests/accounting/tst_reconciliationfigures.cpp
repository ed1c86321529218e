/*
 * Feeds hand-built rows into ReconciliationFigures one at a time through addRow and compares
 * totals() with an expected line for each data row. The dump helper prints only non-zero totals,
 * each as name=value with four decimals. So an expected string names just the figures a set of
 * rows touches, and an empty string means every figure is zero. The rows vary transaction type,
 * category, gross, tax and fees, and the owner's gsttype decides whether GST lands in ownerGST,
 * managerGST or neither.
 */
#include "accounting/ReconciliationFigures.h"

#include <QTest>

class tst_ReconciliationFigures : public QObject {
    Q_OBJECT
private slots:
    void rowAndGroupRules_data();
    void rowAndGroupRules();
};

namespace {

using Row = ReconciliationFigures::Row;

Money m(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

Row row(const char* transtype, const char* gross, const char* category = "-")
{
    return {QLatin1String(category), QLatin1String(transtype), m(gross)};
}

Row withTax(Row r, const char* tax)
{
    r.tax = m(tax);
    return r;
}

Row withFees(Row r, const char* comm, const char* commtax, const char* man = "0", const char* mantax = "0")
{
    r.comm = m(comm);
    r.commtax = m(commtax);
    r.comm_management = m(man);
    r.mantax = m(mantax);
    return r;
}

// Every figure of a monthly row, named, so a failure shows which one differs.
QString dump(const ReconciliationFigures::Totals& t)
{
    QStringList parts;
    // Zero values are skipped, so a figure missing from an expected string must be exactly zero.
    auto add = [&](const char* name, Money value) {
        if (!value.isZero())
            parts << QLatin1String(name) + QLatin1Char('=') + value.toString4();
    };
    add("chqamount", t.chqamount);
    add("grossrent", t.grossrent);
    add("comm", t.comm);
    add("managementfees", t.managementfees);
    add("userdefinedfees", t.userdefinedfees);
    // exp is printed one-based: exp[0] appears as exp1.
    for (size_t i = 0; i < t.exp.size(); ++i)
        add(qPrintable(QStringLiteral("exp%1").arg(i + 1)), t.exp[i]);
    add("paymade", t.paymade);
    add("pandh", t.pandh);
    add("managerGST", t.managerGST);
    add("ownerGST", t.ownerGST);
    add("ATS", t.ATS);
    add("ownerpayment", t.ownerpayment);
    add("ownersopeningbalance", t.ownersopeningbalance);
    return parts.join(QLatin1Char(' '));
}

} // namespace

void tst_ReconciliationFigures::rowAndGroupRules_data()
{
    QTest::addColumn<QString>("gsttype");
    QTest::addColumn<Money>("opening");
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<QString>("expected");

    // Rent 1000 less commission 80 and management 20 gives chqamount 900. With gsttype O the two
    // GST parts, 7.2727 + 1.8182, make ownerGST 9.0909.
    const Row rent = withFees(row("R", "1000"), "80", "7.2727", "20", "1.8182");
    QTest::newRow("rent with fees, owner bears GST")
        << "O" << Money() << QList<Row>{rent}
        << "chqamount=900.0000 grossrent=1000.0000 comm=80.0000 managementfees=20.0000 ownerGST=9.0909";
    // The RR row subtracts its gross and fees: grossrent 900, comm 72, managementfees 18,
    // chqamount 810, and ownerGST 9.0909 - 0.7273 - 0.1818 = 8.1818.
    QTest::newRow("refund gives back gross and fees")
        << "O" << Money() << QList<Row>{rent, withFees(row("RR", "100"), "8", "0.7273", "2", "0.1818")}
        << "chqamount=810.0000 grossrent=900.0000 comm=72.0000 managementfees=18.0000 ownerGST=8.1818";
    QTest::newRow("journal pair on one property")
        << "O" << Money() << QList<Row>{row("JD", "250"), row("JC", "250")} << "";
    // Category A lands in exp1. chqamount is 500 - 40 - 110 = 350, and with M the row tax 10 plus
    // the commission tax 3.6364 make managerGST 13.6364.
    QTest::newRow("manager bears GST")
        << "M" << Money() << QList<Row>{withTax(row("E", "110", "A"), "10"), withFees(row("R", "500"), "40", "3.6364")}
        << "chqamount=350.0000 grossrent=500.0000 comm=40.0000 exp1=110.0000 managerGST=13.6364";
    // chqamount 100 - 10 - 55 = 35, category B lands in exp2, and the commission's 0.9091 appears
    // in no GST figure.
    QTest::newRow("empty gsttype: row GST to owner, commission GST nowhere")
        << "" << Money() << QList<Row>{withTax(row("E", "55", "B"), "5"), withFees(row("R", "100"), "10", "0.9091")}
        << "chqamount=35.0000 grossrent=100.0000 comm=10.0000 exp2=55.0000 ownerGST=5.0000";
    // The 11 expense lowers chqamount to -11 but adds to no exp figure.
    QTest::newRow("postage and handling counts only in pandh")
        << "O" << Money() << QList<Row>{withTax(row("E", "11", "P"), "1")}
        << "chqamount=-11.0000 pandh=11.0000 ownerGST=1.0000";
    // grossrent 900 can only be B 800 plus D 100, which also fills exp6 through category F.
    // paymade is P 30 plus BP 200, and the X expense appears in no named figure.
    QTest::newRow("payments, services, owner payments, uncategorised expense")
        << "O" << Money()
        << QList<Row>{row("P", "30"), row("BP", "200"), row("A", "15"), row("OP", "500"), row("E", "40", "X"),
                      row("B", "800"), row("D", "100", "F")}
        << "chqamount=70.0000 grossrent=900.0000 exp6=100.0000 paymade=230.0000 ATS=15.0000 ownerpayment=500.0000";
    QTest::newRow("carried balance with no rows")
        << "O" << m("1234.5678") << QList<Row>{} << "ownersopeningbalance=1234.5678";
}

void tst_ReconciliationFigures::rowAndGroupRules()
{
    QFETCH(QString, gsttype);
    QFETCH(Money, opening);
    QFETCH(QList<Row>, rows);
    QFETCH(QString, expected);

    // The opening balance is given at construction and appears only as ownersopeningbalance.
    ReconciliationFigures figures(gsttype, opening);
    for (const Row& r : rows)
        figures.addRow(r);
    QCOMPARE(dump(figures.totals()), expected);
}

QTEST_APPLESS_MAIN(tst_ReconciliationFigures)
#include "tst_reconciliationfigures.moc"

/*
 * Checks which of a tenant's four bank fields TenantBankCheck::check reports as missing, once for
 * each wording: each row gives the field texts and the expected missing-field lines for the wizard
 * and for the lease window, in field order, with empty lists when nothing is missing.
 */
#include "register/TenantBankCheck.h"

#include <QTest>

class tst_TenantBankCheck : public QObject {
    Q_OBJECT
private slots:
    void check_data();
    void check();
};

void tst_TenantBankCheck::check_data()
{
    QTest::addColumn<QStringList>("fields");   // BSB, account number, account name, lodgement reference
    QTest::addColumn<QStringList>("wizard");
    QTest::addColumn<QStringList>("leaseWindow");

    QTest::newRow("complete") << QStringList{"123-456", "12345678", "T Tenant", "RENT"} << QStringList() << QStringList();
    // A BSB holding only its mask separators counts as not entered, the same as the empty fields.
    QTest::newRow("untouched") << QStringList{"   -   ", "", "", ""}
        << QStringList{"\n - BSB.", "\n - Account No.", "\n - Acc Name", "\n - Lodge Ref"}
        << QStringList{"\n - BSB", "\n - Account no.", "\n - Account name", "\n - Lodge ref"};
    QTest::newRow("blanks only, BSB never stored") << QStringList{"", "  ", " ", "   "}
        << QStringList{"\n - BSB.", "\n - Account No.", "\n - Acc Name", "\n - Lodge Ref"}
        << QStringList{"\n - BSB", "\n - Account no.", "\n - Account name", "\n - Lodge ref"};
    // A single digit in the BSB makes it entered, and a single character is enough for the other
    // fields.
    QTest::newRow("part of a BSB counts as entered") << QStringList{"12 -   ", "1", "T", ""}
        << QStringList{"\n - Lodge Ref"} << QStringList{"\n - Lodge ref"};
}

void tst_TenantBankCheck::check()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, wizard);
    QFETCH(QStringList, leaseWindow);
    const TenantBankCheck::Fields f{fields[0], fields[1], fields[2], fields[3]};
    QCOMPARE(TenantBankCheck::check(f, TenantBankCheck::Wording::Wizard), wizard);
    QCOMPARE(TenantBankCheck::check(f, TenantBankCheck::Wording::LeaseWindow), leaseWindow);
}

QTEST_APPLESS_MAIN(tst_TenantBankCheck)
#include "tst_tenantbankcheck.moc"

/*
 * Exercises the edit widgets one at a time through their setters, typed keystrokes and getters,
 * and each case builds a fresh widget so no state carries between cases. Each data-driven case
 * pairs a _data function that adds named columns and rows with a body that fetches them by the
 * same names, so a renamed column must change in both. The money cases fix that a Money count
 * holds ten-thousandths of a unit. The lookup cases keep a row's key apart from its shown columns,
 * and the last lookup case loads its rows from a bound query on a scratch database.
 */
#include "platform/db/Query.h"
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "support/TestDatabase.h"

#include <QTest>

class tst_EditWidgets : public QObject {
    Q_OBJECT
private slots:
    void moneyEditShowsEveryStoredDigit_data();
    void moneyEditShowsEveryStoredDigit();
    void moneyEditReadsTypedText_data();
    void moneyEditReadsTypedText();
    void bsbEditBlankIsNotZeros();
    void datePickerKeepsInsideItsRange();
    void lookupComboKeepsKeysApartFromTexts();
    void lookupComboLoadsRowsOfABoundQuery();
    void radioGroupMapsCaptionsToValues();
};

void tst_EditWidgets::moneyEditShowsEveryStoredDigit_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("shown");
    // A count of 123400 shows as 12.34. decimals sets the fewest places shown, nonzero digits up
    // to the fourth place are kept, and trailing zeros past the minimum are dropped, so -909090
    // shows as -90.909.
    QTest::newRow("two decimals") << qint64(123400) << 2 << "12.34";
    QTest::newRow("four kept") << qint64(123456) << 2 << "12.3456";
    QTest::newRow("three kept") << qint64(75) << 2 << "0.0075";
    QTest::newRow("zero") << qint64(0) << 2 << "0.00";
    QTest::newRow("negative") << qint64(-909090) << 2 << "-90.909";
    QTest::newRow("whole") << qint64(250000) << 0 << "25";
}

void tst_EditWidgets::moneyEditShowsEveryStoredDigit()
{
    QFETCH(qint64, count);
    QFETCH(int, decimals);
    QFETCH(QString, shown);
    MoneyEdit edit;
    edit.setDecimals(decimals);
    edit.setValue(Money::fromCount(count));
    QCOMPARE(edit.text(), shown);
    // value() is an optional, and here it must equal what was set, so the text shown loses no
    // stored digit.
    QCOMPARE(edit.value(), std::optional<Money>(Money::fromCount(count)));
}

void tst_EditWidgets::moneyEditReadsTypedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("negativeAllowed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<qint64>("count");
    // typed is sent as key presses, so text is what the edit accepted. 1234.5 gives count
    // 12345000, a fifth decimal or a letter is refused one key at a time, and the minus is dropped
    // when negatives are off.
    QTest::newRow("amount") << "1234.5" << true << "1234.5" << false << qint64(12345000);
    QTest::newRow("fifth decimal refused") << "0.12345" << true << "0.1234" << false << qint64(1234);
    QTest::newRow("letters refused") << "1a2" << true << "12" << false << qint64(120000);
    QTest::newRow("negative") << "-7.5" << true << "-7.5" << false << qint64(-75000);
    QTest::newRow("no minus when refused") << "-7.5" << false << "7.5" << false << qint64(75000);
    // A lone minus or no text reads as blank, and valueOrZero then gives a count of 0.
    QTest::newRow("lone minus is blank") << "-" << true << "-" << true << qint64(0);
    QTest::newRow("nothing is blank") << "" << true << "" << true << qint64(0);
}

void tst_EditWidgets::moneyEditReadsTypedText()
{
    QFETCH(QString, typed);
    QFETCH(bool, negativeAllowed);
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QFETCH(qint64, count);
    MoneyEdit edit;
    edit.setAllowNegative(negativeAllowed);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.isBlank(), blank);
    QCOMPARE(edit.valueOrZero().count(), count);
}

void tst_EditWidgets::bsbEditBlankIsNotZeros()
{
    BsbEdit edit;
    // An empty edit shows the mask's spaces and dash, yet bsb() is a null string, which keeps
    // blank apart from the all-zero value set below.
    QCOMPARE(edit.displayText(), QStringLiteral("   -   "));
    QVERIFY(edit.isBlank());
    QCOMPARE(edit.bsb(), QString());

    edit.setBsb(QStringLiteral("000-000"));
    QVERIFY(!edit.isBlank() && edit.isComplete());
    QCOMPARE(edit.bsb(), QStringLiteral("000-000"));

    edit.clear();
    // The x key is refused, leaving five digits in the mask, so bsb() keeps a trailing space and
    // the value is not complete.
    QTest::keyClicks(&edit, QStringLiteral("0621x2"));
    QCOMPARE(edit.bsb(), QStringLiteral("062-12 "));
    QVERIFY(!edit.isComplete());

    edit.setBsb(QStringLiteral("   -   "));   // a blank stored by the mask reads as no BSB
    QVERIFY(edit.isBlank());
}

void tst_EditWidgets::datePickerKeepsInsideItsRange()
{
    DatePicker picker;
    // An invalid QDate as the upper bound leaves the range open above. A date before the lower
    // bound is pulled up to it, while a far future date is kept.
    picker.setRange(QDate(2024, 3, 1), QDate());
    picker.setDate(QDate(2024, 2, 28));
    QCOMPARE(picker.date(), QDate(2024, 3, 1));
    picker.setDate(QDate(2099, 1, 1));
    QCOMPARE(picker.date(), QDate(2099, 1, 1));
    QCOMPARE(picker.displayFormat(), QStringLiteral("dd/MM/yyyy"));
}

void tst_EditWidgets::lookupComboKeepsKeysApartFromTexts()
{
    LookupCombo combo;
    combo.addRow(7, {QStringLiteral("7"), QStringLiteral("Smith, Jo"), QStringLiteral("1 High St")});
    combo.addRow(12, {QStringLiteral("12"), QStringLiteral("Ng, Al"), QString::fromUtf8("Ça\xc3\x87 Rd")});
    // Adding rows selects none, so the index is -1 and the key is an invalid QVariant.
    QCOMPARE(combo.currentIndex(), -1);
    QVERIFY(!combo.currentKey().isValid());

    // The key given to addRow as an int is found by a qlonglong, and the call returns whether any
    // row had that key.
    QVERIFY(combo.setCurrentKey(qlonglong(12)));
    QCOMPARE(combo.currentKey().toInt(), 12);
    QCOMPARE(combo.currentColumnText(1), QStringLiteral("Ng, Al"));
    QCOMPARE(combo.currentColumnText(2), QString::fromUtf8("Ça\xc3\x87 Rd"));
    // The shown text comes from column 0 until setDisplayColumn picks another column.
    QCOMPARE(combo.currentText(), QStringLiteral("12"));
    combo.setDisplayColumn(1);
    QCOMPARE(combo.currentText(), QStringLiteral("Ng, Al"));

    // An unknown key returns false and clears the selection rather than keeping the earlier row.
    QVERIFY(!combo.setCurrentKey(99));
    QVERIFY(!combo.currentKey().isValid());
}

void tst_EditWidgets::lookupComboLoadsRowsOfABoundQuery()
{
    TestDatabase db;
    db.exec(QStringLiteral("CREATE TABLE b (bank TEXT, code TEXT) STRICT"));
    db.exec(QStringLiteral("INSERT INTO b VALUES ('Westpac', 'WBC'), ('ANZ', 'ANZ'), ('Bendigo', 'BEN')"));
    LookupCombo combo;
    Query q(db.connection(), QStringLiteral("SELECT bank, code FROM b WHERE bank <> ? ORDER BY bank"));
    q.bind(QStringLiteral("ANZ"));
    // Column 1, the code, becomes each row's key and column 0 the shown text. The bound value
    // drops one of three rows, leaving 2, and ORDER BY puts the BEN row at index 0.
    combo.loadRows(q, 1);
    QCOMPARE(combo.rowCount(), 2);
    QVERIFY(combo.setCurrentKey(QStringLiteral("WBC")));
    QCOMPARE(combo.currentText(), QStringLiteral("Westpac"));
    QCOMPARE(combo.keyAt(0).toString(), QStringLiteral("BEN"));
}

void tst_EditWidgets::radioGroupMapsCaptionsToValues()
{
    RadioGroup group(QStringLiteral("EOM Statement"));
    // Each caption is paired with the value stored for it. value() is null until a listed value is
    // set, and an unlisted value clears the choice to index -1.
    group.setItems({{QStringLiteral("Print"), QStringLiteral("P")}, {QStringLiteral("Email"), QStringLiteral("E")},
                    {QStringLiteral("Both"), QStringLiteral("B")}});
    QCOMPARE(group.value(), QString());
    group.setValue(QStringLiteral("E"));
    QCOMPARE(group.value(), QStringLiteral("E"));
    QCOMPARE(group.itemIndex(), 1);
    group.setValue(QStringLiteral("X"));
    QCOMPARE(group.value(), QString());
    QCOMPARE(group.itemIndex(), -1);
}

QTEST_MAIN(tst_EditWidgets)
#include "tst_editwidgets.moc"

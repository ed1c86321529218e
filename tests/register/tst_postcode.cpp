/*
 * Drives the postcode window through WindowTest, seeding three postcodes before each test and
 * closing the window after it. The validation rows call PostcodeValidation::saveLines directly.
 * The other tests click and type into named controls, then check the binder's state, the recorded
 * box texts and the postcodes table itself. Two seeded rows share postcode 4005, and the search
 * rows rely on that.
 */
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/RecordBinder.h"
#include "register/PostcodeForm.h"
#include "register/PostcodeValidation.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

class tst_Postcode : public QObject, private WindowTest<TPostcode> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveLines_data();
    void saveLines();
    void addSavesTheRow();
    void refusedSaveWritesNothing();
    void deleteAsksFirst();
    void search_data();
    void search();
    void closingWhileEditingIsRefused();

private:
    // Counts rows in the table rather than the grid, so a refused save or a declined delete is
    // judged by what was actually written.
    int rows() { return m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM postcodes")).toInt(); }
};

void tst_Postcode::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    // Each test starts from exactly these three rows, so rows() is 3 unless a test writes or
    // deletes. New Farm and Teneriffe share 4005 so that one postcode prefix can match two rows.
    m_data->exec(QStringLiteral("INSERT INTO postcodes (postcode, suburb, area, state, country) VALUES"
                                " ('4005', 'New Farm', 'Brisbane', 'QLD', 'Australia'),"
                                " ('4005', 'Teneriffe', 'Brisbane', 'QLD', 'Australia'),"
                                " ('2000', 'Sydney', 'Sydney', 'NSW', 'Australia')"));
    showWindow();
}

void tst_Postcode::cleanup()
{
    closeWindow();
}

void tst_Postcode::saveLines_data()
{
    QTest::addColumn<QString>("postcode");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("complete") << "4000" << "Australia" << QStringList();
    // Whitespace alone counts as no postcode.
    QTest::newRow("blank postcode") << " \t" << "Australia" << QStringList{QStringLiteral("Postcode MUST be entered!")};
    // Lines come in a fixed order, postcode before country.
    QTest::newRow("both") << "" << "" << QStringList{QStringLiteral("Postcode MUST be entered!"), QStringLiteral("Country MUST be selected!")};
}

void tst_Postcode::saveLines()
{
    QFETCH(QString, postcode);
    QFETCH(QString, country);
    QFETCH(QStringList, lines);
    QCOMPARE(PostcodeValidation::saveLines(postcode, country), lines);
}

void tst_Postcode::addSavesTheRow()
{
    click("AddBtn");
    QCOMPARE(m_window->focusWidget(), control<QLineEdit>("PostcodeDBEdit"));
    // While inserting, every control that could leave the record or start another must be
    // disabled; the control's name is the failure message.
    for (const char* name : {"EditBtn", "AddBtn", "DeleteBtn", "PostcodeGrid", "SearchEdit"})
        QVERIFY2(!control<QWidget>(name)->isEnabled(), name);
    type("PostcodeDBEdit", QStringLiteral("3000"));
    type("SuburbDBEdit", QStringLiteral("Melbourne"));
    type("CityDBEdit", QStringLiteral("Melbourne"));
    type("StateDBEdit", QStringLiteral("VIC"));
    QVERIFY(control<LookupCombo>("CountryDBLookupComboBox")->setCurrentKey(QStringLiteral("Australia")));
    click("SaveBtn");
    QVERIFY(m_boxes->texts().isEmpty());
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Browse);
    // Reads the stored row back as one joined string, so a single comparison covers all four
    // columns.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT suburb || '|' || area || '|' || state || '|' || country FROM postcodes"
                                           " WHERE postcode = '3000'")).toString(),
             QStringLiteral("Melbourne|Melbourne|VIC|Australia"));
    QCOMPARE(control<QLineEdit>("SuburbDBEdit")->text(), QStringLiteral("Melbourne"));
}

void tst_Postcode::refusedSaveWritesNothing()
{
    click("AddBtn");
    type("SuburbDBEdit", QStringLiteral("Nowhere"));
    click("SaveBtn");
    // The box is a header, a blank line, then each saveLines line after " - "; only the suburb was
    // typed, so both required lines appear.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral(
        "The postcode was not saved because:\n\n - Postcode MUST be entered!\n - Country MUST be selected!")});
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Insert);
    QCOMPARE(rows(), 3);
}

void tst_Postcode::deleteAsksFirst()
{
    m_window->binder()->locate(QStringLiteral("suburb"), QStringLiteral("Sydney"));
    // The first question is declined and the second accepted, so the first click must leave three
    // rows and the second must remove Sydney; both clicks show the same question naming the
    // current postcode.
    m_boxes->answerQuestions({false, true});
    click("DeleteBtn");
    QCOMPARE(rows(), 3);
    click("DeleteBtn");
    QCOMPARE(m_boxes->texts(), QStringList(2, QStringLiteral("Delete Postcode: 2000\n\nClick YES to DELETE the Postcode.")));
    QCOMPARE(rows(), 2);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM postcodes WHERE suburb = 'Sydney'")).toInt(), 0);
}

void tst_Postcode::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("current");
    // Starting on Teneriffe: the prefix 400 keeps both 4005 rows and Teneriffe stays current; SYD
    // filters Teneriffe out, so the form moves to the only row left, Sydney; State WA matches
    // nothing, which shows all three rows and leaves Teneriffe current.
    QTest::newRow("postcode keeps the current row") << "Postcode" << "400" << 2 << "Teneriffe";
    QTest::newRow("suburb, any case") << "Suburb" << "SYD" << 1 << "Sydney";
    QTest::newRow("city") << "City" << "bris" << 2 << "Teneriffe";
    QTest::newRow("no match shows all") << "State" << "WA" << 3 << "Teneriffe";
}

void tst_Postcode::search()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, shown);
    QFETCH(QString, current);
    m_window->binder()->locate(QStringLiteral("suburb"), QStringLiteral("Teneriffe"));
    control<QComboBox>("SearchFieldComboBox")->setCurrentText(field);
    QTest::keyClicks(control<QLineEdit>("SearchEdit"), text);
    QCOMPARE(control<QTableView>("PostcodeGrid")->model()->rowCount(), shown);
    QCOMPARE(control<QLineEdit>("SuburbDBEdit")->text(), current);
}

void tst_Postcode::closingWhileEditingIsRefused()
{
    closeRefusedUntilCancelled("EditBtn");
}

QTEST_MAIN(tst_Postcode)
#include "tst_postcode.moc"

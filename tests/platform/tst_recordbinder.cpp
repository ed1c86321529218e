/*
 * Drives RecordBinder, which ties widgets to the columns of a QSqlTableModel, through its Browse,
 * Edit and Insert states over a scratch database rebuilt for each case. Register builds the window
 * and opens the binder last, after every binding, control list and the search box are set. init
 * recreates the tables and a ScriptedResponder that records the boxes the binder raises. cleanup
 * fails the case if that responder holds any unexpected entry. Checks read the table through
 * direct SQL, so they see what the binder wrote rather than its model.
 */
#include "platform/db/Query.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RecordBinder.h"
#include "support/ScriptedResponder.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QTest>

#include <memory>

// A small register over a table of its own: name, code, an amount and a flag, with a grid,
// the browse and edit buttons and a search box, as a register window builds it.
struct Register {
    // Every widget, the model and the binder are children of window, so they are all deleted with
    // the Register. OnManualSubmit keeps changes in the model until a submit. open comes last and
    // shows the first row in the fields.
    explicit Register(TestDatabase& db, const QString& table)
    {
        model = new QSqlTableModel(&window, db.connection());
        model->setTable(table);
        model->setEditStrategy(QSqlTableModel::OnManualSubmit);
        grid = new QTableView(&window);
        name = new QLineEdit(&window);
        code = new QLineEdit(&window);
        amount = new MoneyEdit(&window);
        flag = new QCheckBox(&window);
        editBtn = new QPushButton(&window);
        saveBtn = new QPushButton(&window);
        searchField = new QComboBox(&window);
        searchText = new QLineEdit(&window);
        binder = new RecordBinder(&window);
        binder->setGrid(grid);
        binder->bind(name, QStringLiteral("name"));
        // InsertOnly makes code writable in Insert but read-only in Edit, as the states case
        // checks.
        binder->bind(code, QStringLiteral("code"), RecordBinder::Access::InsertOnly);
        binder->bind(amount, QStringLiteral("amount"));
        binder->bind(flag, QStringLiteral("flag"));
        binder->setBrowseControls({editBtn});
        binder->setEditControls({saveBtn});
        // Each pair maps a caption listed in searchField to the column it searches.
        binder->setSearch(searchField, searchText, {{QStringLiteral("Name"), QStringLiteral("name")},
                                                    {QStringLiteral("Code"), QStringLiteral("code")}});
        binder->setSaveHeading(QStringLiteral("The row was not saved because:\n"));
        window.show();
        binder->open(model);
    }

    // selectAll comes first so the keys replace the whole text instead of adding to it.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Declared before the pointers it owns. Its destruction deletes every child created in the
    // constructor.
    QWidget window;
    QSqlTableModel* model;
    QTableView* grid;
    QLineEdit* name;
    QLineEdit* code;
    MoneyEdit* amount;
    QCheckBox* flag;
    QPushButton* editBtn;
    QPushButton* saveBtn;
    QComboBox* searchField;
    QLineEdit* searchText;
    RecordBinder* binder;
};

class tst_RecordBinder : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void statesSwitchControlsAndFields();
    void insertStoresTypedValuesAndSelectsTheNewRow_data();
    void insertStoresTypedValuesAndSelectsTheNewRow();
    void editWritesOnlyTheChangedColumns();
    void failedValidationWritesNothingAndStaysEditing();
    void failedPostKeepsTheTypedValues();
    void refusedWriteCanReadAsValidationLines();
    void closeIsRefusedWhileEditing();
    void search_data();
    void search();
    void searchKeepsTheCurrentRow();
    void deleteMovesToTheNextRow();
    void autoEditSavesWhenTheRowChanges();
    void lookupKeepsAStoredKeyItDoesNotList();

private:
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<ScriptedResponder> m_boxes;
};

void tst_RecordBinder::init()
{
    m_db = std::make_unique<TestDatabase>();
    // keyed has an engine-assigned id and unkeyed has none, so inserts are checked with and
    // without a primary key. The NOT NULL name is what the failed-post case leaves empty, and
    // amounts are stored as counts, 10000 being 1.00.
    m_db->exec(QStringLiteral("CREATE TABLE keyed (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, code TEXT,"
                              " amount INTEGER, flag INTEGER NOT NULL DEFAULT 0, note TEXT) STRICT"));
    m_db->exec(QStringLiteral("CREATE TABLE unkeyed (name TEXT NOT NULL, code TEXT, amount INTEGER,"
                              " flag INTEGER NOT NULL DEFAULT 0, note TEXT) STRICT"));
    for (const QString& table : {QStringLiteral("keyed"), QStringLiteral("unkeyed")})
        m_db->exec(QStringLiteral("INSERT INTO %1 (name, code, amount, flag) VALUES ('Westpac', 'WBC', 10000, 1),"
                                  " ('ANZ', 'ANZ', 20000, 0), ('O''Brien Bank', 'OBB', NULL, 0)").arg(table));
    m_boxes = std::make_unique<ScriptedResponder>();
}

void tst_RecordBinder::cleanup()
{
    // Runs after each case: any unexpected entry fails it, with the entries joined by bars as the
    // message.
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
    m_boxes.reset();
    m_db.reset();
}

void tst_RecordBinder::statesSwitchControlsAndFields()
{
    Register r(*m_db, QStringLiteral("keyed"));
    QCOMPARE(r.binder->state(), RecordBinder::State::Browse);
    QCOMPARE(r.name->text(), QStringLiteral("Westpac"));
    QVERIFY(r.grid->isEnabled() && r.editBtn->isEnabled() && r.searchText->isEnabled());
    QVERIFY(!r.saveBtn->isEnabled());
    QVERIFY(r.name->isReadOnly() && r.code->isReadOnly() && !r.flag->isEnabled());

    // edit returns whether it entered Edit. The grid, browse controls and search are then disabled
    // and the edit controls enabled, the reverse of Browse.
    QVERIFY(r.binder->edit());
    QCOMPARE(r.binder->state(), RecordBinder::State::Edit);
    QVERIFY(!r.grid->isEnabled() && !r.editBtn->isEnabled() && !r.searchText->isEnabled());
    QVERIFY(r.saveBtn->isEnabled());
    QVERIFY(!r.name->isReadOnly() && r.flag->isEnabled());
    QVERIFY2(r.code->isReadOnly(), "an insert-only field stays read-only while editing");

    r.type(r.name, QStringLiteral("Changed"));
    // cancel puts the stored values back into the fields, dropping the typed text.
    r.binder->cancel();
    QCOMPARE(r.binder->state(), RecordBinder::State::Browse);
    QCOMPARE(r.name->text(), QStringLiteral("Westpac"));

    // add clears the fields, and cancel returns to the row that was current with no row written,
    // so the count stays 3.
    QVERIFY(r.binder->add());
    QCOMPARE(r.binder->state(), RecordBinder::State::Insert);
    QVERIFY(r.name->text().isEmpty() && r.amount->isBlank());
    QVERIFY(!r.code->isReadOnly());
    r.binder->cancel();
    QCOMPARE(r.name->text(), QStringLiteral("Westpac"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM keyed")).toInt(), 3);
}

void tst_RecordBinder::insertStoresTypedValuesAndSelectsTheNewRow_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("engine-assigned key") << "keyed";
    QTest::newRow("no key") << "unkeyed";
}

void tst_RecordBinder::insertStoresTypedValuesAndSelectsTheNewRow()
{
    QFETCH(QString, table);
    Register r(*m_db, table);
    r.binder->add();
    r.type(r.name, QStringLiteral("Bendigo"));
    r.type(r.code, QStringLiteral("BEN"));
    r.type(r.amount, QStringLiteral("12.3456"));
    // setValue fills note, a column with no bound widget, in the row being inserted.
    r.binder->setValue(QStringLiteral("note"), QStringLiteral("default set on Add"));
    QTest::mouseClick(r.flag, Qt::LeftButton);
    // If save fails, the recorded box texts become the failure message.
    QVERIFY2(r.binder->save(), qPrintable(m_boxes->texts().join('|')));

    QCOMPARE(r.binder->state(), RecordBinder::State::Browse);
    QCOMPARE(r.binder->storedValue(QStringLiteral("name")).toString(), QStringLiteral("Bendigo"));
    // The new row is selected: with three rows before it, it sits at row 3, for both tables.
    QCOMPARE(r.grid->currentIndex().row(), 3);
    Query q(m_db->connection(), QStringLiteral("SELECT code, amount, flag, note FROM %1 WHERE name = 'Bendigo'").arg(table));
    QVERIFY(q.execFirst());
    QCOMPARE(q.text(0), QStringLiteral("BEN"));
    QCOMPARE(q.money(1), Money::fromCount(123456));
    QCOMPARE(q.integer(2), 1);
    QCOMPARE(q.text(3), QStringLiteral("default set on Add"));
}

// Another workstation's change to a column this window did not touch survives the save.
void tst_RecordBinder::editWritesOnlyTheChangedColumns()
{
    Register r(*m_db, QStringLiteral("keyed"));
    // locate makes the row with that code current.
    r.binder->locate(QStringLiteral("code"), QStringLiteral("ANZ"));
    r.binder->edit();
    r.type(r.name, QStringLiteral("ANZ Bank"));
    // The amount changes behind the binder after editing began. A save that wrote every column
    // would put the old amount back instead of leaving 99.
    m_db->exec(QStringLiteral("UPDATE keyed SET amount = 99 WHERE code = 'ANZ'"));
    QVERIFY(r.binder->save());

    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM keyed WHERE code = 'ANZ'")).toString(), QStringLiteral("ANZ Bank"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT amount FROM keyed WHERE code = 'ANZ'")).toLongLong(), 99);
    // code is insert-only, so it keeps its stored value through the edit.
    QCOMPARE(r.binder->storedValue(QStringLiteral("code")).toString(), QStringLiteral("ANZ"));
}

void tst_RecordBinder::failedValidationWritesNothingAndStaysEditing()
{
    Register r(*m_db, QStringLiteral("keyed"));
    // The validator returns one line per problem. Here both lines come back, so save refuses.
    r.binder->setValidator([&r] {
        QStringList lines;
        if (r.binder->text(QStringLiteral("name")).trimmed().isEmpty())
            lines << QStringLiteral("Name MUST be entered!");
        if (r.binder->value(QStringLiteral("amount")).isNull())
            lines << QStringLiteral("Amount must contain a Value");
        return lines;
    });
    r.binder->add();
    r.type(r.name, QStringLiteral("  "));
    QVERIFY(!r.binder->save());
    // The box text is the save heading, a blank line, then each line after " - ", shown as a
    // warning. The binder stays in Insert and the table keeps 3 rows.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral(
        "The row was not saved because:\n\n - Name MUST be entered!\n - Amount must contain a Value")});
    QCOMPARE(m_boxes->requests.first().kind, Dialogs::Kind::Warning);
    QCOMPARE(r.binder->state(), RecordBinder::State::Insert);
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM keyed")).toInt(), 3);
}

void tst_RecordBinder::failedPostKeepsTheTypedValues()
{
    Register r(*m_db, QStringLiteral("keyed"));
    r.binder->add();
    r.type(r.code, QStringLiteral("NEW"));   // name NOT NULL is left empty
    // The table refuses the empty NOT NULL name, which gives one error box rather than a warning.
    // The state and the typed code are kept, so a later save can succeed.
    QVERIFY(!r.binder->save());
    QCOMPARE(m_boxes->requests.size(), 1);
    QCOMPARE(m_boxes->requests.first().kind, Dialogs::Kind::Error);
    QCOMPARE(r.binder->state(), RecordBinder::State::Insert);
    QCOMPARE(r.code->text(), QStringLiteral("NEW"));

    r.type(r.name, QStringLiteral("Named now"));
    QVERIFY(r.binder->save());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM keyed")).toInt(), 4);
}

// A rule the table enforces (here a unique code) reads like the window's own checks.
void tst_RecordBinder::refusedWriteCanReadAsValidationLines()
{
    m_db->exec(QStringLiteral("CREATE UNIQUE INDEX keyed_code ON keyed (code)"));
    Register r(*m_db, QStringLiteral("keyed"));
    // The callback turns the database error into lines. When it returns some, the box reads like
    // the validator's and is shown as a warning, not an error.
    r.binder->setWriteFailureLines([](const QSqlError& error) {
        return error.databaseText().contains(QStringLiteral("keyed.code")) ? QStringList{QStringLiteral("Code is already used")}
                                                                            : QStringList();
    });
    r.binder->add();
    r.type(r.name, QStringLiteral("Second Westpac"));
    r.type(r.code, QStringLiteral("WBC"));
    QVERIFY(!r.binder->save());
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The row was not saved because:\n\n - Code is already used")});
    QCOMPARE(m_boxes->requests.first().kind, Dialogs::Kind::Warning);
    QCOMPARE(r.binder->state(), RecordBinder::State::Insert);

    r.type(r.code, QStringLiteral("SWB"));
    QVERIFY(r.binder->save());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM keyed")).toInt(), 4);
}

void tst_RecordBinder::closeIsRefusedWhileEditing()
{
    Register r(*m_db, QStringLiteral("keyed"));
    // canClose raises its box and returns false only while editing.
    QVERIFY(r.binder->canClose());
    r.binder->edit();
    QVERIFY(!r.binder->canClose());
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral(
        "The current record is still in EDIT mode\nPlease Save or Cancel before closing!")});
    r.binder->cancel();
    QVERIFY(r.binder->canClose());
}

void tst_RecordBinder::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rows");
    // Search matches a case-insensitive prefix of the chosen column. When nothing matches, or the
    // text is empty, every row stays shown, and a quote or % is taken literally.
    QTest::newRow("prefix ignoring case") << "Name" << "wEs" << 1;
    QTest::newRow("not inside the text") << "Name" << "pac" << 3;
    QTest::newRow("quote and wildcard are plain text") << "Name" << "O'Brien" << 1;
    QTest::newRow("SQL wildcard matches nothing") << "Name" << "%" << 3;
    QTest::newRow("other column") << "Code" << "a" << 1;
    QTest::newRow("no match shows every row") << "Code" << "zzz" << 3;
    QTest::newRow("empty shows every row") << "Name" << "" << 3;
}

void tst_RecordBinder::search()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, rows);
    Register r(*m_db, QStringLiteral("keyed"));
    r.searchField->setCurrentText(field);
    // Setting x first makes the real text a change, so even the empty case runs the search.
    r.searchText->setText(QStringLiteral("x"));
    r.searchText->setText(text);
    // The grid's model is filtered too, so the count is checked both ways.
    QCOMPARE(r.binder->visibleRowCount(), rows);
    QCOMPARE(r.grid->model()->rowCount(), rows);
}

void tst_RecordBinder::searchKeepsTheCurrentRow()
{
    Register r(*m_db, QStringLiteral("keyed"));
    r.binder->locate(QStringLiteral("code"), QStringLiteral("OBB"));
    r.searchField->setCurrentText(QStringLiteral("Code"));
    // The current row matches O, so it stays current.
    r.searchText->setText(QStringLiteral("O"));
    QCOMPARE(r.name->text(), QStringLiteral("O'Brien Bank"));
    r.searchText->setText(QStringLiteral("OZ"));   // matches nothing: every row, the current one kept
    QCOMPARE(r.binder->visibleRowCount(), 3);
    QCOMPARE(r.name->text(), QStringLiteral("O'Brien Bank"));
    r.searchText->setText(QStringLiteral("A"));   // the current row is no longer shown
    QCOMPARE(r.name->text(), QStringLiteral("ANZ"));
    // With every row back, the row chosen while filtered stays current at grid row 1.
    r.searchText->clear();
    QCOMPARE(r.name->text(), QStringLiteral("ANZ"));
    QCOMPARE(r.grid->currentIndex().row(), 1);
}

void tst_RecordBinder::deleteMovesToTheNextRow()
{
    Register r(*m_db, QStringLiteral("keyed"));
    r.binder->locate(QStringLiteral("code"), QStringLiteral("ANZ"));
    // After the delete, the row that followed becomes current and fills the fields.
    QVERIFY(r.binder->deleteCurrent());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM keyed WHERE code = 'ANZ'")).toInt(), 0);
    QCOMPARE(r.name->text(), QStringLiteral("O'Brien Bank"));
}

void tst_RecordBinder::autoEditSavesWhenTheRowChanges()
{
    Register r(*m_db, QStringLiteral("keyed"));
    // With auto edit the fields are writable in Browse. Typing enters Edit while the grid stays
    // enabled, moving to another row saves and returns to Browse, and canClose saves a pending
    // change with no box.
    r.binder->setAutoEdit(true);
    QVERIFY(!r.name->isReadOnly());
    r.type(r.name, QStringLiteral("Westpac Banking"));
    QCOMPARE(r.binder->state(), RecordBinder::State::Edit);
    QVERIFY(r.grid->isEnabled());

    r.grid->selectRow(2);
    QCOMPARE(r.binder->state(), RecordBinder::State::Browse);
    QCOMPARE(r.name->text(), QStringLiteral("O'Brien Bank"));
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT name FROM keyed WHERE code = 'WBC'")).toString(),
             QStringLiteral("Westpac Banking"));

    QTest::mouseClick(r.flag, Qt::LeftButton);
    QVERIFY(r.binder->canClose());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT flag FROM keyed WHERE code = 'OBB'")).toInt(), 1);
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_RecordBinder::lookupKeepsAStoredKeyItDoesNotList()
{
    // A bare window and binder with no grid, and a combo listing only two of the three codes.
    QWidget window;
    auto* model = new QSqlTableModel(&window, m_db->connection());
    model->setTable(QStringLiteral("keyed"));
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    auto* name = new QLineEdit(&window);
    auto* code = new LookupCombo(&window);
    code->addRow(QStringLiteral("WBC"), {QStringLiteral("Westpac")});
    code->addRow(QStringLiteral("ANZ"), {QStringLiteral("ANZ")});
    RecordBinder binder;
    binder.bind(name, QStringLiteral("name"));
    binder.bind(code, QStringLiteral("code"));
    binder.open(model);
    binder.locate(QStringLiteral("code"), QStringLiteral("OBB"));
    // The stored code OBB is not listed, so the combo selects no row.
    QCOMPARE(code->currentIndex(), -1);
    binder.edit();
    name->setText(QStringLiteral("Renamed"));
    // Saving an edit to another field keeps the unlisted code in the table rather than writing a
    // blank.
    QVERIFY(binder.save());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT code FROM keyed WHERE name = 'Renamed'")).toString(), QStringLiteral("OBB"));

    binder.edit();
    // Picking index 1 writes that row's key, ANZ.
    code->setCurrentIndex(1);
    QVERIFY(binder.save());
    QCOMPARE(m_db->scalar(QStringLiteral("SELECT code FROM keyed WHERE name = 'Renamed'")).toString(), QStringLiteral("ANZ"));
}

QTEST_MAIN(tst_RecordBinder)
#include "tst_recordbinder.moc"

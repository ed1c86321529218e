/*
 * Tests the bank list window and the save checks behind it, on a data module seeded with three
 * banks where WBC is the trust bank. WindowTest supplies the window, the scripted message boxes
 * and the lookup of controls by name. init opens the window on the seeded data and cleanup closes
 * it, so every test starts in browse mode on Westpac. saveLines calls the validation directly with
 * each kind of bad input, while the other tests press the window's buttons and then read both the
 * database and the texts of the message boxes.
 */
#include "accounting/BankValidation.h"
#include "accounting/BanksForm.h"
#include "platform/widgets/RecordBinder.h"
#include "support/WindowTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

class tst_Banks : public QObject, private WindowTest<TBanks> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveLines_data();
    void saveLines();
    void browseAndEditStates();
    void addSavesACapitalCode();
    void refusedSaveShowsEveryLineUnderTheHeading();
    void searchThatMatchesNothingShowsEveryBank();
    void closingWhileAddingIsRefused();
    void trustBankCannotBeDeleted();
    void deleteAsksFirst();

private:
    // Counts rows straight from the table, so a refused save or a declined delete shows up as an
    // unchanged 3.
    int bankCount() { return m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM banks")).toInt(); }
};

void tst_Banks::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_data->exec(QStringLiteral("INSERT INTO banks (bank, code) VALUES ('Westpac', 'WBC'), ('Australia and New Zealand', 'ANZ'),"
                                " ('Bendigo Bank', 'BEN')"));
    // Makes WBC the trust bank, which the delete refusal relies on.
    m_data->exec(QStringLiteral("UPDATE options SET trust_bank = 'WBC'"));
    showWindow();
}

void tst_Banks::cleanup()
{
    closeWindow();
}

void tst_Banks::saveLines_data()
{
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("editingBendigo");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("complete") << "Commonwealth" << "CBA" << false << QStringList();
    // Fields made only of spaces count as blank, and both lines are reported, bank first.
    QTest::newRow("both blank") << " " << "  " << false
                                << QStringList{QStringLiteral("Bank MUST be entered!"), QStringLiteral("code MUST be entered!")};
    QTest::newRow("two letters") << "Commonwealth" << "CB" << false << QStringList{QStringLiteral("code MUST be three letters!")};
    // A three-character code is still refused when any character is not a letter.
    QTest::newRow("digits") << "Commonwealth" << "CB1" << false << QStringList{QStringLiteral("code MUST be three letters!")};
    // The duplicate check ignores case, so anz clashes with ANZ.
    QTest::newRow("used by another bank, any case") << "Bank" << "anz" << false
                                                    << QStringList{QStringLiteral("code is already used by another bank!")};
    // When editing, the bank's own ID is passed, so its own code is not a clash; another bank's
    // code still is.
    QTest::newRow("its own code") << "Bendigo and Adelaide" << "BEN" << true << QStringList();
    QTest::newRow("another's code while editing") << "Bendigo" << "WBC" << true
                                                  << QStringList{QStringLiteral("code is already used by another bank!")};
}

void tst_Banks::saveLines()
{
    QFETCH(QString, bank);
    QFETCH(QString, code);
    QFETCH(bool, editingBendigo);
    QFETCH(QStringList, lines);
    // Only the editing rows pass Bendigo's bankID; the rest pass a null QVariant, as an insert
    // would, so every existing code counts against them.
    const QVariant bankID = editingBendigo ? m_data->scalar(QStringLiteral("SELECT bankID FROM banks WHERE code = 'BEN'")) : QVariant();
    QCOMPARE(BankValidation::saveLines(m_data->dm.db(), bank, code, bankID), lines);
}

void tst_Banks::browseAndEditStates()
{
    auto* grid = control<QTableView>("BanksGrid");
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(control<QLineEdit>("BankNameDBEdit")->text(), QStringLiteral("Westpac"));
    QVERIFY(control<QLineEdit>("BankNameDBEdit")->isReadOnly());
    QVERIFY(!control<QPushButton>("SaveBtn")->isEnabled() && !control<QPushButton>("CancelBtn")->isEnabled());

    // Edit mode locks navigation: the other record buttons, the grid and the search box stay
    // disabled until Save or Cancel.
    click("EditBtn");
    for (const char* name : {"EditBtn", "AddBtn", "DeleteBtn"})
        QVERIFY2(!control<QPushButton>(name)->isEnabled(), name);
    QVERIFY(!grid->isEnabled() && !control<QLineEdit>("SearchEdit")->isEnabled());
    QVERIFY(control<QPushButton>("SaveBtn")->isEnabled() && control<QPushButton>("CancelBtn")->isEnabled());
    type("BankNameDBEdit", QStringLiteral("Westpac Banking Corporation"));
    click("SaveBtn");
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT bank FROM banks WHERE code = 'WBC'")).toString(),
             QStringLiteral("Westpac Banking Corporation"));
    QVERIFY(control<QPushButton>("EditBtn")->isEnabled() && grid->isEnabled());
    // No message box appeared during the save.
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_Banks::addSavesACapitalCode()
{
    click("AddBtn");
    type("BankNameDBEdit", QStringLiteral("Commonwealth Bank"));
    // Typing four lowercase letters leaves three capitals, so the edit both limits the length and
    // raises the case.
    type("BankCodeDBEdit", QStringLiteral("cbax"));
    QCOMPARE(control<QLineEdit>("BankCodeDBEdit")->text(), QStringLiteral("CBA"));
    click("SaveBtn");
    QVERIFY(m_boxes->texts().isEmpty());
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT bank FROM banks WHERE code = 'CBA'")).toString(), QStringLiteral("Commonwealth Bank"));
    QCOMPARE(m_window->binder()->text(QStringLiteral("code")), QStringLiteral("CBA"));
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Browse);
}

void tst_Banks::refusedSaveShowsEveryLineUnderTheHeading()
{
    click("AddBtn");
    type("BankCodeDBEdit", QStringLiteral("BEN"));
    click("SaveBtn");
    // All refusals are joined into one box, each prefixed by " - " under a heading; the record
    // stays in insert mode and nothing is written.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral(
        "The bank was not saved because:\n\n - Bank MUST be entered!\n - code is already used by another bank!")});
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Insert);
    QCOMPARE(bankCount(), 3);
}

void tst_Banks::searchThatMatchesNothingShowsEveryBank()
{
    auto* grid = control<QTableView>("BanksGrid");
    // Index 1 selects the second search field. "b" narrows the grid to Bendigo Bank; adding "x"
    // matches nothing, so the grid shows all three banks again while the current record stays on
    // Bendigo.
    control<QComboBox>("SearchFieldComboBox")->setCurrentIndex(1);
    QTest::keyClicks(control<QLineEdit>("SearchEdit"), QStringLiteral("b"));
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(control<QLineEdit>("BankNameDBEdit")->text(), QStringLiteral("Bendigo Bank"));
    QTest::keyClicks(control<QLineEdit>("SearchEdit"), QStringLiteral("x"));
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(control<QLineEdit>("BankNameDBEdit")->text(), QStringLiteral("Bendigo Bank"));
}

void tst_Banks::closingWhileAddingIsRefused()
{
    // A failed check inside the helper only returns from the helper, so the test stops here
    // instead of adding a second failure.
    closeRefusedUntilCancelled("AddBtn");
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(bankCount(), 3);
}

void tst_Banks::trustBankCannotBeDeleted()
{
    // After the window opens, the current bank is Westpac, the trust bank.
    QCOMPARE(control<QLineEdit>("BankCodeDBEdit")->text(), QStringLiteral("WBC"));
    click("DeleteBtn");
    // The refusal is the only message and no delete question follows; both the bank and the
    // trust_bank option stay as they were.
    QCOMPARE(m_boxes->texts(), QStringList{QString::fromLatin1(BankValidation::TrustBankRefusal)});
    QCOMPARE(bankCount(), 3);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT trust_bank FROM options")).toString(), QStringLiteral("WBC"));
}

void tst_Banks::deleteAsksFirst()
{
    m_window->binder()->locate(QStringLiteral("code"), QStringLiteral("ANZ"));
    // The first question is answered No and the second Yes, so the first click deletes nothing and
    // the second removes ANZ; both questions have the same text.
    m_boxes->answerQuestions({false, true});
    click("DeleteBtn");
    QCOMPARE(bankCount(), 3);
    click("DeleteBtn");
    QCOMPARE(m_boxes->texts(), QStringList(2, QStringLiteral("Delete Bank: Australia and New Zealand\n\nClick YES to DELETE the Bank.")));
    QCOMPARE(bankCount(), 2);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM banks WHERE code = 'ANZ'")).toInt(), 0);
}

QTEST_MAIN(tst_Banks)
#include "tst_banks.moc"

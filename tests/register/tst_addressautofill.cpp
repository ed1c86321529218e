/*
 * Tests the address lookup in the postcodes table, first on its own and then through the auto-fill
 * buttons of the owners and property windows. init fills the postcodes table and inserts one
 * owner. It then creates the pick list and the owners window and points the global AddressAutoFill
 * and Owners pointers at them. Messages and the modal pick list pass through ScriptedResponder:
 * each test scripts the pick list through its modal driver and checks the recorded message texts.
 */
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/RecordBinder.h"
#include "register/AddressAutoFillForm.h"
#include "register/AddressLookup.h"
#include "register/OwnersForm.h"
#include "register/PropertyForm.h"
#include "support/ConnectedDataModule.h"
#include "support/Fixture.h"
#include "support/ScriptedResponder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

// The address auto-fill: the lookup in the postcode table, and the buttons of the owners and
// property windows with the pick list.
class tst_AddressAutoFill : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void find_data();
    void find();
    void oneMatchFillsTheOwnerBeingEdited();
    void severalMatchesOpenThePickList();
    void closingThePickListChangesNothing();
    void noMatchSaysSo();
    void emptyTextDoesNothing();
    void notEditingIsRefused();
    void propertyIsFilledAndSaved();

private:
    template <class W>
    W* ownersControl(const char* name) { return m_owners->findChild<W*>(QString::fromLatin1(name)); }
    // Replaces the edit's text the way a user would, by selecting all, deleting, then typing the
    // new text key by key.
    void type(QWidget* window, const char* field, const QString& text);
    QString ownerAddress();   // suburb|city|state|postcode|country as the owners window shows them

    std::unique_ptr<ConnectedDataModule> m_data;
    std::unique_ptr<ScriptedResponder> m_boxes;
    // The pick list is created by the test and published through AddressAutoFill, so the owners
    // window uses this instance.
    std::unique_ptr<TAddressAutoFill> m_pickList;
    std::unique_ptr<TOwners> m_owners;
};

void tst_AddressAutoFill::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    // Two suburbs share 4005, so a postcode search there gives several matches. Takapuna has a
    // NULL state, which checks that an empty state fills and saves as NULL, and its postcode 0632
    // keeps its leading zero as text.
    m_data->exec(QStringLiteral("INSERT INTO postcodes (postcode, suburb, area, state, country) VALUES"
                                " ('4005', 'New Farm', 'Brisbane', 'QLD', 'Australia'),"
                                " ('4005', 'Teneriffe', 'Brisbane', 'QLD', 'Australia'),"
                                " ('4006', 'Newstead', 'Brisbane', 'QLD', 'Australia'),"
                                " ('0632', 'Takapuna', 'Auckland', NULL, 'New Zealand')"));
    Fixture::insertOwner(m_data->db());
    m_boxes = std::make_unique<ScriptedResponder>();
    m_pickList = std::make_unique<TAddressAutoFill>();
    AddressAutoFill = m_pickList.get();
    m_owners = std::make_unique<TOwners>();
    Owners = m_owners.get();
    m_owners->show();
}

void tst_AddressAutoFill::cleanup()
{
    // The global pointers are cleared before the forms are destroyed. The unexpected check runs
    // after the forms are gone, so any message raised while they are destroyed also fails the
    // test.
    Property = nullptr;
    Owners = nullptr;
    AddressAutoFill = nullptr;
    m_owners.reset();
    m_pickList.reset();
    QVERIFY2(m_boxes->unexpected.isEmpty(), qPrintable(m_boxes->unexpected.join(QLatin1Char('|'))));
    m_boxes.reset();
    m_data.reset();
}

void tst_AddressAutoFill::type(QWidget* window, const char* field, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(field));
    edit->selectAll();
    edit->del();
    QTest::keyClicks(edit, text);
}

QString tst_AddressAutoFill::ownerAddress()
{
    QStringList parts;
    // Four parts come from line edits and the country from the lookup combo's shown text; an empty
    // field leaves nothing between two bars.
    for (const char* field : {"SuburbDBEdit", "CityDBEdit", "StateDBEdit", "PostcodeDBEdit"})
        parts << ownersControl<QLineEdit>(field)->text();
    parts << ownersControl<LookupCombo>("CountryDBLookupComboBox")->currentText();
    return parts.join(QLatin1Char('|'));
}

void tst_AddressAutoFill::find_data()
{
    // bySuburb chooses the column searched, and suburbs lists the expected suburbs in the order
    // find returns them.
    QTest::addColumn<bool>("bySuburb");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("suburbs");
    // Suburb matching ignores case but needs the whole name.
    QTest::newRow("suburb in another case") << true << "NEW farm" << QStringList{QStringLiteral("New Farm")};
    // Two suburbs begin with "New", yet neither is found, so a prefix does not match.
    QTest::newRow("beginning of a suburb") << true << "New" << QStringList();
    // A quote in the typed text raises no error and simply finds nothing.
    QTest::newRow("suburb with a quote") << true << "O'Connor" << QStringList();
    // Postcodes match whole too, and 4005 returns both of its rows with New Farm first.
    QTest::newRow("shared postcode") << false << "4005" << QStringList{QStringLiteral("New Farm"), QStringLiteral("Teneriffe")};
    QTest::newRow("beginning of a postcode") << false << "400" << QStringList();
}

void tst_AddressAutoFill::find()
{
    QFETCH(bool, bySuburb);
    QFETCH(QString, typed);
    QFETCH(QStringList, suburbs);
    QStringList found;
    // find is given the module's database directly, without any window.
    for (const AddressLookup::Match& m :
         AddressLookup::find(m_data->dm.db(), bySuburb ? AddressLookup::By::Suburb : AddressLookup::By::Postcode, typed))
        found << m.suburb;
    QCOMPARE(found, suburbs);
}

void tst_AddressAutoFill::oneMatchFillsTheOwnerBeingEdited()
{
    // Edit puts the fixture owner into edit mode, which auto-fill requires.
    QTest::mouseClick(ownersControl<QPushButton>("EditBtn"), Qt::LeftButton);
    type(m_owners.get(), "SuburbDBEdit", QStringLiteral("takapuna"));
    // A single match fills the fields at once, with no pick list and no message; Auckland goes
    // into City and the NULL state leaves State empty.
    QTest::mouseClick(ownersControl<QPushButton>("SuburbAutoFillBtn"), Qt::LeftButton);
    QVERIFY(m_boxes->texts().isEmpty());
    QCOMPARE(ownerAddress(), QStringLiteral("Takapuna|Auckland||0632|New Zealand"));
    QTest::mouseClick(ownersControl<QPushButton>("SaveBtn"), Qt::LeftButton);
    // COALESCE turns a NULL state into the text NULL, so the expected string proves the empty
    // field was saved as NULL and not as an empty string.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT suburb || '|' || city || '|' || COALESCE(state, 'NULL') || '|' || postcode"
                                           " || '|' || country FROM owner")).toString(),
             QStringLiteral("Takapuna|Auckland|NULL|0632|New Zealand"));
}

void tst_AddressAutoFill::severalMatchesOpenThePickList()
{
    int fillMode = 0;
    // Stands in for the pick list's exec: it records FillMode, shows the dialog so clicks reach
    // it, selects the second row and clicks AutoFillBtn. Returning -1 when the grid lacks two rows
    // leaves the fields unfilled, so the address comparison below fails.
    m_boxes->setModalDriver([&fillMode](QDialog* dialog) {
        auto* pickList = qobject_cast<TAddressAutoFill*>(dialog);
        fillMode = pickList->FillMode;
        pickList->show();
        auto* grid = pickList->findChild<QTableView*>(QStringLiteral("AutoAddressDBGrid"));
        if (grid->model()->rowCount() != 2)
            return -1;
        grid->selectRow(1);
        QTest::mouseClick(pickList->findChild<QPushButton*>(QStringLiteral("AutoFillBtn")), Qt::LeftButton);
        return pickList->result();
    });
    // Add starts a new, empty owner, so every filled field must come from the pick.
    QTest::mouseClick(ownersControl<QPushButton>("AddBtn"), Qt::LeftButton);
    type(m_owners.get(), "PostcodeDBEdit", QStringLiteral("4005"));
    QTest::mouseClick(ownersControl<QPushButton>("PostcodeAutoFillBtn"), Qt::LeftButton);
    QCOMPARE(fillMode, TAddressAutoFill::FillOwner);
    // Row 1 is Teneriffe, the second of the two 4005 matches in find's order.
    QCOMPARE(ownerAddress(), QStringLiteral("Teneriffe|Brisbane|QLD|4005|Australia"));
    QVERIFY(!m_pickList->isVisible());
    QVERIFY(m_boxes->texts().isEmpty());
}

void tst_AddressAutoFill::closingThePickListChangesNothing()
{
    // CloseBtn ends the pick list without a choice.
    m_boxes->setModalDriver([](QDialog* dialog) {
        dialog->show();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("CloseBtn")), Qt::LeftButton);
        return dialog->result();
    });
    QTest::mouseClick(ownersControl<QPushButton>("EditBtn"), Qt::LeftButton);
    const QString before = ownerAddress();
    type(m_owners.get(), "PostcodeDBEdit", QStringLiteral("4005"));
    QTest::mouseClick(ownersControl<QPushButton>("PostcodeAutoFillBtn"), Qt::LeftButton);
    // Only the typed postcode differs from before, so the fixture owner's 4169 is swapped for 4005
    // in the expected text.
    QCOMPARE(ownerAddress(), QString(before).replace(QStringLiteral("4169"), QStringLiteral("4005")));
}

void tst_AddressAutoFill::noMatchSaysSo()
{
    QTest::mouseClick(ownersControl<QPushButton>("EditBtn"), Qt::LeftButton);
    type(m_owners.get(), "PostcodeDBEdit", QStringLiteral("9999"));
    QTest::mouseClick(ownersControl<QPushButton>("PostcodeAutoFillBtn"), Qt::LeftButton);
    // No match raises exactly the NotFound message and leaves the suburb as the fixture stored it.
    QCOMPARE(m_boxes->texts(), QStringList{QString::fromLatin1(AddressLookup::NotFound)});
    QCOMPARE(ownersControl<QLineEdit>("SuburbDBEdit")->text(), QStringLiteral("Kangaroo Point"));
}

void tst_AddressAutoFill::emptyTextDoesNothing()
{
    QTest::mouseClick(ownersControl<QPushButton>("AddBtn"), Qt::LeftButton);
    // With empty suburb text nothing is looked up and no message appears, so all five parts stay
    // empty.
    QTest::mouseClick(ownersControl<QPushButton>("SuburbAutoFillBtn"), Qt::LeftButton);
    QVERIFY(m_boxes->texts().isEmpty());
    QCOMPARE(ownerAddress(), QStringLiteral("||||"));
}

void tst_AddressAutoFill::notEditingIsRefused()
{
    const QString before = ownerAddress();
    // In browse mode the button raises NotEditing, changes no field and does not start editing.
    QTest::mouseClick(ownersControl<QPushButton>("SuburbAutoFillBtn"), Qt::LeftButton);
    QCOMPARE(m_boxes->texts(), QStringList{QString::fromLatin1(AddressLookup::NotEditing)});
    QCOMPARE(ownerAddress(), before);
    QCOMPARE(m_owners->binder()->state(), RecordBinder::State::Browse);
}

void tst_AddressAutoFill::propertyIsFilledAndSaved()
{
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("NF1"), .ownerID = 1});
    AddressAutoFill = nullptr;   // the window makes a pick list of its own
    // The window lives on the stack; Property points at it until cleanup clears the pointer.
    TProperty window;
    Property = &window;
    window.show();
    int fillMode = 0;
    // Accepts the pick list's default selection, its first row, New Farm.
    m_boxes->setModalDriver([&fillMode](QDialog* dialog) {
        fillMode = qobject_cast<TAddressAutoFill*>(dialog)->FillMode;
        dialog->show();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("AutoFillBtn")), Qt::LeftButton);
        return dialog->result();
    });
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("EditBtn")), Qt::LeftButton);
    type(&window, "PostcodeDBEdit", QStringLiteral("4005"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("PostcodeAutoFillBtn")), Qt::LeftButton);
    QCOMPARE(fillMode, TAddressAutoFill::FillProperty);
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("SuburbDBEdit"))->text(), QStringLiteral("New Farm"));
    // Newstead is the only suburb with that name, so this fills directly with postcode 4006 and
    // the pick list does not open.
    type(&window, "SuburbDBEdit", QStringLiteral("newstead"));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("SuburbAutoFillBtn")), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("SaveBtn")), Qt::LeftButton);
    QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join('|')));
    // The saved row shows that the second fill replaced every field of the first.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT suburb || '|' || city || '|' || state || '|' || postcode || '|' || country"
                                           " FROM property")).toString(),
             QStringLiteral("Newstead|Brisbane|QLD|4006|Australia"));
}

QTEST_MAIN(tst_AddressAutoFill)
#include "tst_addressautofill.moc"

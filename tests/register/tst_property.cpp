/*
 * Tests the property window and its PropertyValidation checks against a seeded database of three
 * owners, three properties and one lease on each property. saveLines and writeFailureLines are
 * called directly with the data module. The rest drive named controls and read back the binder
 * state, the recorded box texts and the property table. The seeding in init covers every case: a
 * hidden owner for the owner list, two codes sharing a prefix and suburb for search, and leases
 * whose status decides whether a property may leave the rent roll.
 */
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/RecordBinder.h"
#include "register/PropertyForm.h"
#include "register/PropertyValidation.h"
#include "support/Fixture.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Last of the saveLines lines, and the only one that depends on the property's leases.
const QString RentRollLine =
    QStringLiteral("On Rent Roll MUST be selected as LIVE or FUTURE leases exist against this property!");

} // namespace

class tst_Property : public QObject, private WindowTest<TProperty> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveLines_data();
    void saveLines();
    void codeIsStoredWithoutSpacesInCapitals_data();
    void codeIsStoredWithoutSpacesInCapitals();
    void duplicateCodeRefusedByTheTableReadsAsTheCheck_data();
    void duplicateCodeRefusedByTheTableReadsAsTheCheck();
    void addStartsOnTheRentRollAndStoresTheCode();
    void codeUsedInAnotherCaseIsRefused();
    void codeIsFixedOnceSaved();
    void rentRollStaysWhileLeasesLive_data();
    void rentRollStaysWhileLeasesLive();
    void ownerListOffersVisibleOwnersOnly();
    void search_data();
    void search();
    void closingWhileAddingIsRefused();

private:
    QStringList shownCodes();

    // Key of the visible owner that every seeded property belongs to; tests select it by key in
    // the owner combo.
    qint64 m_owner = 0;
};

void tst_Property::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    m_owner = Fixture::insertOwner(m_data->db(), {.firstname = QStringLiteral("Olive"), .lastname = QStringLiteral("Owner")});
    // Inserted with visible false so the owner list test can show that hidden owners are left out.
    Fixture::insertOwner(m_data->db(), {.firstname = QStringLiteral("Ivy"), .lastname = QStringLiteral("Hidden"), .visible = false});
    Fixture::insertOwner(m_data->db(), {.firstname = QStringLiteral("Al"), .lastname = QStringLiteral("Able")});
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("NF1"), .ownerID = m_owner, .street = QStringLiteral("1 Oak St"),
                                           .suburb = QStringLiteral("New Farm"), .postcode = QStringLiteral("4005")});
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("NF2"), .ownerID = m_owner, .street = QStringLiteral("2 Elm St"),
                                           .suburb = QStringLiteral("New Farm"), .postcode = QStringLiteral("4005")});
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("AS1"), .ownerID = m_owner, .street = QStringLiteral("3 Ash St"),
                                           .suburb = QStringLiteral("Ascot"), .postcode = QStringLiteral("4007")});
    // The data rows below treat NF1's lease as active, NF2's as future and AS1's as finished, so
    // only AS1 may be taken off the rent roll.
    Fixture::insertLease(m_data->db(), {.propertyID = QStringLiteral("NF1"), .status = 1});
    Fixture::insertLease(m_data->db(), {.propertyID = QStringLiteral("NF2"), .status = 0});
    Fixture::insertLease(m_data->db(), {.propertyID = QStringLiteral("AS1"), .status = 2});
    showWindow();
}

void tst_Property::cleanup()
{
    closeWindow();
}

QStringList tst_Property::shownCodes()
{
    // Reads column 0 of the rows the grid's model currently shows, in display order; after a
    // search that is the filtered set.
    auto* grid = control<QTableView>("PropertyGrid");
    QStringList codes;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        codes << grid->model()->index(row, 0).data().toString();
    return codes;
}

void tst_Property::saveLines_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<bool>("rentroll");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QStringList>("lines");
    // The code-used line is compared through its constant, so these rows do not depend on its
    // wording.
    const QString used = QString::fromLatin1(PropertyValidation::CodeUsed);
    QTest::newRow("complete new") << "KP7" << "7 Main St" << "Owner" << true << true << QStringList();
    // A blank or whitespace-only code or street counts as not entered, and an empty owner as not
    // selected; the rent roll box is ticked, so its line stays out.
    QTest::newRow("nothing entered") << " " << "\t" << "" << true << true
                                     << QStringList{QStringLiteral("The Property code MUST be entered!"),
                                                    QStringLiteral("The street MUST be entered!"),
                                                    QStringLiteral("The owner MUST be selected!")};
    // nf1 matches the stored NF1, so the duplicate check ignores case.
    QTest::newRow("code used, any case") << "nf1" << "1 Oak St" << "Owner" << true << true << QStringList{used};
    // With adding false, the record's own code is not reported as used.
    QTest::newRow("editing keeps its code") << "NF1" << "1 Oak St" << "Owner" << true << false << QStringList();
    // Shows the fixed order of code, street, owner, rent roll. NF2 is used while adding and also
    // has a future lease, so it triggers both the first and the last line.
    QTest::newRow("every line in order") << "NF2" << " " << " " << false << true
                                         << QStringList{used, QStringLiteral("The street MUST be entered!"),
                                                        QStringLiteral("The owner MUST be selected!"), RentRollLine};
    QTest::newRow("off the roll, active lease") << "NF1" << "1 Oak St" << "Owner" << false << false << QStringList{RentRollLine};
    QTest::newRow("off the roll, future lease") << "NF2" << "2 Elm St" << "Owner" << false << false << QStringList{RentRollLine};
    // A finished lease does not hold the property on the roll.
    QTest::newRow("off the roll, finished lease") << "AS1" << "3 Ash St" << "Owner" << false << false << QStringList();
}

void tst_Property::saveLines()
{
    QFETCH(QString, code);
    QFETCH(QString, street);
    QFETCH(QString, owner);
    QFETCH(bool, rentroll);
    QFETCH(bool, adding);
    QFETCH(QStringList, lines);
    // Fields go in the order code, street, owner, rent roll, adding.
    QCOMPARE(PropertyValidation::saveLines(m_data->dm, {code, street, owner, rentroll, adding}), lines);
}

void tst_Property::codeIsStoredWithoutSpacesInCapitals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    // Expected codes are what remains once editing finishes: letters and digits uppercased, with
    // the spaces dropped. The ten-character row keeps all ten despite the spaces typed between
    // them, while an eleventh non-space character and punctuation never reach the edit.
    QTest::newRow("spaces anywhere") << " ab 12 " << "AB12";
    QTest::newRow("ten characters and spaces") << "abcde 12345 " << "ABCDE12345";
    QTest::newRow("eleventh character refused") << "abcde12345x" << "ABCDE12345";
    QTest::newRow("punctuation refused") << "A-B'1;" << "AB1";
}

void tst_Property::codeIsStoredWithoutSpacesInCapitals()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    click("AddBtn");
    auto* edit = control<QLineEdit>("PropertyIDDBEdit");
    QTest::keyClicks(edit, typed);
    // Case is already converted as each key is typed, before editing finishes.
    QCOMPARE(edit->text(), edit->text().toUpper());
    // Spaces are only removed once editing finishes, so the signal is emitted here to reach that
    // step.
    emit edit->editingFinished();
    QCOMPARE(edit->text(), code);
}

// Another workstation may save the same code between the check and the write; the table's
// unique index then refuses it, and the refusal reads as the check's own line.
void tst_Property::duplicateCodeRefusedByTheTableReadsAsTheCheck_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("lines");
    const QStringList used{QString::fromLatin1(PropertyValidation::CodeUsed)};
    QTest::newRow("same code") << "INSERT INTO property (propertyID, street) VALUES ('NF1', 'x')" << used;
    QTest::newRow("code in another case") << "INSERT INTO property (propertyID, street) VALUES ('nf1', 'x')" << used;
    // A refusal other than a duplicate code, here an insert with no propertyID, maps to no lines
    // at all.
    QTest::newRow("another refusal") << "INSERT INTO property (street) VALUES ('x')" << QStringList();
}

void tst_Property::duplicateCodeRefusedByTheTableReadsAsTheCheck()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, lines);
    QSqlQuery q(m_data->dm.db());
    // The insert must fail for lastError to hold the table's refusal.
    QVERIFY(!q.exec(sql));
    QCOMPARE(PropertyValidation::writeFailureLines(q.lastError()), lines);
}

void tst_Property::addStartsOnTheRentRollAndStoresTheCode()
{
    click("AddBtn");
    // A new property starts on the rent roll, with the other five boxes cleared.
    QVERIFY(control<QCheckBox>("RentRollDBCheckBox")->isChecked());
    for (const char* box : {"PetsDBCheckBox", "TelephoneDBCheckBox", "WaterDBCheckBox", "ElectricityDBCheckBox", "GasDBCheckBox"})
        QVERIFY2(!control<QCheckBox>(box)->isChecked(), box);
    QCOMPARE(m_window->focusWidget(), control<QLineEdit>("PropertyIDDBEdit"));
    // Typed in lowercase with spaces; the saved code is expected as KP7.
    QTest::keyClicks(control<QLineEdit>("PropertyIDDBEdit"), QStringLiteral("kp 7 "));
    type("StreetDBEdit", QStringLiteral("7 Main St"));
    tick("GasDBCheckBox");
    auto* owner = control<LookupCombo>("OwnerDBLookupComboBox");
    QVERIFY(owner->setCurrentKey(m_owner));
    click("SaveBtn");
    QVERIFY2(m_boxes->texts().isEmpty(), qPrintable(m_boxes->texts().join('|')));
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Browse);
    QCOMPARE(m_window->binder()->text(QStringLiteral("propertyID")), QStringLiteral("KP7"));
    // The flags concatenate to six digits in the order rentroll, pets, phone, water, electricity,
    // gas, so 100001 means on the roll with only gas ticked.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT ownerID || '|' || street || '|' || rentroll || petsallowed || pay_phone || pay_water"
                                           " || pay_electricity || pay_gas FROM property WHERE propertyID = 'KP7'")).toString(),
             QStringLiteral("%1|7 Main St|100001").arg(m_owner));
}

void tst_Property::codeUsedInAnotherCaseIsRefused()
{
    click("AddBtn");
    // as1 differs from the stored AS1 only in case, so the save must be refused with the single
    // code-used line, stay in Insert and write nothing.
    QTest::keyClicks(control<QLineEdit>("PropertyIDDBEdit"), QStringLiteral("as1"));
    type("StreetDBEdit", QStringLiteral("Elsewhere"));
    control<LookupCombo>("OwnerDBLookupComboBox")->setCurrentKey(m_owner);
    click("SaveBtn");
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The property was not saved because:\n\n - ") +
                                           QString::fromLatin1(PropertyValidation::CodeUsed)});
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Insert);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM property")).toInt(), 3);
}

void tst_Property::codeIsFixedOnceSaved()
{
    m_window->binder()->locate(QStringLiteral("propertyID"), QStringLiteral("AS1"));
    click("EditBtn");
    // A saved code is read-only in Edit, and saving the other change must update the row in place
    // rather than add one.
    QVERIFY(control<QLineEdit>("PropertyIDDBEdit")->isReadOnly());
    type("PhoneDBEdit", QStringLiteral("07 3111 2222"));
    click("SaveBtn");
    QVERIFY(m_boxes->texts().isEmpty());
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT phone FROM property WHERE propertyID = 'AS1'")).toString(), QStringLiteral("07 3111 2222"));
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM property")).toInt(), 3);
}

void tst_Property::rentRollStaysWhileLeasesLive_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("refused");
    QTest::newRow("active lease") << "NF1" << true;
    QTest::newRow("future lease") << "NF2" << true;
    QTest::newRow("finished lease") << "AS1" << false;
}

void tst_Property::rentRollStaysWhileLeasesLive()
{
    QFETCH(QString, code);
    QFETCH(bool, refused);
    m_window->binder()->locate(QStringLiteral("propertyID"), code);
    click("EditBtn");
    // Refused saves must keep rentroll at 1 and stay in Edit, while AS1 must be saved with 0, so
    // ticking here clears the box.
    tick("RentRollDBCheckBox");
    click("SaveBtn");
    const int rentroll = m_data->scalar(QStringLiteral("SELECT rentroll FROM property WHERE propertyID = '%1'").arg(code)).toInt();
    if (refused) {
        QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The property was not saved because:\n\n - ") + RentRollLine});
        QCOMPARE(rentroll, 1);
        QCOMPARE(m_window->binder()->state(), RecordBinder::State::Edit);
    } else {
        QVERIFY(m_boxes->texts().isEmpty());
        QCOMPARE(rentroll, 0);
    }
}

void tst_Property::ownerListOffersVisibleOwnersOnly()
{
    auto* owners = control<LookupCombo>("OwnerDBLookupComboBox");
    QStringList names;
    for (int row = 0; row < owners->rowCount(); ++row) {
        // Each index is made current in turn so that its two shown columns can be read; the
        // expected list holds only the two visible owners, ordered by column 0.
        owners->setCurrentIndex(row);
        names << owners->currentColumnText(0) + QLatin1Char(' ') + owners->currentColumnText(1);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Able Al"), QStringLiteral("Owner Olive")}));
}

void tst_Property::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    const QStringList all{QStringLiteral("NF1"), QStringLiteral("NF2"), QStringLiteral("AS1")};
    // Search is a case-insensitive prefix match on the chosen field: nf matches NF1 and NF2, and
    // "3 a" matches 3 Ash St. Farm matches nothing because it only occurs inside New Farm, so all
    // rows show.
    QTest::newRow("code prefix, any case") << "Property Code" << "nf" << QStringList{QStringLiteral("NF1"), QStringLiteral("NF2")};
    QTest::newRow("street") << "Street" << "3 a" << QStringList{QStringLiteral("AS1")};
    QTest::newRow("postcode") << "Postcode" << "4007" << QStringList{QStringLiteral("AS1")};
    QTest::newRow("no match shows all") << "Suburb" << "Toowong" << all;
    QTest::newRow("inside the text is no match") << "Suburb" << "Farm" << all;
}

void tst_Property::search()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    m_window->binder()->locate(QStringLiteral("propertyID"), QStringLiteral("NF2"));
    control<QComboBox>("SearchFieldComboBox")->setCurrentText(field);
    QTest::keyClicks(control<QLineEdit>("SearchEdit"), text);
    QCOMPARE(shownCodes(), codes);
    // NF2 stays current whenever the filter keeps it; otherwise the form is expected on the first
    // row shown.
    const QString current = codes.contains(QStringLiteral("NF2")) ? QStringLiteral("NF2") : codes.first();
    QCOMPARE(control<QLineEdit>("PropertyIDDBEdit")->text(), current);
}

void tst_Property::closingWhileAddingIsRefused()
{
    closeRefusedUntilCancelled("AddBtn");
    // Skips the count when the shared close check has already failed, so only the first failure is
    // reported.
    if (QTest::currentTestFailed())
        return;
    // No property may have been added by the refused close and the cancel.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM property")).toInt(), 3);
}

QTEST_MAIN(tst_Property)
#include "tst_property.moc"

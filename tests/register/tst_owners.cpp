/*
 * Drives the owners window through the WindowTest helper and checks the validation behind its Save
 * button. init fills a fresh database with three owners, only the first of them owning a property,
 * and shows the window; cleanup closes it. OwnerValidation::saveLines is tested on its own with
 * Entry values, each problem giving one line in a fixed order. The window shows those lines after
 * "The owner was not saved because:" in a message box and writes nothing. The other tests click,
 * type and tick named controls, then read the collected message-box texts and the owner table, and
 * check search filtering and the layout of every field.
 */
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/RecordBinder.h"
#include "register/OwnerValidation.h"
#include "register/OwnersForm.h"
#include "support/Fixture.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <memory>

// Lets Entry travel in a QTest data column.
Q_DECLARE_METATYPE(OwnerValidation::Entry)

namespace {

OwnerValidation::Entry completeOwner()
{
    // A fully valid owner with the bank file on and every bank field filled; each row below
    // changes it to bring out particular lines.
    OwnerValidation::Entry o;
    o.firstname = QStringLiteral("Olive");
    o.lastname = QStringLiteral("Owner");
    o.bsb = QStringLiteral("123-456");
    o.accountnum = QStringLiteral("12345678");
    o.accname = QStringLiteral("O Owner");
    o.lodgeref = QStringLiteral("RENT");
    o.bankfile = true;
    o.postoremail = QStringLiteral("P");
    o.gsttype = QStringLiteral("O");
    // Fees are set as explicit amounts; zero amounts, as for the management and user fees, still
    // count as values.
    o.postageandhandling = Money::fromDollars(3);
    o.commission = Money::fromDollars(8);
    o.managementfees = Money();
    o.userdefinedfees = Money();
    o.userdefinedType = QStringLiteral("%");
    o.visible = true;
    return o;
}

const QString BankingLine = QStringLiteral("'Include Banking File' is selected, so ALL bank related fields must be completed!");
const QString VisibleLine = QStringLiteral("You have unticked the 'Visible' checkbox, but the Owner is still linked to properties");

} // namespace

class tst_Owners : public QObject, private WindowTest<TOwners> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveLines_data();
    void saveLines();
    void newOwnerNeedsBankDetailsOrNoBankFile();
    void editSavesOnlyWhatChanged();
    void invisibleOwnerWithPropertiesIsRefused();
    void search_data();
    void search();
    void searchKeepsTheCurrentOwner();
    void closingWhileEditingIsRefused();
    void windowShowsEveryFieldLabelled();

private:
    void choose(const char* group, const QString& caption);

    // Lena Smith in New Farm, BSB 064-000, owns property NF1, so unticking Visible on this owner
    // is refused.
    qint64 m_landlord = 0;   // owns a property
    // Nick Smithers in Ascot, BSB 123-456; the third owner, Alan Brown in Ashgrove, is not kept in
    // a field.
    qint64 m_newcomer = 0;   // owns none
};

void tst_Owners::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    // The suburbs and BSBs are chosen so that each search row below matches a known subset of the
    // three owners.
    m_landlord = Fixture::insertOwner(m_data->db(), {.firstname = QStringLiteral("Lena"), .lastname = QStringLiteral("Smith"),
                                                     .suburb = QStringLiteral("New Farm"), .BSB = QStringLiteral("064-000")});
    m_newcomer = Fixture::insertOwner(m_data->db(), {.firstname = QStringLiteral("Nick"), .lastname = QStringLiteral("Smithers"),
                                                     .suburb = QStringLiteral("Ascot"), .BSB = QStringLiteral("123-456")});
    Fixture::insertOwner(m_data->db(), {.firstname = QStringLiteral("Alan"), .lastname = QStringLiteral("Brown"),
                                        .suburb = QStringLiteral("Ashgrove"), .BSB = QStringLiteral("064-100")});
    Fixture::insertProperty(m_data->db(), {.propertyID = QStringLiteral("NF1"), .ownerID = m_landlord});
    showWindow();
}

void tst_Owners::cleanup()
{
    closeWindow();
}

void tst_Owners::choose(const char* group, const QString& caption)
{
    // The group is found by name, and the button whose caption matches is clicked 6 pixels from
    // its left edge, halfway down, so the click lands inside the button whatever the caption's
    // length.
    for (QRadioButton* button : control<RadioGroup>(group)->findChildren<QRadioButton*>())
        if (button->text() == caption)
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void tst_Owners::saveLines_data()
{
    QTest::addColumn<OwnerValidation::Entry>("owner");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("complete") << completeOwner() << QStringList();

    // Only the names are set, to whitespace and a control character, and both still count as not
    // entered; every other field keeps its default, which fails each remaining check except
    // banking and e-mail.
    OwnerValidation::Entry blank;
    blank.firstname = QStringLiteral(" \t");
    blank.lastname = QStringLiteral("\x01 ");
    QTest::newRow("nothing entered") << blank
                                     << QStringList{QStringLiteral("The Owners First Name MUST be Entered!"),
                                                    QStringLiteral("The Owners Last Name MUST be Entered!"),
                                                    QStringLiteral("Post or Email statement MUST be selected!"),
                                                    QStringLiteral("The GST type MUST be selected!"),
                                                    QStringLiteral("Postage and Handling must contain a Value"),
                                                    QStringLiteral("Commission must contain a Value"),
                                                    QStringLiteral("Management Fees must contain a Value"),
                                                    QStringLiteral("User defined Fees must contain a Value"),
                                                    QStringLiteral("User defined Fees Type must contain a % or $")};

    OwnerValidation::Entry commas = completeOwner();
    commas.firstname = QStringLiteral("Olive, Jane");
    commas.lastname = QStringLiteral("Owner,");
    commas.bsb = QStringLiteral("000-000");
    // "B" needs an e-mail address, and two spaces count as none.
    commas.postoremail = QStringLiteral("B");
    commas.email = QStringLiteral("  ");
    commas.visible = false;
    // Lines come in check order: first name, last name, banking, then e-mail.
    QTest::newRow("commas, banking, e-mail and visible, in order")
        << commas << QStringList{QStringLiteral("The Owners First Name cannot contain a comma!"),
                                 QStringLiteral("The Owners Last Name cannot contain a comma!"), BankingLine,
                                 QStringLiteral("Email must be entered when 'EOM Statement' is set to Email OR Both")};

    // All zeros, empty and a partly filled mask each count as a missing BSB, but only while the
    // bank file box is on.
    for (const QString& bsb : {QStringLiteral("000-000"), QString(), QStringLiteral("12 -3  ")}) {
        OwnerValidation::Entry o = completeOwner();
        o.bsb = bsb;
        QTest::addRow("bank file with BSB '%s'", qPrintable(bsb)) << o << QStringList{BankingLine};
        o.bankfile = false;
        QTest::addRow("no bank file with BSB '%s'", qPrintable(bsb)) << o << QStringList();
    }
    // Each of the other three bank fields, set to a single space, fails the banking check on its
    // own; the row name is picked by comparing the member pointer.
    for (QString OwnerValidation::Entry::*field :
         {&OwnerValidation::Entry::accountnum, &OwnerValidation::Entry::accname, &OwnerValidation::Entry::lodgeref}) {
        OwnerValidation::Entry o = completeOwner();
        o.*field = QStringLiteral(" ");
        QTest::addRow("bank file without %s", field == &OwnerValidation::Entry::accountnum ? "account number"
                                              : field == &OwnerValidation::Entry::accname  ? "account name"
                                                                                            : "lodgement reference")
            << o << QStringList{BankingLine};
    }

    OwnerValidation::Entry emailed = completeOwner();
    emailed.postoremail = QStringLiteral("E");
    QTest::newRow("e-mailed without an address")
        << emailed << QStringList{QStringLiteral("Email must be entered when 'EOM Statement' is set to Email OR Both")};
    // Any non-empty address satisfies the "E" setting here.
    emailed.email = QStringLiteral("olive@example.com");
    QTest::newRow("e-mailed with an address") << emailed << QStringList();

    OwnerValidation::Entry zeroFees = completeOwner();
    zeroFees.postageandhandling = Money();
    zeroFees.commission = Money();
    // Zero postage and commission are values, and "$" is as good a fee type as "%".
    zeroFees.userdefinedType = QStringLiteral("$");
    QTest::newRow("zero fees are values") << zeroFees << QStringList();
}

void tst_Owners::saveLines()
{
    QFETCH(OwnerValidation::Entry, owner);
    QFETCH(QStringList, lines);
    QCOMPARE(OwnerValidation::saveLines(m_data->dm, owner), lines);
}

// A new owner starts in the bank file with the "no branch" BSB, so it cannot be saved until the
// bank details are complete or the box is unticked.
void tst_Owners::newOwnerNeedsBankDetailsOrNoBankFile()
{
    // Add puts the binder into insert mode, with the BSB editable and defaulting to 000-000, the
    // bank file ticked and focus in the first name.
    click("AddBtn");
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Insert);
    QCOMPARE(control<BsbEdit>("BSBDBEdit")->bsb(), QStringLiteral("000-000"));
    QVERIFY(!control<BsbEdit>("BSBDBEdit")->isReadOnly());
    QVERIFY(control<QCheckBox>("BankFileDBCheckBox")->isChecked());
    QCOMPARE(m_window->focusWidget(), control<QLineEdit>("FirstNameDBEdit"));
    type("FirstNameDBEdit", QStringLiteral("Grace"));
    type("LastNameDBEdit", QStringLiteral("Hopper"));
    // "Both" is stored as B and "Manager Pays" as M, as the saved row below shows.
    choose("PostEmailDBRadioGroup", QStringLiteral("Both"));
    choose("GSTDBRadioGroup", QStringLiteral("Manager Pays"));
    type("emailDBEdit", QStringLiteral("grace@example.com"));
    type("PandHDBEdit", QStringLiteral("2.5"));
    type("CommDBEdit", QStringLiteral("7.7"));
    type("ManagementFeesDBEdit", QStringLiteral("0"));
    type("UserFeesDBEdit", QStringLiteral("15"));
    control<QComboBox>("UserFeesTypeDBComboBox")->setCurrentText(QStringLiteral("$"));
    click("SaveBtn");
    // The save is refused with the banking line, and the owner count stays at the three from init.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The owner was not saved because:\n\n - ") + BankingLine});
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT COUNT(*) FROM owner")).toInt(), 3);

    // Tick toggles the box, here turning the bank file off, which lifts the banking requirement
    // even though the BSB is still 000-000.
    tick("BankFileDBCheckBox");
    click("SaveBtn");
    // Still one box, so the second save raised no message.
    QCOMPARE(m_boxes->texts().size(), 1);
    QCOMPARE(m_window->binder()->state(), RecordBinder::State::Browse);
    QVERIFY(control<BsbEdit>("BSBDBEdit")->isReadOnly());
    QCOMPARE(m_window->binder()->text(QStringLiteral("lastname")), QStringLiteral("Hopper"));
    const QVariant row = m_data->scalar(QStringLiteral(
        "SELECT BSB || '|' || bankfile || '|' || postoremail || '|' || gsttype || '|' || email || '|' || postageandhandling"
        " || '|' || commission || '|' || managementfees || '|' || userdefinedfees || '|' || userdefined_type || '|' || visible"
        " FROM owner WHERE lastname = 'Hopper'"));
    // Fees are stored in ten-thousandths of a dollar: 2.5 becomes 25000, 7.7 becomes 77000 and 15
    // becomes 150000; bankfile and visible are both stored as 0 for this owner.
    QCOMPARE(row.toString(), QStringLiteral("000-000|0|B|M|grace@example.com|25000|77000|0|150000|$|0"));
}

void tst_Owners::editSavesOnlyWhatChanged()
{
    // locate makes the given owner the current record.
    m_window->binder()->locate(QStringLiteral("ownerID"), m_newcomer);
    click("EditBtn");
    // The grid and the search box must both stay disabled while an edit is open.
    QVERIFY(!control<QTableView>("OwnerGrid")->isEnabled() && !control<QLineEdit>("SearchEdit")->isEnabled());
    type("MobileDBEdit", QStringLiteral("0411 111 111"));
    click("SaveBtn");
    QVERIFY(m_boxes->texts().isEmpty());
    // Only the mobile number changed; the BSB and the fixture's zero commission must come back as
    // they were.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT mobile || '|' || BSB || '|' || commission FROM owner WHERE ownerID = %1")
                                .arg(m_newcomer)).toString(),
             QStringLiteral("0411 111 111|123-456|0"));
    // After saving, Edit is enabled again and Save is disabled.
    QVERIFY(control<QPushButton>("EditBtn")->isEnabled() && !control<QPushButton>("SaveBtn")->isEnabled());
}

void tst_Owners::invisibleOwnerWithPropertiesIsRefused()
{
    m_window->binder()->locate(QStringLiteral("ownerID"), m_landlord);
    click("EditBtn");
    // Tick unticks Visible here, since the fixture owner is stored as visible, as the 1 read back
    // below shows.
    tick("VisibleDBCheckBox");
    click("SaveBtn");
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The owner was not saved because:\n\n - ") + VisibleLine});
    // The refusal left the stored value at 1.
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT visible FROM owner WHERE ownerID = %1").arg(m_landlord)).toInt(), 1);
    // Cancel ends the refused edit before the test moves on to the newcomer.
    click("CancelBtn");

    m_window->binder()->locate(QStringLiteral("ownerID"), m_newcomer);
    click("EditBtn");
    tick("VisibleDBCheckBox");
    click("SaveBtn");
    // The count stays at 1, the landlord's refusal, so this save raised nothing; the newcomer owns
    // no property and is stored as invisible.
    QCOMPARE(m_boxes->texts().size(), 1);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT visible FROM owner WHERE ownerID = %1").arg(m_newcomer)).toInt(), 0);
}

void tst_Owners::search_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lastnames");
    const QStringList everyone{QStringLiteral("Smith"), QStringLiteral("Smithers"), QStringLiteral("Brown")};
    // Search matches the start of the chosen field regardless of case, and the grid keeps the
    // owners in insertion order.
    QTest::newRow("last name prefix, any case") << "Last name" << "smi" << QStringList{QStringLiteral("Smith"), QStringLiteral("Smithers")};
    QTest::newRow("whole last name") << "Last name" << "SMITHERS" << QStringList{QStringLiteral("Smithers")};
    // "mith" is not at the start of any last name, and when nothing matches the grid shows every
    // owner instead of none.
    QTest::newRow("not a prefix") << "Last name" << "mith" << everyone;
    // "as" starts both Ascot and Ashgrove but not New Farm.
    QTest::newRow("suburb") << "Suburb" << "as" << QStringList{QStringLiteral("Smithers"), QStringLiteral("Brown")};
    QTest::newRow("BSB") << "BSB" << "064-" << QStringList{QStringLiteral("Smith"), QStringLiteral("Brown")};
    QTest::newRow("no match shows all") << "First name" << "Zed" << everyone;
}

void tst_Owners::search()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QStringList, lastnames);
    control<QComboBox>("SearchFieldComboBox")->setCurrentText(field);
    QTest::keyClicks(control<QLineEdit>("SearchEdit"), text);
    auto* grid = control<QTableView>("OwnerGrid");
    // The grid's columns follow OwnerQuery, so the lastname column is looked up by name there.
    const int column = m_data->dm.OwnerQuery->fieldIndex(QStringLiteral("lastname"));
    QStringList shown;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        shown << grid->model()->index(row, column).data().toString();
    QCOMPARE(shown, lastnames);
}

void tst_Owners::searchKeepsTheCurrentOwner()
{
    m_window->binder()->locate(QStringLiteral("ownerID"), m_newcomer);
    control<QComboBox>("SearchFieldComboBox")->setCurrentText(QStringLiteral("Last name"));
    // "Smi" still matches Smithers, so the current owner stays put.
    QTest::keyClicks(control<QLineEdit>("SearchEdit"), QStringLiteral("Smi"));
    QCOMPARE(control<QLineEdit>("LastNameDBEdit")->text(), QStringLiteral("Smithers"));
    // "Smiq" matches no one, so every owner is shown again, and the current owner is still
    // Smithers rather than the first row.
    QTest::keyClicks(control<QLineEdit>("SearchEdit"), QStringLiteral("q"));
    QCOMPARE(control<QTableView>("OwnerGrid")->model()->rowCount(), 3);
    QCOMPARE(control<QLineEdit>("LastNameDBEdit")->text(), QStringLiteral("Smithers"));
    // Clearing the search also keeps the current owner.
    control<QLineEdit>("SearchEdit")->clear();
    QCOMPARE(control<QLineEdit>("LastNameDBEdit")->text(), QStringLiteral("Smithers"));
}

void tst_Owners::closingWhileEditingIsRefused()
{
    // The window must have no Delete button at all.
    QVERIFY2(!control<QPushButton>("DeleteBtn"), "owners are never deleted");
    // The helper is given the button that starts editing.
    closeRefusedUntilCancelled("EditBtn");
}

// Every field has a label or a caption of its own, is visible and overlaps no other control;
// the window's picture goes to QUORVALEN_SCREENSHOT_DIR when that is set.
void tst_Owners::windowShowsEveryFieldLabelled()
{
    m_window->binder()->locate(QStringLiteral("ownerID"), m_landlord);
    QList<QWidget*> fields;
    for (QWidget* w : m_window->findChildren<QWidget*>()) {
        // A field is a widget whose object name contains DB while its parent's does not, which
        // leaves out children inside a DB control, such as a radio group's buttons.
        if (w->objectName().contains(QLatin1String("DB")) && w->parentWidget() && !w->parentWidget()->objectName().contains(QLatin1String("DB")))
            fields << w;
    }
    // Exactly 26 fields are expected, so adding or removing one means changing this count.
    QCOMPARE(fields.size(), 26);
    const QList<QLabel*> labels = m_window->findChildren<QLabel*>();
    for (QWidget* field : fields) {
        // Each field must be shown and be larger than 20 by 10 pixels.
        QVERIFY2(field->isVisible() && field->width() > 20 && field->height() > 10, qPrintable(field->objectName()));
        // Check boxes and radio groups carry their own caption; any other field needs a label
        // whose buddy it is.
        const bool captioned = qobject_cast<QCheckBox*>(field) || qobject_cast<RadioGroup*>(field)
                               || std::any_of(labels.begin(), labels.end(), [field](QLabel* l) { return l->buddy() == field; });
        QVERIFY2(captioned, qPrintable(field->objectName() + QStringLiteral(" has no label")));
        // Positions are mapped to window coordinates so that fields in different containers can be
        // compared.
        const QRect area(field->mapTo(m_window.get(), QPoint(0, 0)), field->size());
        for (QWidget* other : fields) {
            if (other == field)
                continue;
            const QRect otherArea(other->mapTo(m_window.get(), QPoint(0, 0)), other->size());
            // Each pair is tested twice, once from each side.
            QVERIFY2(!area.intersects(otherArea), qPrintable(field->objectName() + QStringLiteral(" overlaps ") + other->objectName()));
        }
    }
    // The screenshot is saved only when the variable is set, and then saving must succeed.
    const QString folder = qEnvironmentVariable("QUORVALEN_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        QVERIFY(m_window->grab().save(folder + QStringLiteral("/owners.png")));
}

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(tst_Owners)
#include "tst_owners.moc"

/*
 * Drives the options window end to end through WindowTest. Each test starts from a connected data
 * module with an open period of July 2024, an options row holding mail settings, and two banks,
 * and then opens the window. Pure rules in OptionsRules are called directly. The other tests find
 * child widgets by object name, click buttons and read the scripted message boxes in m_boxes. They
 * then read back the database, the ini file and the secret store to see what a save or a cancel
 * left behind.
 */
#include "platform/db/Query.h"
#include "platform/secrets/SecretStore.h"
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RecordBinder.h"
#include "shell/LogoPicture.h"
#include "shell/OptionsForm.h"
#include "shell/OptionsRules.h"
#include "support/Fixture.h"
#include "support/WindowTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <memory>

class tst_OptionsSettings : public QObject, private WindowTest<TOptionsSettings> {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void saveLines_data();
    void saveLines();
    void managerDetails();
    void refusedSaveShowsBothLinesAndKeepsEditing();
    void saveWritesTheRowAndTheEmailSettings();
    void fromPickerLockedOnceAMonthIsLocked();
    void gstNeedsTheAllowBoxAtEveryShow();
    void logoSizeIsChecked_data();
    void logoSizeIsChecked();
    void cancelKeepsAChangedExpenseCategory();
    void closeBoxIsRefusedWhileEditing();

private:
    void showEditing();
};

void tst_OptionsSettings::init()
{
    m_data = std::make_unique<ConnectedDataModule>();
    Fixture::setOpenPeriod(m_data->db(), QDate(2024, 7, 1), QDate(2024, 7, 31));
    // These mail values are what saveWritesTheRowAndTheEmailSettings expects in ledHost and
    // ledFrom, so changing them means changing that test too.
    m_data->exec(QStringLiteral("UPDATE options SET email_smtphost = 'mail.agency.example', comp_email = 'office@agency.example',"
                                " email_login = 'office', email_password = 'from-the-row'"));
    // Two banks give TrustBankDBLookupComboBox a key, WBC, to choose in the save test.
    m_data->exec(QStringLiteral("INSERT INTO banks (bank, code) VALUES ('Westpac', 'WBC'), ('ANZ', 'ANZ')"));
    // Opened only after the rows above are written, so the window loads them.
    openWindow();
}

void tst_OptionsSettings::cleanup()
{
    closeWindow();
}

// Shows the window and fails the test at once unless the options row went straight into editing;
// every window test below starts here.
void tst_OptionsSettings::showEditing()
{
    m_window->show();
    QCOMPARE(m_window->optionsBinder()->state(), RecordBinder::State::Edit);
}

void tst_OptionsSettings::saveLines_data()
{
    QTest::addColumn<QString>("nextReceipt");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QString>("gst");
    QTest::addColumn<QStringList>("lines");
    const QString used = QStringLiteral("The Next receipt no already exists.");
    const QString dates = QStringLiteral("End of Month dates are invalid");
    const QString rate = QStringLiteral("GST % must be 0 or more and less than 100");
    QTest::newRow("unused number") << "5" << QDate(2024, 7, 31) << "10" << QStringList();
    QTest::newRow("number of a voided receipt") << "3" << QDate(2024, 7, 31) << "10" << QStringList{used};
    QTest::newRow("same day") << "5" << QDate(2024, 7, 1) << "10" << QStringList{dates};
    QTest::newRow("both, in order") << "3" << QDate(2024, 6, 30) << "10" << QStringList{used, dates};
    QTest::newRow("no GST") << "5" << QDate(2024, 7, 31) << "0" << QStringList();
    QTest::newRow("just under 100") << "5" << QDate(2024, 7, 31) << "99.99" << QStringList();
    QTest::newRow("100 would divide by zero") << "5" << QDate(2024, 7, 31) << "100" << QStringList{rate};
    QTest::newRow("negative") << "5" << QDate(2024, 7, 31) << "-0.01" << QStringList{rate};
    QTest::newRow("all three") << "3" << QDate(2024, 7, 1) << "150" << QStringList{used, dates, rate};
}

void tst_OptionsSettings::saveLines()
{
    QFETCH(QString, nextReceipt);
    QFETCH(QDate, to);
    QFETCH(QString, gst);
    QFETCH(QStringList, lines);
    Fixture::insertTrans(m_data->db(), {.ref = QStringLiteral("3"), .voidID = QDateTime(QDate(2024, 7, 2), QTime(9, 0))});
    // Money::parse is dereferenced, so every gst text in the table must parse.
    QCOMPARE(OptionsRules::saveLines(m_data->dm, nextReceipt, QDate(2024, 7, 1), to, *Money::parse(gst)), lines);
}

void tst_OptionsSettings::managerDetails()
{
    TDM& dm = m_data->dm;
    dm.AgencyNames = QStringLiteral("Pat & Sam");
    dm.AgencyCompany = QStringLiteral("Harbour Realty");
    dm.AgencySite = QStringLiteral("City");
    dm.AgencyStreet = QStringLiteral("2 Quay St");
    dm.AgencySuburb = QStringLiteral(" ");
    dm.AgencyCity = QStringLiteral("Brisbane");
    dm.AgencyState = QStringLiteral("QLD");
    dm.AgencyPostcode = QStringLiteral("4000");
    dm.AgencyABN = QStringLiteral("12 345");
    // The blank suburb gives no empty line, the ampersand is escaped for HTML, state and postcode
    // share one line, and the ABN follows 'ABN.' with no space.
    QCOMPARE(OptionsRules::managerDetailsHtml(dm),
             QStringLiteral("<b>Name(s)</b> - Pat &amp; Sam<br><b>Company</b> - Harbour Realty<br><b>Site</b> - City"
                            "<br><b>Address:</b><br>2 Quay St<br>Brisbane<br>QLD 4000<br>ABN.12 345"));
}

void tst_OptionsSettings::refusedSaveShowsBothLinesAndKeepsEditing()
{
    // Receipt 1 now exists; the expected message shows it clashes with the next receipt number the
    // form holds.
    Fixture::insertTrans(m_data->db(), {.ref = QStringLiteral("1")});
    showEditing();
    // Same day as the period start, so the dates line is raised as well.
    control<DatePicker>("DBEOMToPicker")->setDate(QDate(2024, 7, 1));
    click("SaveBtn");
    // Both lines go into one box under a single heading, each prefixed ' - ', in the order
    // OptionsRules::saveLines gives them.
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("The options could not be saved because:\n\n"
                                                          " - The Next receipt no already exists.\n"
                                                          " - End of Month dates are invalid")});
    // A refused save leaves the window open and in Edit, and writes nothing: end_of_month still
    // holds 2024-07-31.
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->optionsBinder()->state(), RecordBinder::State::Edit);
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT end_of_month FROM options")).toString(), QStringLiteral("2024-07-31"));
}

void tst_OptionsSettings::saveWritesTheRowAndTheEmailSettings()
{
    showEditing();
    QCOMPARE(control<QLineEdit>("ledHost")->text(), QStringLiteral("mail.agency.example"));
    QCOMPARE(control<QLineEdit>("ledFrom")->text(), QStringLiteral("office@agency.example"));
    // The port shows 25, and the password box stays disabled and masked until authentication is
    // ticked.
    QCOMPARE(control<QSpinBox>("PortEdit")->value(), 25);
    QVERIFY(!control<QLineEdit>("Password")->isEnabled());
    QCOMPARE(control<QLineEdit>("Password")->echoMode(), QLineEdit::Password);

    QTest::keyClicks(control<QLineEdit>("PhoneDBEdit"), QStringLiteral("07 3000 1234"));
    auto* bank = control<LookupCombo>("TrustBankDBLookupComboBox");
    bank->setCurrentKey(QStringLiteral("WBC"));
    // The code label follows the lookup's chosen key.
    QCOMPARE(control<QLabel>("BankCodeDBText")->text(), QStringLiteral("WBC"));
    // Six digits typed into the BSB mask are stored with the dash the mask adds, as 032-000.
    QTest::keyClicks(control<BsbEdit>("TrustBSBDBMaskEdit"), QStringLiteral("032000"));
    control<QSpinBox>("NextReceiptNoEdit")->setValue(250);
    control<QCheckBox>("AuthenticationCheckBox")->setChecked(true);
    QVERIFY(control<QLineEdit>("Password")->isEnabled());
    control<QLineEdit>("Password")->setText(QStringLiteral("s3cret"));
    click("SaveBtn");

    QVERIFY(m_boxes->texts().isEmpty());
    QVERIFY(!m_window->isVisible());
    Query q(m_data->db().connection(), QStringLiteral("SELECT phone, trust_bank, trust_BSB, nextreceipt FROM options"));
    QVERIFY(q.execFirst());
    QCOMPARE(q.text(0), QStringLiteral("07 3000 1234"));
    QCOMPARE(q.text(1), QStringLiteral("WBC"));
    QCOMPARE(q.text(2), QStringLiteral("032-000"));
    QCOMPARE(q.integer(3), 250);

    // Mail settings also go to the ini file. The password must not be there; it is read back from
    // the secret store under TDM::SmtpPasswordKey instead.
    QSettings ini(m_data->dm.IniPath(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Options/ledHost")).toString(), QStringLiteral("mail.agency.example"));
    QCOMPARE(ini.value(QStringLiteral("Options/Authentication")).toInt(), 1);
    QVERIFY(!ini.contains(QStringLiteral("Options/Password")));
    QCOMPARE(m_data->dm.secretStore().read(QString::fromLatin1(TDM::SmtpPasswordKey)), QStringLiteral("s3cret"));
}

// The From picker's lock is set at each show. Closing and reopening after a closed month is
// inserted is what locks it, while the To picker stays editable.
void tst_OptionsSettings::fromPickerLockedOnceAMonthIsLocked()
{
    showEditing();
    QVERIFY(control<DatePicker>("DBEOMFromPicker")->isEnabled());
    click("CloseBtn");
    Fixture::insertClosedMonth(m_data->db(), QDate(2024, 6, 1), QDate(2024, 6, 30));
    showEditing();
    QVERIFY(!control<DatePicker>("DBEOMFromPicker")->isEnabled());
    QVERIFY(control<DatePicker>("DBEOMToPicker")->isEnabled());
}

void tst_OptionsSettings::gstNeedsTheAllowBoxAtEveryShow()
{
    showEditing();
    auto* gst = control<MoneyEdit>("GSTEdit");
    // GST starts at 10.00 and is locked until the allow box is ticked.
    QCOMPARE(gst->text(), QStringLiteral("10.00"));
    QVERIFY(!gst->isEnabled());
    control<QCheckBox>("GSTAllowEditCheckBox")->setChecked(true);
    QVERIFY(gst->isEnabled());
    gst->selectAll();
    QTest::keyClicks(gst, QStringLiteral("12.5"));
    click("SaveBtn");
    QCOMPARE(m_data->dm.GetGSTPercentage(), *Money::parse(QStringLiteral("12.5")));

    // The allow box is cleared again at every show, even right after a save with it ticked; the
    // saved 12.5 shows with two decimals.
    showEditing();
    QVERIFY(!control<QCheckBox>("GSTAllowEditCheckBox")->isChecked());
    QVERIFY(!gst->isEnabled());
    QCOMPARE(gst->text(), QStringLiteral("12.50"));
}

// 300 is the largest width and height kept; 301 on either side is refused. JPEG and BMP files are
// both accepted.
void tst_OptionsSettings::logoSizeIsChecked_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("stored");
    QTest::newRow("301 wide refused") << 301 << 200 << "jpg" << false;
    QTest::newRow("301 high refused") << 10 << 301 << "bmp" << false;
    QTest::newRow("300 by 300 JPEG") << 300 << 300 << "jpg" << true;
    QTest::newRow("small BMP") << 40 << 20 << "bmp" << true;
}

void tst_OptionsSettings::logoSizeIsChecked()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, format);
    QFETCH(bool, stored);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(20, 90, 160));
    const QString path = m_data->folder() + QStringLiteral("/logo.") + format;
    QVERIFY(picture.save(path));

    showEditing();
    // choosePaths answers the file dialog that LoadLogoBtn opens, so it must come before the
    // click.
    m_boxes->choosePaths({path});
    click("LoadLogoBtn");
    click("SaveBtn");
    const QByteArray bytes = m_data->scalar(QStringLiteral("SELECT logo FROM options")).toByteArray();
    // A refused picture shows LogoPicture::TooBig and leaves the logo column empty even after
    // Save.
    if (!stored) {
        QCOMPARE(m_boxes->texts(), QStringList{QString::fromLatin1(LogoPicture::TooBig)});
        QVERIFY(bytes.isEmpty());
        return;
    }
    QVERIFY(m_boxes->texts().isEmpty());
    QVERIFY2(bytes.startsWith("\x89PNG"), "kept as a decoded picture, not the file");
    // Whatever the file format, LogoPicture::fromStored turns the stored bytes back into a picture
    // of the loaded size.
    QCOMPARE(LogoPicture::fromStored(bytes).size(), QSize(width, height));
}

void tst_OptionsSettings::cancelKeepsAChangedExpenseCategory()
{
    showEditing();
    auto* grid = control<QTableView>("ExpenseCategoryDBGrid");
    // Seven expense categories are listed, and the first, A, is selected on show.
    QCOMPARE(grid->model()->rowCount(), 7);
    QCOMPARE(control<QLabel>("CategoryDBText")->text(), QStringLiteral("A"));
    auto* title = control<QLineEdit>("ExpenseTitleDBEdit");
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Repairs"));
    grid->selectRow(1);   // moving on keeps the change
    QCOMPARE(control<QLabel>("CategoryDBText")->text(), QStringLiteral("B"));
    // Ticking GST on row B is still pending when Close is clicked, yet it is written, as the gst
    // check below shows.
    QTest::mouseClick(control<QCheckBox>("ExpenseGSTDBCheckBox"), Qt::LeftButton);
    click("CloseBtn");   // Cancel drops the options row's changes only

    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT expensetitle FROM expensecategory WHERE category = 'A'")).toString(),
             QStringLiteral("Repairs"));
    QCOMPARE(m_data->scalar(QStringLiteral("SELECT gst FROM expensecategory WHERE category = 'B'")).toInt(), 1);
    QVERIFY(m_boxes->texts().isEmpty());
}

// Closing through the window's own close box is refused with a prompt while the binder is editing.
// CloseBtn then cancels, and the typed fax is dropped, leaving the column NULL.
void tst_OptionsSettings::closeBoxIsRefusedWhileEditing()
{
    showEditing();
    QTest::keyClicks(control<QLineEdit>("FaxDBEdit"), QStringLiteral("07 3000 9999"));
    m_window->close();
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_boxes->texts(), QStringList{QStringLiteral("Please Save or Cancel before closing!")});
    click("CloseBtn");
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_data->scalar(QStringLiteral("SELECT fax FROM options")).isNull());
}

QTEST_MAIN(tst_OptionsSettings)
#include "tst_optionssettings.moc"

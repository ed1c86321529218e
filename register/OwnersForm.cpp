/*
 * Edits owners through a grid over the owner table above a form whose fields are bound to its
 * columns by name through m_binder. The constructor builds and names every widget, registers the
 * grid, search columns and save heading with the register base, binds each field, and installs a
 * validator. The validator rebuilds an OwnerValidation::Entry from the widgets and runs saveLines
 * on it. FormShow opens the binder on DM->OwnerQuery and sets that grid's delegates and captions.
 * Adding an owner seeds the bank fields so that saving requires a real BSB.
 */
#include "register/OwnersForm.h"

#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/CheckBoxDelegate.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/MoneyDelegate.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/RecordBinder.h"
#include "register/AddressAutoFillForm.h"
#include "register/RegisterWindow.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

// Global form pointer, null at start.
TOwners* Owners = nullptr;

using RegisterWindow::named;

// Each widget is created with the form as its parent and given its object name by named(); the two
// delegates are each shared by several grid columns.
TOwners::TOwners(QWidget* parent)
    : RegisterForm(QStringLiteral("Owner Details"), parent), OwnerGrid(named(new QTableView(this), "OwnerGrid")),
      FirstNameDBEdit(named(new QLineEdit(this), "FirstNameDBEdit")),
      LastNameDBEdit(named(new QLineEdit(this), "LastNameDBEdit")), StreetDBEdit(named(new QLineEdit(this), "StreetDBEdit")),
      SuburbDBEdit(named(new QLineEdit(this), "SuburbDBEdit")), CityDBEdit(named(new QLineEdit(this), "CityDBEdit")),
      StateDBEdit(named(new QLineEdit(this), "StateDBEdit")), PostcodeDBEdit(named(new QLineEdit(this), "PostcodeDBEdit")),
      SuburbAutoFillBtn(RegisterWindow::autoFillButton(this, "SuburbAutoFillBtn")),
      PostcodeAutoFillBtn(RegisterWindow::autoFillButton(this, "PostcodeAutoFillBtn")),
      CountryDBLookupComboBox(named(new LookupCombo(this), "CountryDBLookupComboBox")),
      PhoneDBEdit(named(new QLineEdit(this), "PhoneDBEdit")), FaxDBEdit(named(new QLineEdit(this), "FaxDBEdit")),
      MobileDBEdit(named(new QLineEdit(this), "MobileDBEdit")), emailDBEdit(named(new QLineEdit(this), "emailDBEdit")),
      BSBDBEdit(named(new BsbEdit(this), "BSBDBEdit")), AccNoDBEdit(named(new QLineEdit(this), "AccNoDBEdit")),
      AccNameDBEdit(named(new QLineEdit(this), "AccNameDBEdit")), LodgeRefDBEdit(named(new QLineEdit(this), "LodgeRefDBEdit")),
      BankFileDBCheckBox(named(new QCheckBox(QStringLiteral("Include Banking File"), this), "BankFileDBCheckBox")),
      PostEmailDBRadioGroup(named(new RadioGroup(QStringLiteral("EOM Statement"), this), "PostEmailDBRadioGroup")),
      GSTDBRadioGroup(named(new RadioGroup(QStringLiteral("GST Type"), this), "GSTDBRadioGroup")),
      CommentsDBMemo(named(new QPlainTextEdit(this), "CommentsDBMemo")), PandHDBEdit(named(new MoneyEdit(this), "PandHDBEdit")),
      CommDBEdit(named(new MoneyEdit(this), "CommDBEdit")),
      ManagementFeesDBEdit(named(new MoneyEdit(this), "ManagementFeesDBEdit")),
      UserFeesDBEdit(named(new MoneyEdit(this), "UserFeesDBEdit")),
      UserFeesTypeDBComboBox(named(new QComboBox(this), "UserFeesTypeDBComboBox")),
      VisibleDBCheckBox(named(new QCheckBox(QStringLiteral("Visible"), this), "VisibleDBCheckBox")),
      m_moneyCells(new MoneyDelegate(this)), m_flagCells(new CheckBoxDelegate(this))
{
    // This registers the grid, the first name field, the searchable captions and columns named in
    // the two lists, and SaveHeading, the heading for the lines of a refused save.
    setUpRegister(OwnerGrid, FirstNameDBEdit, Rows::Kept,
                  RegisterWindow::addressSearch({{QStringLiteral("First name"), QStringLiteral("firstname")},
                                                 {QStringLiteral("Last name"), QStringLiteral("lastname")}},
                                                {{QStringLiteral("Phone"), QStringLiteral("phone")},
                                                 {QStringLiteral("Mobile"), QStringLiteral("mobile")},
                                                 {QStringLiteral("email"), QStringLiteral("email")},
                                                 {QStringLiteral("BSB"), QStringLiteral("BSB")}}),
                  QString::fromLatin1(OwnerValidation::SaveHeading));
    setObjectName(QStringLiteral("Owners"));
    setWindowTitle(QStringLiteral("Owner Details"));
    HelpContext::set(this, HelpContextOwners);
    RegisterWindow::prepareGrid(OwnerGrid);
    // Each option pairs a caption with the code stored in postoremail; saveLines treats E and B as
    // needing an email address.
    PostEmailDBRadioGroup->setItems(
        {{QStringLiteral("Print"), QStringLiteral("P")}, {QStringLiteral("Email"), QStringLiteral("E")}, {QStringLiteral("Both"), QStringLiteral("B")}},
        3);
    // GST options store O or M in gsttype.
    GSTDBRadioGroup->setItems({{QStringLiteral("Owner Pays"), QStringLiteral("O")}, {QStringLiteral("Manager Pays"), QStringLiteral("M")}}, 2);
    // The combo's text is both the stored userdefined_type and what the validator tests.
    UserFeesTypeDBComboBox->addItems({QStringLiteral("%"), QStringLiteral("$")});

    // The address widgets are listed in the structure's order; layOut passes the same widgets in
    // the same order for its rows.
    const RegisterWindow::AddressControls address{StreetDBEdit,     SuburbDBEdit,        SuburbAutoFillBtn, CityDBEdit,
                                                  StateDBEdit,      PostcodeDBEdit,      PostcodeAutoFillBtn,
                                                  CountryDBLookupComboBox};
    // These column names must match DM->OwnerQuery's fields, and FormShow looks up some of the
    // same names for delegates and captions.
    m_binder->bind(FirstNameDBEdit, QStringLiteral("firstname"));
    m_binder->bind(LastNameDBEdit, QStringLiteral("lastname"));
    RegisterWindow::bindAddress(m_binder, address);
    m_binder->bind(PhoneDBEdit, QStringLiteral("phone"));
    m_binder->bind(FaxDBEdit, QStringLiteral("fax"));
    m_binder->bind(MobileDBEdit, QStringLiteral("mobile"));
    m_binder->bind(emailDBEdit, QStringLiteral("email"));
    // BsbEdit supplies the bound value, and through bsb() it also supplies the text the validator
    // checks.
    m_binder->bind(BSBDBEdit, QStringLiteral("BSB"));
    m_binder->bind(AccNoDBEdit, QStringLiteral("accountnum"));
    m_binder->bind(AccNameDBEdit, QStringLiteral("accname"));
    m_binder->bind(LodgeRefDBEdit, QStringLiteral("lodgeref"));
    m_binder->bind(BankFileDBCheckBox, QStringLiteral("bankfile"));
    m_binder->bind(PostEmailDBRadioGroup, QStringLiteral("postoremail"));
    m_binder->bind(GSTDBRadioGroup, QStringLiteral("gsttype"));
    m_binder->bind(CommentsDBMemo, QStringLiteral("comments"));
    m_binder->bind(PandHDBEdit, QStringLiteral("postageandhandling"));
    m_binder->bind(CommDBEdit, QStringLiteral("commission"));
    m_binder->bind(ManagementFeesDBEdit, QStringLiteral("managementfees"));
    m_binder->bind(UserFeesDBEdit, QStringLiteral("userdefinedfees"));
    m_binder->bind(UserFeesTypeDBComboBox, QStringLiteral("userdefined_type"));
    m_binder->bind(VisibleDBCheckBox, QStringLiteral("visible"));
    // The validator reads the widgets rather than the stored record, so it checks what is typed
    // but not yet saved.
    m_binder->setValidator([this] { return OwnerValidation::saveLines(*DM, entry()); });

    // Each autofill button looks the address up from the text in its own field.
    connect(SuburbAutoFillBtn, &QPushButton::clicked, this, &TOwners::SuburbAutoFillBtnClick);
    connect(PostcodeAutoFillBtn, &QPushButton::clicked, this, &TOwners::PostcodeAutoFillBtnClick);

    // Layout runs last, once every widget exists.
    layOut();
}

// Three equal columns: name and address; contact above bank; then fees, the statement and GST
// choices, and Visible. Comments span all three columns below them, and layOutRegister places the
// register grid.
void TOwners::layOut()
{
    auto* nameAndAddress = new QGroupBox(QStringLiteral("Name and Address"), this);
    auto* nameForm = new QFormLayout(nameAndAddress);
    nameForm->addRow(QStringLiteral("First Name:"), FirstNameDBEdit);
    nameForm->addRow(QStringLiteral("Last Name:"), LastNameDBEdit);
    RegisterWindow::addAddressRows(nameForm, {StreetDBEdit, SuburbDBEdit, SuburbAutoFillBtn, CityDBEdit, StateDBEdit,
                                              PostcodeDBEdit, PostcodeAutoFillBtn, CountryDBLookupComboBox});

    auto* contact = new QGroupBox(QStringLiteral("Contact"), this);
    auto* contactForm = new QFormLayout(contact);
    contactForm->addRow(QStringLiteral("Phone:"), PhoneDBEdit);
    contactForm->addRow(QStringLiteral("Fax:"), FaxDBEdit);
    contactForm->addRow(QStringLiteral("Mobile:"), MobileDBEdit);
    contactForm->addRow(QStringLiteral("Email:"), emailDBEdit);

    auto* bank = new QGroupBox(QStringLiteral("Bank"), this);
    auto* bankForm = new QFormLayout(bank);
    bankForm->addRow(QStringLiteral("BSB:"), BSBDBEdit);
    bankForm->addRow(QStringLiteral("Account No:"), AccNoDBEdit);
    bankForm->addRow(QStringLiteral("Account Name:"), AccNameDBEdit);
    bankForm->addRow(QStringLiteral("Lodgement Ref:"), LodgeRefDBEdit);
    bankForm->addRow(BankFileDBCheckBox);

    auto* middle = new QVBoxLayout;
    middle->addWidget(contact);
    middle->addWidget(bank);

    auto* fees = new QGroupBox(QStringLiteral("Fees"), this);
    auto* feesForm = new QFormLayout(fees);
    feesForm->addRow(QStringLiteral("Postage and Handling ($):"), PandHDBEdit);
    feesForm->addRow(QStringLiteral("Commission (%):"), CommDBEdit);
    feesForm->addRow(QStringLiteral("Management Fees (%):"), ManagementFeesDBEdit);
    // User defined fees share a row with their type combo, and each label is tied to its own field
    // as its buddy.
    auto* userFees = new QHBoxLayout;
    userFees->addWidget(UserFeesDBEdit, 1);
    auto* typeLabel = new QLabel(QStringLiteral("Type:"), fees);
    typeLabel->setBuddy(UserFeesTypeDBComboBox);
    userFees->addWidget(typeLabel);
    userFees->addWidget(UserFeesTypeDBComboBox);
    auto* userFeesLabel = new QLabel(QStringLiteral("User defined Fees:"), fees);
    userFeesLabel->setBuddy(UserFeesDBEdit);
    feesForm->addRow(userFeesLabel, userFees);

    auto* right = new QVBoxLayout;
    right->addWidget(fees);
    right->addWidget(PostEmailDBRadioGroup);
    right->addWidget(GSTDBRadioGroup);
    right->addWidget(VisibleDBCheckBox);
    right->addStretch();

    auto* commentsLabel = new QLabel(QStringLiteral("Comments:"), this);
    commentsLabel->setBuddy(CommentsDBMemo);
    // The height is three text lines plus 12 pixels.
    CommentsDBMemo->setFixedHeight(CommentsDBMemo->fontMetrics().lineSpacing() * 3 + 12);

    auto* fields = new QGridLayout;
    fields->addWidget(nameAndAddress, 0, 0);
    fields->addLayout(middle, 0, 1);
    fields->addLayout(right, 0, 2);
    fields->addWidget(commentsLabel, 1, 0, 1, 3);
    fields->addWidget(CommentsDBMemo, 2, 0, 1, 3);
    // Equal stretch keeps the three groups the same width as the window grows.
    for (int column = 0; column < 3; ++column)
        fields->setColumnStretch(column, 1);

    layOutRegister(5, OwnerGrid, fields, 1100, 760);
}

void TOwners::FormShow()
{
    // The country list is reloaded every time the form shows; clearLists empties it.
    RegisterWindow::loadCountries(CountryDBLookupComboBox);
    QSqlTableModel* owners = DM->OwnerQuery;
    m_binder->open(owners);
    // Delegates are placed by field index looked up by name, so grid positions follow the query
    // rather than fixed numbers, and the four fee columns share one money delegate.
    for (const char* column : {"postageandhandling", "commission", "managementfees", "userdefinedfees"})
        OwnerGrid->setItemDelegateForColumn(owners->fieldIndex(QString::fromLatin1(column)), m_moneyCells);
    // The bankfile and visible columns show as check boxes through one shared delegate.
    for (const char* column : {"bankfile", "visible"})
        OwnerGrid->setItemDelegateForColumn(owners->fieldIndex(QString::fromLatin1(column)), m_flagCells);
    // Grid captions for the name columns and the remaining columns are combined by
    // addressCaptions.
    RegisterWindow::setCaptions(owners, RegisterWindow::addressCaptions({{"ownerID", "Owner ID"},
                                                                         {"firstname", "First Name"},
                                                                         {"lastname", "Last Name"}},
                                                                        {{"phone", "Phone"},
                                                                         {"fax", "Fax"},
                                                                         {"mobile", "Mobile"},
                                                                         {"email", "Email"},
                                                                         {"BSB", "BSB"},
                                                                         {"accountnum", "Account No"},
                                                                         {"accname", "Account Name"},
                                                                         {"lodgeref", "Lodgement Ref"},
                                                                         {"bankfile", "Banking File"},
                                                                         {"comments", "Comments"},
                                                                         {"postageandhandling", "P & H"},
                                                                         {"commission", "Commission %"},
                                                                         {"managementfees", "Management Fees %"},
                                                                         {"userdefinedfees", "User Fees"},
                                                                         {"userdefined_type", "User Fees Type"},
                                                                         {"postoremail", "EOM Statement"},
                                                                         {"gsttype", "GST Type"},
                                                                         {"visible", "Visible"}}));
}

// Builds the Entry from the widgets as they stand; a fee edit left blank gives an empty value,
// which saveLines reports.
OwnerValidation::Entry TOwners::entry() const
{
    OwnerValidation::Entry owner;
    owner.firstname = FirstNameDBEdit->text();
    owner.lastname = LastNameDBEdit->text();
    owner.bsb = BSBDBEdit->bsb();
    owner.accountnum = AccNoDBEdit->text();
    owner.accname = AccNameDBEdit->text();
    owner.lodgeref = LodgeRefDBEdit->text();
    owner.bankfile = BankFileDBCheckBox->isChecked();
    owner.postoremail = PostEmailDBRadioGroup->value();
    owner.email = emailDBEdit->text();
    owner.gsttype = GSTDBRadioGroup->value();
    owner.postageandhandling = PandHDBEdit->value();
    owner.commission = CommDBEdit->value();
    owner.managementfees = ManagementFeesDBEdit->value();
    owner.userdefinedfees = UserFeesDBEdit->value();
    owner.userdefinedType = UserFeesTypeDBComboBox->currentText();
    owner.visible = VisibleDBCheckBox->isChecked();
    // The stored ownerID is taken only while editing, so adding an owner never runs the
    // linked-properties check. For example, editing owner 12 with Visible unticked counts owner
    // 12's properties.
    if (m_binder->state() == RecordBinder::State::Edit)
        owner.editedOwnerID = m_binder->storedValue(QStringLiteral("ownerID")).toLongLong();
    return owner;
}

void TOwners::AddBtnClick()
{
    // When add() refuses, nothing is seeded.
    if (!m_binder->add())
        return;
    // A new owner starts with BSB "000-000" and the bank file ticked. Since isRealBsb rejects
    // "000-000", saving fails with the bank-fields line until a real BSB is entered or the box is
    // unticked.
    m_binder->setValue(QStringLiteral("BSB"), QString::fromLatin1(OwnerValidation::NewOwnerBsb));
    m_binder->setValue(QStringLiteral("bankfile"), 1);
}

void TOwners::SuburbAutoFillBtnClick()
{
    // Looks the address up by the suburb typed and writes the results into this owner's fields
    // through the binder.
    TAddressAutoFill::AutoFill(*m_binder, AddressLookup::By::Suburb, SuburbDBEdit->text(), TAddressAutoFill::FillOwner);
}

void TOwners::PostcodeAutoFillBtnClick()
{
    // Looks the address up by the postcode typed and writes the results into this owner's fields
    // through the binder.
    TAddressAutoFill::AutoFill(*m_binder, AddressLookup::By::Postcode, PostcodeDBEdit->text(), TAddressAutoFill::FillOwner);
}

void TOwners::clearLists()
{
    // FormShow loads the list again on the next show.
    CountryDBLookupComboBox->clearRows();
}

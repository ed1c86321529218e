/*
 * Property register window: a grid of properties with a form for code, owner, address, phone,
 * comments, service flags and rent roll, bound to DM->PropertyQuery through the record binder. The
 * code field takes letters and digits only. It is upper-cased as typed and stripped of spaces when
 * the field is left and again just before save, and the binder lets it be written only while
 * inserting. The owner list offers only visible owners and is reloaded on each show along with the
 * countries. Saves run PropertyValidation's checks first. A write the table refuses for a
 * duplicate code is reported with the same line the check gives.
 */
#include "register/PropertyForm.h"

#include "platform/db/Query.h"
#include "platform/widgets/CheckBoxDelegate.h"
#include "platform/widgets/LookupCombo.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

TProperty* Property = nullptr;

using RegisterWindow::named;

namespace {

// Owners who have stopped being offered in pick lists are left out.
constexpr const char* SelectVisibleOwners = R"(
SELECT ownerID, lastname, firstname
FROM owner
WHERE visible = 1
ORDER BY lastname, firstname, ownerID
)";

} // namespace

TProperty::TProperty(QWidget* parent)
    : RegisterForm(QStringLiteral("Property Details"), parent), PropertyGrid(named(new QTableView(this), "PropertyGrid")),
      PropertyIDDBEdit(named(new QLineEdit(this), "PropertyIDDBEdit")),
      OwnerDBLookupComboBox(named(new LookupCombo(this), "OwnerDBLookupComboBox")),
      StreetDBEdit(named(new QLineEdit(this), "StreetDBEdit")), SuburbDBEdit(named(new QLineEdit(this), "SuburbDBEdit")),
      CityDBEdit(named(new QLineEdit(this), "CityDBEdit")), StateDBEdit(named(new QLineEdit(this), "StateDBEdit")),
      PostcodeDBEdit(named(new QLineEdit(this), "PostcodeDBEdit")),
      SuburbAutoFillBtn(RegisterWindow::autoFillButton(this, "SuburbAutoFillBtn")),
      PostcodeAutoFillBtn(RegisterWindow::autoFillButton(this, "PostcodeAutoFillBtn")),
      CountryDBLookupComboBox(named(new LookupCombo(this), "CountryDBLookupComboBox")),
      PhoneDBEdit(named(new QLineEdit(this), "PhoneDBEdit")), CommentsDBMemo(named(new QPlainTextEdit(this), "CommentsDBMemo")),
      PetsDBCheckBox(named(new QCheckBox(QStringLiteral("Pets allowed"), this), "PetsDBCheckBox")),
      TelephoneDBCheckBox(named(new QCheckBox(QStringLiteral("Telephone"), this), "TelephoneDBCheckBox")),
      WaterDBCheckBox(named(new QCheckBox(QStringLiteral("Excess water"), this), "WaterDBCheckBox")),
      ElectricityDBCheckBox(named(new QCheckBox(QStringLiteral("Electricity"), this), "ElectricityDBCheckBox")),
      GasDBCheckBox(named(new QCheckBox(QStringLiteral("Gas"), this), "GasDBCheckBox")),
      RentRollDBCheckBox(named(new QCheckBox(QStringLiteral("On Rent Roll?"), this), "RentRollDBCheckBox")),
      m_flagCells(new CheckBoxDelegate(this))
{
    // Rows::Kept: properties are never deleted, so no delete handler is wired. The search columns
    // are built by RegisterWindow::addressSearch around the code and phone pairs.
    setUpRegister(PropertyGrid, PropertyIDDBEdit, Rows::Kept,
                  RegisterWindow::addressSearch({{QStringLiteral("Property Code"), QStringLiteral("propertyID")}},
                                                {{QStringLiteral("Phone"), QStringLiteral("phone")}}),
                  QString::fromLatin1(PropertyValidation::SaveHeading));
    setObjectName(QStringLiteral("Property"));
    setWindowTitle(QStringLiteral("Property Details"));
    HelpContext::set(this, HelpContextProperty);
    RegisterWindow::prepareGrid(PropertyGrid);

    // Letters and digits, typed as capitals; spaces may be typed and go when the field is left.
    PropertyIDDBEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("( *[A-Za-z0-9]){0,%1} *").arg(PropertyValidation::CodeLength)), this));
    // The validator allows at most CodeLength (10) letters or digits, each with optional spaces
    // before it, plus trailing spaces. For example, typing "ab 12" shows "AB 12", and leaving the
    // field makes it "AB12". textEdited fires only for typing, not for setText, so this handler
    // does not trigger itself. The cursor is put back because setText moves it to the end, and
    // upper-casing these characters keeps the length, so the old position stays valid.
    connect(PropertyIDDBEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper()) {
            const int cursor = PropertyIDDBEdit->cursorPosition();
            PropertyIDDBEdit->setText(text.toUpper());
            PropertyIDDBEdit->setCursorPosition(cursor);
        }
    });
    // editingFinished fires on Return or when focus leaves, which is when spaces are stripped.
    connect(PropertyIDDBEdit, &QLineEdit::editingFinished, this, &TProperty::PropertyIDDBEditExit);
    // Two columns of 160 pixels, for the last and first name each owner row shows.
    OwnerDBLookupComboBox->setColumnWidths({160, 160});

    // InsertOnly lets the code be written only while a new property is being added, so a saved
    // property keeps its code.
    m_binder->bind(PropertyIDDBEdit, QStringLiteral("propertyID"), RecordBinder::Access::InsertOnly);
    m_binder->bind(OwnerDBLookupComboBox, QStringLiteral("ownerID"));
    // The address widgets go in the same order here and in addAddressRows in layOut.
    RegisterWindow::bindAddress(m_binder, {StreetDBEdit, SuburbDBEdit, SuburbAutoFillBtn, CityDBEdit, StateDBEdit,
                                           PostcodeDBEdit, PostcodeAutoFillBtn, CountryDBLookupComboBox});
    m_binder->bind(PhoneDBEdit, QStringLiteral("phone"));
    m_binder->bind(CommentsDBMemo, QStringLiteral("comments"));
    m_binder->bind(PetsDBCheckBox, QStringLiteral("petsallowed"));
    m_binder->bind(TelephoneDBCheckBox, QStringLiteral("pay_phone"));
    m_binder->bind(WaterDBCheckBox, QStringLiteral("pay_water"));
    m_binder->bind(ElectricityDBCheckBox, QStringLiteral("pay_electricity"));
    m_binder->bind(GasDBCheckBox, QStringLiteral("pay_gas"));
    m_binder->bind(RentRollDBCheckBox, QStringLiteral("rentroll"));
    // The check reads the widgets through entry() and asks DM whether the code is taken and
    // whether it has live leases.
    m_binder->setValidator([this] { return PropertyValidation::saveLines(*DM, entry()); });
    // If the table refuses a write, a duplicate-code refusal is turned into the check's own line.
    // Any other error gives no lines here.
    m_binder->setWriteFailureLines(&PropertyValidation::writeFailureLines);

    connect(SuburbAutoFillBtn, &QPushButton::clicked, this, &TProperty::SuburbAutoFillBtnClick);
    connect(PostcodeAutoFillBtn, &QPushButton::clicked, this, &TProperty::PostcodeAutoFillBtnClick);

    layOut();
}

void TProperty::layOut()
{
    // The left column is the property group (code, owner, address rows, phone). The right column
    // holds the service flags, the rent roll box and the comments.
    auto* property = new QGroupBox(QStringLiteral("Property"), this);
    auto* form = new QFormLayout(property);
    form->addRow(QStringLiteral("Property Code:"), PropertyIDDBEdit);
    form->addRow(QStringLiteral("Owner:"), OwnerDBLookupComboBox);
    RegisterWindow::addAddressRows(form, {StreetDBEdit, SuburbDBEdit, SuburbAutoFillBtn, CityDBEdit, StateDBEdit,
                                          PostcodeDBEdit, PostcodeAutoFillBtn, CountryDBLookupComboBox});
    form->addRow(QStringLiteral("Phone:"), PhoneDBEdit);

    auto* services = new QGroupBox(QStringLiteral("Services and Pets"), this);
    auto* flags = new QVBoxLayout(services);
    for (QCheckBox* box : {PetsDBCheckBox, TelephoneDBCheckBox, WaterDBCheckBox, ElectricityDBCheckBox, GasDBCheckBox})
        flags->addWidget(box);

    auto* right = new QVBoxLayout;
    right->addWidget(services);
    right->addWidget(RentRollDBCheckBox);
    auto* commentsLabel = new QLabel(QStringLiteral("Comments:"), this);
    commentsLabel->setBuddy(CommentsDBMemo);
    right->addWidget(commentsLabel);
    // Caps the memo at five line spacings plus 12 pixels. For example, a 16-pixel spacing gives 92
    // pixels.
    CommentsDBMemo->setMaximumHeight(CommentsDBMemo->fontMetrics().lineSpacing() * 5 + 12);
    // Stretch 1 lets the memo take any spare height in the column, up to that cap.
    right->addWidget(CommentsDBMemo, 1);

    auto* fields = new QGridLayout;
    fields->addWidget(property, 0, 0);
    fields->addLayout(right, 0, 1);
    // Spare width is shared 3:2 between the property group and the right column.
    fields->setColumnStretch(0, 3);
    fields->setColumnStretch(1, 2);

    layOutRegister(7, PropertyGrid, fields, 900, 720);
}

void TProperty::FormShow()
{
    RegisterWindow::loadCountries(CountryDBLookupComboBox);
    // Rebuilt on each show, so an owner whose visible flag has changed appears or drops out the
    // next time the window opens.
    loadOwners();
    QSqlTableModel* properties = DM->PropertyQuery;
    m_binder->open(properties);
    // These six flag columns are drawn as check boxes in the grid by the one shared delegate.
    for (const char* column : {"petsallowed", "pay_phone", "pay_water", "pay_electricity", "pay_gas", "rentroll"})
        PropertyGrid->setItemDelegateForColumn(properties->fieldIndex(QString::fromLatin1(column)), m_flagCells);
    RegisterWindow::setCaptions(properties, RegisterWindow::addressCaptions({{"propertyID", "Property Code"}, {"ownerID", "Owner ID"}},
                                                                            {{"phone", "Phone"},
                                                                             {"comments", "Comments"},
                                                                             {"petsallowed", "Pets allowed"},
                                                                             {"pay_phone", "Telephone"},
                                                                             {"pay_water", "Excess water"},
                                                                             {"pay_electricity", "Electricity"},
                                                                             {"pay_gas", "Gas"},
                                                                             {"rentroll", "On Rent Roll"}}));
}

void TProperty::loadOwners()
{
    // Cleared first, so repeated shows do not list an owner twice.
    OwnerDBLookupComboBox->clearRows();
    Query q(DM->db(), QString::fromLatin1(SelectVisibleOwners));
    q.exec();
    // Column 0, ownerID, is the value the box stores. The last and first names are its two shown
    // columns, in the query's order.
    while (q.next())
        OwnerDBLookupComboBox->addRow(q.value(0), {q.text(1), q.text(2)});
}

PropertyValidation::Entry TProperty::entry() const
{
    PropertyValidation::Entry property;
    property.code = PropertyIDDBEdit->text();
    property.street = StreetDBEdit->text();
    property.ownerText = OwnerDBLookupComboBox->currentText();
    property.rentroll = RentRollDBCheckBox->isChecked();
    // adding is true only in insert state, the only time the code's uniqueness is checked.
    property.adding = m_binder->state() == RecordBinder::State::Insert;
    return property;
}

void TProperty::PropertyIDDBEditExit()
{
    // A read-only field is left alone, so only a code being typed is normalised.
    if (PropertyIDDBEdit->isReadOnly())
        return;
    // For example, " ab 12 " becomes "AB12".
    const QString code = PropertyValidation::normaliseCode(PropertyIDDBEdit->text());
    // The text is written back only when it changes, since setText moves the cursor to the end.
    if (code != PropertyIDDBEdit->text())
        PropertyIDDBEdit->setText(code);
}

void TProperty::AddBtnClick()
{
    // If add() fails, the binder is not inserting, and no defaults are set.
    if (!m_binder->add())
        return;
    // A new property starts on the rent roll, with pets and every service flag off.
    m_binder->setValue(QStringLiteral("rentroll"), 1);
    for (const char* flag : {"petsallowed", "pay_phone", "pay_gas", "pay_water", "pay_electricity"})
        m_binder->setValue(QString::fromLatin1(flag), 0);
}

void TProperty::EditBtnClick()
{
    // Focus goes to the street, because the code can be written only while adding.
    if (m_binder->edit())
        StreetDBEdit->setFocus();
}

void TProperty::SaveBtnClick()
{
    // Save may be reached without leaving the code field (a shortcut key).
    PropertyIDDBEditExit();
    m_binder->save();
}

void TProperty::SuburbAutoFillBtnClick()
{
    // The lookup uses the suburb as typed so far, and the result is written through the binder's
    // current record with FillProperty.
    TAddressAutoFill::AutoFill(*m_binder, AddressLookup::By::Suburb, SuburbDBEdit->text(), TAddressAutoFill::FillProperty);
}

void TProperty::PostcodeAutoFillBtnClick()
{
    // The same lookup, keyed by the postcode typed so far.
    TAddressAutoFill::AutoFill(*m_binder, AddressLookup::By::Postcode, PostcodeDBEdit->text(), TAddressAutoFill::FillProperty);
}

void TProperty::clearLists()
{
    // Empties both lists that FormShow fills.
    CountryDBLookupComboBox->clearRows();
    OwnerDBLookupComboBox->clearRows();
}

/*
 * Holds the building blocks that the register windows share. Each helper makes a named, styled
 * control or a finished layout row and returns it for the caller to place. buttonRow chooses icons
 * by the names that named gives, so buttons must be named before the row is built. The address
 * helpers use the same column names (street, suburb, city, state, postcode, country) for the
 * binder and the grid captions, and the search offers four of them.
 */
#include "register/RegisterWindow.h"

#include "platform/db/Query.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/RecordBinder.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>

namespace {

// Country names in alphabetical order feed loadCountries. The only column is the name, so each
// entry is keyed and shown by the same text.
constexpr const char* SelectCountries = R"(
SELECT countryname
FROM country
ORDER BY countryname
)";

} // namespace

namespace RegisterWindow {

// The label gets the object name HeadingLabel, which matches the RegisterForm member that holds
// it.
QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = named(new QLabel(text, parent), "HeadingLabel");
    QFont font = label->font();
    // The heading is half again the inherited size and bold, so a 10-point default becomes 15
    // points.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QHBoxLayout* titleRow(QLabel* heading, int picture, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* image = named(new QLabel(parent), "TitleImage");
    // The picture is an index into the data module's 32-pixel list, chosen by each window.
    image->setPixmap(DM->ImageList32X32.pixmap(picture));
    row->addWidget(image);
    row->addWidget(heading, 1);
    return row;
}

QHBoxLayout* searchRow(QComboBox* field, QLineEdit* text, QWidget* parent)
{
    auto* row = new QHBoxLayout;
    auto* fieldLabel = new QLabel(QStringLiteral("Search field"), parent);
    // Buddies let each label's shortcut or click move focus to the control it captions.
    fieldLabel->setBuddy(field);
    auto* textLabel = new QLabel(QStringLiteral("Search"), parent);
    textLabel->setBuddy(text);
    row->addWidget(fieldLabel);
    row->addWidget(field);
    row->addWidget(textLabel);
    row->addWidget(text, 1);
    return row;
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& commands, QPushButton* close)
{
    // Icons are matched by object name, not by position in the list. A button with no listed name
    // keeps no icon, and Cancel and Close share the same glyph index.
    static const QList<std::pair<QString, int>> glyphs{{QStringLiteral("EditBtn"), 0},   {QStringLiteral("AddBtn"), 1},
                                                       {QStringLiteral("DeleteBtn"), 2}, {QStringLiteral("SaveBtn"), 3},
                                                       {QStringLiteral("CancelBtn"), 4}, {QStringLiteral("CloseBtn"), 4}};
    auto* row = new QHBoxLayout;
    // Close goes through the loop so that it also loses auto-default and gets its icon, but it is
    // added to the row separately.
    for (QPushButton* b : commands + QList<QPushButton*>{close}) {
        b->setAutoDefault(false);
        for (const auto& [name, glyph] : glyphs)
            if (b->objectName() == name)
                b->setIcon(DM->ImageList16X16.icon(glyph));
    }
    for (QPushButton* b : commands)
        row->addWidget(b);
    // The stretch pushes Close to the far right, whatever number of commands comes before it.
    row->addStretch();
    row->addWidget(close);
    return row;
}

void prepareGrid(QTableView* grid)
{
    grid->verticalHeader()->hide();
    // Each row is the font height plus 8 pixels, so the row height follows the grid's font.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);
}

void setCaptions(QSqlTableModel* model, const QList<std::pair<const char*, const char*>>& captions)
{
    // Captions are looked up by column name through fieldIndex, so the order of the list does not
    // matter.
    for (const auto& [column, caption] : captions)
        model->setHeaderData(model->fieldIndex(QString::fromLatin1(column)), Qt::Horizontal, QString::fromLatin1(caption));
}

void loadCountries(LookupCombo* box)
{
    // The box is emptied first, so each call starts from no rows before the countries are loaded.
    box->clearRows();
    Query q(DM->db(), QString::fromLatin1(SelectCountries));
    box->loadRows(q);
}

QPushButton* autoFillButton(QWidget* parent, const char* name)
{
    auto* button = named(new QPushButton(QStringLiteral("Auto Fill"), parent), name);
    button->setToolTip(QStringLiteral("Fill the address from the postcode table"));
    return button;
}

void addAddressRows(QFormLayout* form, const AddressControls& address)
{
    // Each such row has a label buddied to the edit, and the edit takes the spare width with its
    // button to the right.
    auto withButton = [form](const QString& caption, QLineEdit* edit, QPushButton* button) {
        button->setAutoDefault(false);   // Enter in a field does not look the address up
        auto* label = new QLabel(caption);
        label->setBuddy(edit);
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        form->addRow(label, row);
    };
    // There are six rows in address order. The auto-fill buttons sit beside suburb and postcode
    // only.
    form->addRow(QStringLiteral("Street:"), address.street);
    withButton(QStringLiteral("Suburb:"), address.suburb, address.suburbAutoFill);
    form->addRow(QStringLiteral("City:"), address.city);
    form->addRow(QStringLiteral("State:"), address.state);
    withButton(QStringLiteral("Postcode:"), address.postcode, address.postcodeAutoFill);
    form->addRow(QStringLiteral("Country:"), address.country);
}

// Each control is bound to the column of the same lowercase name, the names also used by
// addressCaptions.
void bindAddress(RecordBinder* binder, const AddressControls& address)
{
    binder->bind(address.street, QStringLiteral("street"));
    binder->bind(address.suburb, QStringLiteral("suburb"));
    binder->bind(address.city, QStringLiteral("city"));
    binder->bind(address.state, QStringLiteral("state"));
    binder->bind(address.postcode, QStringLiteral("postcode"));
    binder->bind(address.country, QStringLiteral("country"));
}

// Search offers street, suburb, postcode and country, but not city or state. For example, before
// {{"Code", "propertyID"}} gives Code, Street, Suburb, Postcode, Country, then the entries of
// after.
QList<std::pair<QString, QString>> addressSearch(const QList<std::pair<QString, QString>>& before,
                                                 const QList<std::pair<QString, QString>>& after)
{
    return before
           + QList<std::pair<QString, QString>>{{QStringLiteral("Street"), QStringLiteral("street")},
                                                {QStringLiteral("Suburb"), QStringLiteral("suburb")},
                                                {QStringLiteral("Postcode"), QStringLiteral("postcode")},
                                                {QStringLiteral("Country"), QStringLiteral("country")}}
           + after;
}

// All six address columns are listed here, as (column, caption), the reverse order of the pairs in
// addressSearch.
QList<std::pair<const char*, const char*>> addressCaptions(const QList<std::pair<const char*, const char*>>& before,
                                                           const QList<std::pair<const char*, const char*>>& after)
{
    return before
           + QList<std::pair<const char*, const char*>>{{"street", "Street"}, {"suburb", "Suburb"}, {"city", "City"},
                                                        {"state", "State"},   {"postcode", "Postcode"}, {"country", "Country"}}
           + after;
}

} // namespace RegisterWindow

/*
 * Window for the postcode table: a grid of postcode rows above a form whose fields are bound to
 * the postcode, suburb, area, state and country columns. The constructor hands grid and fields to
 * RegisterForm and the record binder. FormShow fills the country list and then opens
 * DM->PostcodeQuery. The binder runs validate before each save, and rows may be deleted after a
 * question naming the postcode.
 */
#include "register/PostcodeForm.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/RecordBinder.h"
#include "register/PostcodeValidation.h"
#include "register/RegisterWindow.h"
#include "shell/DataModule.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>

TPostcode* Postcode = nullptr;

using RegisterWindow::named;

TPostcode::TPostcode(QWidget* parent)
    : RegisterForm(QStringLiteral("Postcode Setup"), parent), PostcodeGrid(named(new QTableView(this), "PostcodeGrid")),
      PostcodeDBEdit(named(new QLineEdit(this), "PostcodeDBEdit")), SuburbDBEdit(named(new QLineEdit(this), "SuburbDBEdit")),
      CityDBEdit(named(new QLineEdit(this), "CityDBEdit")), StateDBEdit(named(new QLineEdit(this), "StateDBEdit")),
      CountryDBLookupComboBox(named(new LookupCombo(this), "CountryDBLookupComboBox"))
{
    // Rows::Deletable lets this register remove rows, which DeleteBtnClick relies on. Each pair
    // joins a caption to a table column, the City caption standing for the area column.
    setUpRegister(PostcodeGrid, PostcodeDBEdit, Rows::Deletable,
                  {{QStringLiteral("Postcode"), QStringLiteral("postcode")},
                   {QStringLiteral("Suburb"), QStringLiteral("suburb")},
                   {QStringLiteral("City"), QStringLiteral("area")},
                   {QStringLiteral("State"), QStringLiteral("state")},
                   {QStringLiteral("Country"), QStringLiteral("country")}},
                  QString::fromLatin1(PostcodeValidation::SaveHeading));
    setObjectName(QStringLiteral("Postcode"));
    setWindowTitle(QStringLiteral("Postcode"));
    RegisterWindow::prepareGrid(PostcodeGrid);

    m_binder->bind(PostcodeDBEdit, QStringLiteral("postcode"));
    m_binder->bind(SuburbDBEdit, QStringLiteral("suburb"));
    m_binder->bind(CityDBEdit, QStringLiteral("area"));
    m_binder->bind(StateDBEdit, QStringLiteral("state"));
    m_binder->bind(CountryDBLookupComboBox, QStringLiteral("country"));
    // An empty list from validate means every check passed.
    m_binder->setValidator([this] { return validate(); });
    // DeleteBtn is inherited from RegisterForm and is wired here, since this register's rows may
    // be removed.
    connect(DeleteBtn, &QPushButton::clicked, this, &TPostcode::DeleteBtnClick);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Postcode:"), PostcodeDBEdit);
    fields->addRow(QStringLiteral("Suburb:"), SuburbDBEdit);
    fields->addRow(QStringLiteral("City / Area:"), CityDBEdit);
    fields->addRow(QStringLiteral("State:"), StateDBEdit);
    fields->addRow(QStringLiteral("Country:"), CountryDBLookupComboBox);

    layOutRegister(6, PostcodeGrid, fields, 620, 520);
}

void TPostcode::FormShow()
{
    // The country list is reloaded each time the window is shown, and clearLists empties it again.
    RegisterWindow::loadCountries(CountryDBLookupComboBox);
    m_binder->open(DM->PostcodeQuery);
    // The postcodeID key stays in the model for the binder but is not shown in the grid.
    PostcodeGrid->hideColumn(DM->PostcodeQuery->fieldIndex(QStringLiteral("postcodeID")));
    RegisterWindow::setCaptions(DM->PostcodeQuery, {{"postcode", "Postcode"},
                                                    {"suburb", "Suburb"},
                                                    {"area", "City / Area"},
                                                    {"state", "State"},
                                                    {"country", "Country"}});
}

QStringList TPostcode::validate() const
{
    // Only postcode and country are checked, so suburb, city and state may be left blank. The
    // country is judged by the box's shown text, so a box with nothing chosen fails.
    return PostcodeValidation::saveLines(PostcodeDBEdit->text(), CountryDBLookupComboBox->currentText());
}

void TPostcode::DeleteBtnClick()
{
    // A row of -1 means there is no current record, for example in an empty table, so there is
    // nothing to delete.
    if (m_binder->currentRow() < 0)
        return;
    // The question names the postcode read from the current record, and the row goes only on a
    // yes.
    if (Dialogs::question(PostcodeValidation::deleteQuestion(m_binder->text(QStringLiteral("postcode")))))
        m_binder->deleteCurrent();
}

void TPostcode::clearLists()
{
    // Empties the country rows that FormShow loads.
    CountryDBLookupComboBox->clearRows();
}

#include "register/PostcodeForm.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/RecordBinder.h"
#include "register/PostcodeValidation.h"
#include "register/RegisterWindow.h"
#include "shell/DataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

TPostcode* Postcode = nullptr;

using RegisterWindow::named;

TPostcode::TPostcode(QWidget* parent)
    : QDialog(parent), HeadingLabel(RegisterWindow::heading(QStringLiteral("Postcode Setup"), this)),
      PostcodeGrid(named(new QTableView(this), "PostcodeGrid")), PostcodeDBEdit(named(new QLineEdit(this), "PostcodeDBEdit")),
      SuburbDBEdit(named(new QLineEdit(this), "SuburbDBEdit")), CityDBEdit(named(new QLineEdit(this), "CityDBEdit")),
      StateDBEdit(named(new QLineEdit(this), "StateDBEdit")),
      CountryDBLookupComboBox(named(new LookupCombo(this), "CountryDBLookupComboBox")),
      SearchFieldComboBox(named(new QComboBox(this), "SearchFieldComboBox")),
      SearchEdit(named(new QLineEdit(this), "SearchEdit")),
      EditBtn(named(new QPushButton(QStringLiteral("Edit"), this), "EditBtn")),
      AddBtn(named(new QPushButton(QStringLiteral("Add"), this), "AddBtn")),
      DeleteBtn(named(new QPushButton(QStringLiteral("Delete"), this), "DeleteBtn")),
      SaveBtn(named(new QPushButton(QStringLiteral("Save"), this), "SaveBtn")),
      CancelBtn(named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn")),
      CloseBtn(named(new QPushButton(QStringLiteral("&Close"), this), "CloseBtn")), m_binder(new RecordBinder(this))
{
    setObjectName(QStringLiteral("Postcode"));
    setWindowTitle(QStringLiteral("Postcode"));
    RegisterWindow::prepareGrid(PostcodeGrid);

    m_binder->setGrid(PostcodeGrid);
    m_binder->bind(PostcodeDBEdit, QStringLiteral("postcode"));
    m_binder->bind(SuburbDBEdit, QStringLiteral("suburb"));
    m_binder->bind(CityDBEdit, QStringLiteral("area"));
    m_binder->bind(StateDBEdit, QStringLiteral("state"));
    m_binder->bind(CountryDBLookupComboBox, QStringLiteral("country"));
    m_binder->setFocusField(PostcodeDBEdit);
    m_binder->setBrowseControls({EditBtn, AddBtn, DeleteBtn});
    m_binder->setEditControls({SaveBtn, CancelBtn});
    m_binder->setSearch(SearchFieldComboBox, SearchEdit,
                        {{QStringLiteral("Postcode"), QStringLiteral("postcode")},
                         {QStringLiteral("Suburb"), QStringLiteral("suburb")},
                         {QStringLiteral("City"), QStringLiteral("area")},
                         {QStringLiteral("State"), QStringLiteral("state")},
                         {QStringLiteral("Country"), QStringLiteral("country")}});
    m_binder->setSaveHeading(QString::fromLatin1(PostcodeValidation::SaveHeading));
    m_binder->setValidator([this] { return validate(); });

    connect(EditBtn, &QPushButton::clicked, this, &TPostcode::EditBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, &TPostcode::AddBtnClick);
    connect(DeleteBtn, &QPushButton::clicked, this, &TPostcode::DeleteBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TPostcode::SaveBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPostcode::CancelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TPostcode::CloseBtnClick);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Postcode:"), PostcodeDBEdit);
    fields->addRow(QStringLiteral("Suburb:"), SuburbDBEdit);
    fields->addRow(QStringLiteral("City / Area:"), CityDBEdit);
    fields->addRow(QStringLiteral("State:"), StateDBEdit);
    fields->addRow(QStringLiteral("Country:"), CountryDBLookupComboBox);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RegisterWindow::titleRow(HeadingLabel, 6, this));
    layout->addLayout(RegisterWindow::searchRow(SearchFieldComboBox, SearchEdit, this));
    layout->addWidget(PostcodeGrid, 1);
    layout->addLayout(fields);
    layout->addLayout(RegisterWindow::buttonRow({EditBtn, AddBtn, DeleteBtn, SaveBtn, CancelBtn}, CloseBtn));
    resize(620, 520);
}

void TPostcode::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPostcode::FormShow()
{
    RegisterWindow::loadCountries(CountryDBLookupComboBox);
    m_binder->open(DM->PostcodeQuery);
    PostcodeGrid->hideColumn(DM->PostcodeQuery->fieldIndex(QStringLiteral("postcodeID")));
    RegisterWindow::setCaptions(DM->PostcodeQuery, {{"postcode", "Postcode"},
                                                    {"suburb", "Suburb"},
                                                    {"area", "City / Area"},
                                                    {"state", "State"},
                                                    {"country", "Country"}});
}

QStringList TPostcode::validate() const
{
    return PostcodeValidation::saveLines(PostcodeDBEdit->text(), CountryDBLookupComboBox->currentText());
}

void TPostcode::EditBtnClick()
{
    m_binder->edit();
}

void TPostcode::AddBtnClick()
{
    m_binder->add();
}

void TPostcode::SaveBtnClick()
{
    m_binder->save();
}

void TPostcode::CancelBtnClick()
{
    m_binder->cancel();
}

void TPostcode::DeleteBtnClick()
{
    if (m_binder->currentRow() < 0)
        return;
    if (Dialogs::question(PostcodeValidation::deleteQuestion(m_binder->text(QStringLiteral("postcode")))))
        m_binder->deleteCurrent();
}

void TPostcode::CloseBtnClick()
{
    close();
}

void TPostcode::reject()
{
    if (!m_binder->canClose())
        return;
    m_binder->close();
    CountryDBLookupComboBox->clearRows();
    QDialog::reject();
}

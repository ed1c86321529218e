/*
 * Builds the shared part of a register dialog and routes its commands to a record binder. A
 * subclass constructor calls setUpRegister first, which creates the search controls and command
 * buttons, hands them to the binder with the grid and the search entries, and connects the
 * buttons. It then calls layOutRegister, which places those buttons, so it must come after. Edit,
 * Add, Save and Cancel each forward to the binder, and every way of closing ends in reject, which
 * asks the binder first.
 */
#include "register/RegisterForm.h"

#include "platform/widgets/RecordBinder.h"
#include "register/RegisterWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using RegisterWindow::named;

// HeadingLabel and the binder are created here with the dialog as parent, so both exist before
// setUpRegister hands controls to the binder.
RegisterForm::RegisterForm(const QString& heading, QWidget* parent)
    : QDialog(parent), HeadingLabel(RegisterWindow::heading(heading, this)), m_binder(new RecordBinder(this))
{
}

void RegisterForm::setUpRegister(QTableView* grid, QWidget* focusField, Rows rows,
                                 const QList<std::pair<QString, QString>>& searchCaptionsAndColumns, const QString& saveHeading)
{
    SearchFieldComboBox = named(new QComboBox(this), "SearchFieldComboBox");
    SearchEdit = named(new QLineEdit(this), "SearchEdit");
    EditBtn = named(new QPushButton(QStringLiteral("Edit"), this), "EditBtn");
    AddBtn = named(new QPushButton(QStringLiteral("Add"), this), "AddBtn");
    if (rows == Rows::Deletable)
        DeleteBtn = named(new QPushButton(QStringLiteral("Delete"), this), "DeleteBtn");
    SaveBtn = named(new QPushButton(QStringLiteral("Save"), this), "SaveBtn");
    CancelBtn = named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
    CloseBtn = named(new QPushButton(QStringLiteral("&Close"), this), "CloseBtn");

    m_binder->setGrid(grid);
    m_binder->setFocusField(focusField);
    // DeleteBtn stays null unless rows are Deletable, so it is left out of the list rather than
    // passed as a null widget.
    m_binder->setBrowseControls(DeleteBtn ? QList<QWidget*>{EditBtn, AddBtn, DeleteBtn} : QList<QWidget*>{EditBtn, AddBtn});
    m_binder->setEditControls({SaveBtn, CancelBtn});
    m_binder->setSearch(SearchFieldComboBox, SearchEdit, searchCaptionsAndColumns);
    m_binder->setSaveHeading(saveHeading);

    connect(EditBtn, &QPushButton::clicked, this, &RegisterForm::EditBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, &RegisterForm::AddBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &RegisterForm::SaveBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &RegisterForm::CancelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &RegisterForm::CloseBtnClick);
}

void RegisterForm::layOutRegister(int picture, QTableView* grid, QLayout* fields, int width, int height)
{
    // This is the same test as in setUpRegister: the command row holds Delete only when that
    // button was created.
    QList<QPushButton*> commands{EditBtn, AddBtn};
    if (DeleteBtn)
        commands << DeleteBtn;
    commands << SaveBtn << CancelBtn;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(RegisterWindow::titleRow(HeadingLabel, picture, this));
    layout->addLayout(RegisterWindow::searchRow(SearchFieldComboBox, SearchEdit, this));
    layout->addWidget(grid, 1);
    layout->addLayout(fields);
    layout->addLayout(RegisterWindow::buttonRow(commands, CloseBtn));
    resize(width, height);
}

void RegisterForm::showEvent(QShowEvent* event)
{
    // FormShow, the subclass's hook, runs after the base handling on every show, not only the
    // first.
    QDialog::showEvent(event);
    FormShow();
}

void RegisterForm::EditBtnClick()
{
    m_binder->edit();
}

void RegisterForm::AddBtnClick()
{
    m_binder->add();
}

void RegisterForm::SaveBtnClick()
{
    m_binder->save();
}

void RegisterForm::CancelBtnClick()
{
    m_binder->cancel();
}

void RegisterForm::CloseBtnClick()
{
    // For a dialog, close() leads to reject, so Close is held to the same editing check as Esc and
    // the close box.
    close();
}

void RegisterForm::reject()
{
    // While the binder refuses, the dialog stays open and nothing is cleared.
    if (!m_binder->canClose())
        return;
    m_binder->close();
    clearLists();
    QDialog::reject();
}

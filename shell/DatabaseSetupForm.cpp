/*
 * A dialog for choosing the database folder and the private directory. Each time it is shown it
 * loads both paths from DM into read-only fields. The "..." buttons replace a field only when a
 * folder is picked. Save copies both fields into DM and announces that a restart is needed; Cancel
 * closes without touching DM.
 */
#include "shell/DatabaseSetupForm.h"

#include "platform/dialogs/Dialogs.h"
#include "shell/DataModule.h"
#include "shell/PictureFile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// This global pointer starts as null, and nothing in this file sets it.
TDatabaseSetup* DatabaseSetup = nullptr;

namespace {

// One folder: its explanation, the read-only path and the "..." button.
QGroupBox* folderGroup(QWidget* parent, const QString& title, const QString& explanation, QLineEdit* edit, QPushButton* button)
{
    // The group holds the explanation label and a row in which the path field stretches and the
    // button keeps a fixed width.
    auto* group = new QGroupBox(title, parent);
    auto* text = new QLabel(explanation, group);
    text->setWordWrap(true);
    // The field is read-only, so a path can only come from the folder picker.
    edit->setReadOnly(true);
    button->setFixedWidth(32);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(text);
    layout->addLayout(row);
    return group;
}

// Each overload returns the same widget after naming it, so the constructor's initializer list can
// create and name in one expression.
QPushButton* named(QPushButton* button, const char* name)
{
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QLineEdit* named(QLineEdit* edit, const char* name)
{
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

// Every widget is created with this dialog as parent and is destroyed with it.
TDatabaseSetup::TDatabaseSetup(QWidget* parent)
    : QDialog(parent), DatabasePathEdit(named(new QLineEdit(this), "DatabasePathEdit")),
      PrivateDirPathEdit(named(new QLineEdit(this), "PrivateDirPathEdit")),
      DatabasePathBtn(named(new QPushButton(QStringLiteral("..."), this), "DatabasePathBtn")),
      PrivateDirBtn(named(new QPushButton(QStringLiteral("..."), this), "PrivateDirBtn")),
      SaveBtn(named(new QPushButton(QStringLiteral("Save"), this), "SaveBtn")),
      CloseBtn(named(new QPushButton(QStringLiteral("Cancel"), this), "CloseBtn"))
{
    setObjectName(QStringLiteral("DatabaseSetup"));
    setWindowTitle(QStringLiteral("Database Setup"));

    // DM must already exist when the dialog is built, since the icons come from its image list.
    SaveBtn->setIcon(DM->ImageList16X16.icon(3));
    CloseBtn->setIcon(DM->ImageList16X16.icon(4));
    // Making Save the default lets Enter trigger it.
    SaveBtn->setDefault(true);
    connect(DatabasePathBtn, &QPushButton::clicked, this, &TDatabaseSetup::DatabasePathBtnClick);
    connect(PrivateDirBtn, &QPushButton::clicked, this, &TDatabaseSetup::PrivateDirBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TDatabaseSetup::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TDatabaseSetup::CloseBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);

    auto* content = new QVBoxLayout;
    content->setContentsMargins(16, 16, 16, 16);
    content->setSpacing(12);
    content->addWidget(folderGroup(this, QStringLiteral("Database Path"),
                                   QStringLiteral("Click the '...' button and select a folder where the database is located. "
                                                  "Once you have selected, click Save. You must restart Quorvalen for the "
                                                  "changes to take effect."),
                                   DatabasePathEdit, DatabasePathBtn));
    content->addWidget(folderGroup(this, QStringLiteral("Private Directory"),
                                   QStringLiteral("Click the '...' button and select a folder where  temporary files can be "
                                                  "stored during database transactions. Most users can leave this unchanged. "
                                                  "You must restart Quorvalen for the changes to take effect."),
                                   PrivateDirPathEdit, PrivateDirBtn));
    content->addStretch();
    content->addLayout(buttons);

    PictureFile::layOutBesideBanner(this, content, DM->AppDir + QStringLiteral("resources/fade.jpg"), 560, 360);
}

void TDatabaseSetup::showEvent(QShowEvent* event)
{
    // The fields are reloaded from DM on every show, so text picked during a cancelled visit does
    // not survive to the next one.
    QDialog::showEvent(event);
    FormShow();
}

void TDatabaseSetup::FormShow()
{
    DatabasePathEdit->setText(DM->DatabasePath);
    PrivateDirPathEdit->setText(DM->PrivateDirPath);
}

void TDatabaseSetup::DatabasePathBtnClick()
{
    // The picker starts at DM's saved path, not at the field's current text. An empty result, as
    // from a cancelled picker, leaves the field unchanged.
    const QString folder = Dialogs::folder(QStringLiteral("Database Path"), DM->DatabasePath);
    if (!folder.isEmpty())
        DatabasePathEdit->setText(folder);
}

void TDatabaseSetup::PrivateDirBtnClick()
{
    const QString folder = Dialogs::folder(QStringLiteral("Private Directory"), DM->PrivateDirPath);
    if (!folder.isEmpty())
        PrivateDirPathEdit->setText(folder);
}

void TDatabaseSetup::SaveBtnClick()
{
    // The paths are only stored in DM here and nothing reopens the database, which is why the user
    // is told to restart.
    DM->DatabasePath = DatabasePathEdit->text();
    DM->PrivateDirPath = PrivateDirPathEdit->text();
    Dialogs::information(QStringLiteral("You must restart Quorvalen for the changes to take effect"));
    // Accept closes the dialog with an accepted result only after the notice is dismissed.
    accept();
}

void TDatabaseSetup::CloseBtnClick()
{
    // Rejecting discards both fields and leaves DM's paths as they were.
    reject();
}

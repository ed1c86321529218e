/*
 * Fills the address of an owner or property row being edited from the postcode table. AutoFill
 * looks up the typed suburb or postcode. No match gives a warning, one match is written at once,
 * and several are handed to the pick list dialog. The dialog lists them when shown and, on Auto
 * Fill or a double click, writes the chosen row through the binder that FillMode selects. Closing
 * the dialog detaches and empties its grid model.
 */
#include "register/AddressAutoFillForm.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/RecordBinder.h"
#include "register/OwnersForm.h"
#include "register/PropertyForm.h"
#include "register/RegisterWindow.h"
#include "shell/DataModule.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <optional>

// The program's shared pick list; while it is null, AutoFill makes a temporary one for each use.
TAddressAutoFill* AddressAutoFill = nullptr;

using RegisterWindow::named;

TAddressAutoFill::TAddressAutoFill(QWidget* parent)
    : QDialog(parent), HeadingLabel(RegisterWindow::heading(QStringLiteral("Auto-fill address"), this)),
      AutoAddressDBGrid(named(new QTableView(this), "AutoAddressDBGrid")),
      AutoFillBtn(named(new QPushButton(QStringLiteral("&Auto Fill"), this), "AutoFillBtn")),
      CloseBtn(named(new QPushButton(QStringLiteral("&Close"), this), "CloseBtn")), m_rows(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("AddressAutoFill"));
    setWindowTitle(QStringLiteral("Auto-fill address"));
    RegisterWindow::prepareGrid(AutoAddressDBGrid);
    AutoAddressDBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    AutoAddressDBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    AutoAddressDBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    AutoFillBtn->setDefault(true);

    connect(AutoFillBtn, &QPushButton::clicked, this, &TAddressAutoFill::AutoFillBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TAddressAutoFill::CloseBtnClick);
    // A double click does the same as the Auto Fill button.
    connect(AutoAddressDBGrid, &QTableView::doubleClicked, this, &TAddressAutoFill::AutoFillBtnClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(HeadingLabel);
    layout->addWidget(AutoAddressDBGrid, 1);
    layout->addLayout(RegisterWindow::buttonRow({AutoFillBtn}, CloseBtn));
    resize(560, 300);
}

void TAddressAutoFill::setMatches(const QList<AddressLookup::Match>& matches)
{
    m_matches = matches;
}

void TAddressAutoFill::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TAddressAutoFill::FormShow()
{
    // Rebuilt from m_matches on each show, so grid row i is match i, which AutoFillBtnClick relies
    // on.
    m_rows->clear();
    m_rows->setHorizontalHeaderLabels(
        {QStringLiteral("Postcode"), QStringLiteral("Suburb"), QStringLiteral("City / Area"), QStringLiteral("State"), QStringLiteral("Country")});
    for (const AddressLookup::Match& m : std::as_const(m_matches)) {
        QList<QStandardItem*> cells;
        for (const QString& text : {m.postcode, m.suburb, m.area, m.state, m.country})
            cells << new QStandardItem(text);
        m_rows->appendRow(cells);
    }
    AutoAddressDBGrid->setModel(m_rows);
    // The first row starts selected, so pressing Enter on the default button fills it.
    if (m_rows->rowCount() > 0)
        AutoAddressDBGrid->selectRow(0);
}

void TAddressAutoFill::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void TAddressAutoFill::FormClose()
{
    // Detached before clearing, so the grid holds no rows between uses.
    AutoAddressDBGrid->setModel(nullptr);
    m_rows->clear();
}

void TAddressAutoFill::AutoFillBtnClick()
{
    // Without a selection model the index stays invalid and nothing is filled.
    const QModelIndex current = AutoAddressDBGrid->selectionModel() ? AutoAddressDBGrid->selectionModel()->currentIndex()
                                                                    : QModelIndex();
    // The target comes from FillMode and the global Property or Owners window, not from the binder
    // AutoFill was given. A missing window, no current row or a row past the matches fills
    // nothing, yet the dialog still closes as accepted.
    RecordBinder* target = targetOf(FillMode);
    if (target && current.isValid() && current.row() < m_matches.size())
        fill(*target, m_matches.at(current.row()));
    accept();
}

void TAddressAutoFill::CloseBtnClick()
{
    reject();
}

RecordBinder* TAddressAutoFill::targetOf(int fillMode)
{
    if (fillMode == FillProperty && Property)
        return Property->binder();
    if (fillMode == FillOwner && Owners)
        return Owners->binder();
    return nullptr;
}

void TAddressAutoFill::fill(RecordBinder& target, const AddressLookup::Match& match)
{
    // Each address column gets the match's value through setValue, in addressOf's order.
    for (const auto& [column, value] : AddressLookup::addressOf(match))
        target.setValue(column, value);
}

void TAddressAutoFill::AutoFill(RecordBinder& target, AddressLookup::By by, const QString& typed, int fillMode)
{
    // Only a row in edit or insert is filled; otherwise a warning is shown and nothing else
    // happens.
    if (!target.isEditing()) {
        Dialogs::warning(QString::fromLatin1(AddressLookup::NotEditing));
        return;
    }
    // An empty text looks nothing up and shows nothing.
    if (typed.isEmpty())
        return;
    const QList<AddressLookup::Match> matches = [&] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor restores the cursor when the lambda returns, including when find throws.
        struct Restore { ~Restore() { QApplication::restoreOverrideCursor(); } } restore;
        return AddressLookup::find(DM->db(), by, typed);
    }();

    if (matches.isEmpty()) {
        Dialogs::warning(QString::fromLatin1(AddressLookup::NotFound));
    } else if (matches.size() == 1) {
        fill(target, matches.first());
    } else {
        // The program's pick list, or one of its own when none was made at start-up.
        std::optional<TAddressAutoFill> own;
        TAddressAutoFill* pickList = AddressAutoFill;
        // The temporary dialog lives until the end of this block, after execModal has returned.
        if (!pickList)
            pickList = &own.emplace();
        // Set on every use, because a shared pick list keeps its last FillMode.
        pickList->FillMode = fillMode;
        pickList->setMatches(matches);
        Dialogs::execModal(pickList);
    }
}

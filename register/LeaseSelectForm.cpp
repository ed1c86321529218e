/*
 * Implements the dialog through which a caller picks a property from the rent roll and, in lease
 * mode, one of that property's leases. Each show clears Accepted, sets the title and the visible
 * widgets from SelectMode, and loads the properties that match the search text into the grid.
 * Every change to the search text or to the grid's current row reloads the lease combo for that
 * row. Accept asks LeasePicker::check whether the choice is complete for the mode, then copies the
 * row's and the lease's texts into the public result strings and closes. Database errors while
 * loading are shown in an error dialog, and the dialog stays open.
 */
#include "register/LeaseSelectForm.h"

#include "platform/db/DbError.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/widgets/LookupCombo.h"
#include "register/RentRollProperty.h"
#include "shell/DataModule.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// Global instance pointer; it starts null and is set by whoever creates the dialog.
TLeaseSelect* LeaseSelect = nullptr;

namespace {

// Column order of each LeaseLookup row, matching the order the texts are added in GetLeaseLookup;
// SaveBtnClick reads the results back by these indexes.
enum LeaseColumn { LeaseIDColumn, TenantsColumn, LeaseOwnerIDColumn };

} // namespace

TLeaseSelect::TLeaseSelect(QWidget* parent)
    : QDialog(parent),
      TitleLabel(new QLabel(this)),
      PropertyCodeLabel(new QLabel(QStringLiteral("Property Code"), this)),
      SearchEdit(new QLineEdit(this)),
      PropertyGrid(new QTableView(this)),
      SelectLeaseLabel(new QLabel(QStringLiteral("Select Lease"), this)),
      LeaseLookup(new LookupCombo(this)),
      SaveBtn(new QPushButton(QStringLiteral("Accept"), this)),
      CloseBtn(new QPushButton(QStringLiteral("Cancel"), this)),
      m_properties(new QStandardItemModel(0, 4, this))
{
    setObjectName(QStringLiteral("LeaseSelect"));
    setWindowTitle(QStringLiteral("LeaseSelect"));
    TitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    QFont heading = TitleLabel->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.4);
    TitleLabel->setFont(heading);
    PropertyCodeLabel->setObjectName(QStringLiteral("PropertyCodeLabel"));
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    PropertyGrid->setObjectName(QStringLiteral("PropertyGrid"));
    SelectLeaseLabel->setObjectName(QStringLiteral("SelectLeaseLabel"));
    LeaseLookup->setObjectName(QStringLiteral("LeaseLookup"));
    SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));

    m_properties->setHorizontalHeaderLabels(
        {QStringLiteral("Property Code"), QStringLiteral("Address"), QStringLiteral("OwnerID"), QStringLiteral("Owner")});
    PropertyGrid->setModel(m_properties);
    PropertyGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PropertyGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PropertyGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PropertyGrid->verticalHeader()->hide();
    // The owner ID stays in the model but is hidden; SaveBtnClick still reads it in property mode.
    PropertyGrid->setColumnHidden(OwnerIDColumn, true);
    // The third width of 1 keeps the lease's owner ID in each row for SaveBtnClick while it takes
    // almost no space.
    LeaseLookup->setColumnWidths({80, 400, 1});
    LeaseLookup->setMinimumWidth(240);

    auto* search = new QHBoxLayout;
    search->addWidget(PropertyCodeLabel);
    search->addWidget(SearchEdit, 1);
    auto* lease = new QHBoxLayout;
    lease->addWidget(SelectLeaseLabel);
    lease->addWidget(LeaseLookup, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel);
    layout->addLayout(search);
    layout->addWidget(PropertyGrid, 1);
    layout->addLayout(lease);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(SearchEdit, &QLineEdit::textChanged, this, &TLeaseSelect::SearchEditChange);
    // The lease list follows the grid's current row however it moves, so a lease is never
    // accepted with another property.
    connect(PropertyGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TLeaseSelect::PropertyGridClickCell);
    connect(SaveBtn, &QPushButton::clicked, this, &TLeaseSelect::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TLeaseSelect::CloseBtnClick);
}

void TLeaseSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TLeaseSelect::FormShow()
{
    // Cleared on each show, so a cancel after an earlier accept still reports false, while the
    // result strings keep their old texts.
    Accepted = false;
    // Lease mode shows the lease chooser and hides the owner name column; property mode hides the
    // chooser and shows the owner.
    const bool leaseMode = mode() == LeasePicker::Mode::Lease;
    SelectLeaseLabel->setVisible(leaseMode);
    LeaseLookup->setVisible(leaseMode);
    TitleLabel->setText(leaseMode ? QStringLiteral("Select a Lease") : QStringLiteral("Select a Property"));
    PropertyGrid->setColumnHidden(OwnerColumn, leaseMode);
    GetPropertyLookup();
    SearchEdit->setFocus();
}

void TLeaseSelect::SearchEditChange()
{
    GetPropertyLookup();
}

void TLeaseSelect::GetPropertyLookup()
{
    try {
        // Properties are filtered by the current search text; a DbError thrown here or in
        // GetLeaseLookup is caught below.
        const QList<RentRollProperty> properties = RentRollProperty::list(DM->db(), SearchEdit->text());
        LeaseLookup->clearRows();
        // A search that finds nothing leaves the grid as it was.
        if (properties.isEmpty())
            return;
        // The grid is rebuilt from scratch, in the order the list returned, so a grid row index
        // matches the property it came from.
        m_properties->removeRows(0, m_properties->rowCount());
        for (const RentRollProperty& p : properties) {
            m_properties->appendRow({new QStandardItem(p.propertyID), new QStandardItem(p.address()),
                                     new QStandardItem(QString::number(p.ownerID)), new QStandardItem(p.ownerName())});
        }
        PropertyGrid->resizeColumnsToContents();
        // Filled with the first row current, whose leases are listed.
        PropertyGrid->setCurrentIndex(m_properties->index(0, CodeColumn));
        // The lease combo is filled for the new current row here, after the grid is rebuilt.
        GetLeaseLookup();
    } catch (const DbError& e) {
        Dialogs::error(e.message());
    }
}

// Runs on every current-row change of the grid; the handler is needed because GetLeaseLookup lets
// DbError escape to its caller.
void TLeaseSelect::PropertyGridClickCell()
{
    try {
        GetLeaseLookup();
    } catch (const DbError& e) {
        Dialogs::error(e.message());
    }
}

// The combo is cleared first, so with no current property it stays empty. Each lease is keyed by
// its ID, which is what makes currentKey valid in SaveBtnClick.
void TLeaseSelect::GetLeaseLookup()
{
    LeaseLookup->clearRows();
    const int row = currentPropertyRow();
    if (row < 0)
        return;
    for (const LeasePicker::LeaseItem& lease : LeasePicker::leasesOf(DM->db(), cell(row, CodeColumn))) {
        LeaseLookup->addRow(lease.leaseID,
                            {QString::number(lease.leaseID), lease.tenants, QString::number(lease.ownerID)});
    }
}

int TLeaseSelect::currentPropertyRow() const
{
    const QModelIndex current = PropertyGrid->currentIndex();
    // Returns -1 when there is no current index, for example when the grid is empty.
    return current.isValid() ? current.row() : -1;
}

QString TLeaseSelect::cell(int row, int column) const
{
    return m_properties->item(row, column)->text();
}

// Validates, then fills the result strings from the grid row and, in lease mode, from the chosen
// lease.
void TLeaseSelect::SaveBtnClick()
{
    const int row = currentPropertyRow();
    const bool leaseChosen = LeaseLookup->currentKey().isValid();
    // Returns one warning line per missing choice for the mode; an empty list means the choice can
    // be accepted.
    const QStringList lines = LeasePicker::check(mode(), row >= 0, leaseChosen);
    if (!lines.isEmpty()) {
        // All lines are shown in one warning under the shared heading, and the dialog stays open.
        Dialogs::warning(QString::fromLatin1(LeasePicker::AcceptHeading) + lines.join(QString()));
        return;
    }
    Accepted = true;
    PropertyIDStr = cell(row, CodeColumn);
    AddressStr = cell(row, AddressColumn);
    // Property mode takes the owner from the property row and clears the lease fields; lease mode
    // takes the owner ID recorded on the lease and clears the owner name.
    if (mode() == LeasePicker::Mode::Property) {
        LeaseIDStr.clear();
        TenantsStr.clear();
        OwnerIDStr = cell(row, OwnerIDColumn);
        OwnerNameStr = cell(row, OwnerColumn);
    } else {
        LeaseIDStr = LeaseLookup->currentColumnText(LeaseIDColumn);
        TenantsStr = LeaseLookup->currentColumnText(TenantsColumn);
        OwnerIDStr = LeaseLookup->currentColumnText(LeaseOwnerIDColumn);
        OwnerNameStr.clear();
    }
    accept();
}

void TLeaseSelect::CloseBtnClick()
{
    // Closes without touching Accepted, which FormShow already cleared.
    reject();
}

/*
 * A dialog that moves link rows between two TaskLinkModels: m_from holds the offered items and
 * m_to the items linked to Task. Each time the dialog is shown, FormShow has Task fill m_to, then
 * either offers the candidates not already linked or, for a completed or cancelled task, offers
 * nothing and disables the move buttons. The four move buttons shift one row or all rows between
 * the models, and the label above m_to shows its count. Save asks Task to rebuild its links from
 * m_to. It closes the dialog only if no DbError is raised.
 */
#include "register/LinkedItemsForm.h"

#include "platform/db/DbError.h"
#include "platform/dialogs/Dialogs.h"
#include "register/LinkGrid.h"
#include "register/TaskForm.h"
#include "register/TaskLinkCandidates.h"
#include "register/TaskLinkModel.h"
#include "shell/DataModule.h"
#include "shell/HelpContext.h"
#include "shell/TaskCodes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// Global dialog pointer, null at start.
TLinkedItems* LinkedItems = nullptr;

// Both models are parented to the dialog, which owns them.
TLinkedItems::TLinkedItems(QWidget* parent)
    : QDialog(parent), m_from(new TaskLinkModel(this)), m_to(new TaskLinkModel(this))
{
    setObjectName(QStringLiteral("LinkedItems"));
    setWindowTitle(QStringLiteral("Linked Items"));
    HelpContext::set(this, HelpContextLinkedItems);

    FromGrid = new QTableView(this);
    FromGrid->setObjectName(QStringLiteral("FromGrid"));
    // The offer grid hides amounts; the linked grid shows and edits them.
    setUpLinkGrid(FromGrid, m_from, false);
    ToGrid = new QTableView(this);
    ToGrid->setObjectName(QStringLiteral("ToGrid"));
    setUpLinkGrid(ToGrid, m_to, true);
    ToLabel = new QLabel(QStringLiteral("Linked Items"), this);

    // A button without text gets a standard icon. Auto-default is turned off so that pressing
    // Enter in the dialog does not click whichever move button has focus.
    auto button = [this](const char* name, QStyle::StandardPixmap picture, const QString& text = QString()) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(picture));
        else
            b->setText(text);
        b->setAutoDefault(false);
        return b;
    };
    SelectBtn = button("SelectBtn", QStyle::SP_ArrowRight);
    SelectAllBtn = button("SelectAllBtn", QStyle::SP_MediaSeekForward);
    DeselectBtn = button("DeselectBtn", QStyle::SP_ArrowLeft);
    DeselectAllBtn = button("DeselectAllBtn", QStyle::SP_MediaSeekBackward);
    SaveBtn = button("SaveBtn", QStyle::SP_DialogSaveButton, QStringLiteral("Save"));
    CloseBtn = button("CloseBtn", QStyle::SP_DialogCancelButton, QStringLiteral("Cancel"));

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {SelectBtn, SelectAllBtn, DeselectBtn, DeselectAllBtn})
        moves->addWidget(b);
    moves->addStretch();
    auto* grids = new QGridLayout;
    grids->addWidget(new QLabel(QStringLiteral("Selectable Items"), this), 0, 0);
    grids->addWidget(ToLabel, 0, 2);
    grids->addWidget(FromGrid, 1, 0);
    grids->addLayout(moves, 1, 1);
    grids->addWidget(ToGrid, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveBtn);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);
    resize(720, 420);

    connect(SelectBtn, &QPushButton::clicked, this, &TLinkedItems::SelectBtnClick);
    connect(SelectAllBtn, &QPushButton::clicked, this, &TLinkedItems::SelectAllBtnClick);
    connect(DeselectBtn, &QPushButton::clicked, this, &TLinkedItems::DeselectBtnClick);
    connect(DeselectAllBtn, &QPushButton::clicked, this, &TLinkedItems::DeselectAllBtnClick);
    connect(SaveBtn, &QPushButton::clicked, this, &TLinkedItems::SaveBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TLinkedItems::CloseBtnClick);
    // The count label follows the linked model through every insert, removal and reset, whatever
    // caused it.
    connect(m_to, &QAbstractItemModel::rowsInserted, this, &TLinkedItems::showCount);
    connect(m_to, &QAbstractItemModel::rowsRemoved, this, &TLinkedItems::showCount);
    connect(m_to, &QAbstractItemModel::modelReset, this, &TLinkedItems::showCount);
}

void TLinkedItems::SetTitles(const QString& idTitle, const QString& nameTitle)
{
    m_from->setTitles(idTitle, nameTitle);
    m_to->setTitles(idTitle, nameTitle);
}

void TLinkedItems::showEvent(QShowEvent* event)
{
    // Base handling runs first, then both lists are refilled from the task on every show.
    QDialog::showEvent(event);
    FormShow();
}

void TLinkedItems::FormShow()
{
    // With no task open, the dialog keeps whatever the models already hold.
    if (!Task)
        return;
    Task->FillItems(*m_to);
    const QString status = Task->StatusChoice();
    // A completed or cancelled task can be viewed but not changed: the move buttons are disabled
    // and nothing is offered.
    const bool closed = status == TaskCodes::Completed || status == TaskCodes::Cancelled;
    for (QPushButton* b : {SelectBtn, SelectAllBtn, DeselectBtn, DeselectAllBtn})
        b->setEnabled(!closed);
    if (closed)
        m_from->clear();
    else
        FillNonLinkedItems(Task->TaskTypeCode() == TaskCodes::Property ? 1 : 2);
}

void TLinkedItems::showCount()
{
    ToLabel->setText(QStringLiteral("Linked Items: %1").arg(m_to->rowCount()));
}

void TLinkedItems::FillNonLinkedItems(int taskTypeIndex)
{
    // Index 1 offers rent-roll properties; any other value offers active leases by property.
    const QList<TaskLink> candidates = taskTypeIndex == 1 ? TaskLinkCandidates::rentRollProperties(DM->QuorvalenDatabase)
                                                          : TaskLinkCandidates::activeLeasesByProperty(DM->QuorvalenDatabase);
    QList<TaskLink> offered;
    for (const TaskLink& link : candidates) {
        // A candidate is offered only when no linked row has both the same ID and the same
        // property ID.
        if (!FindInGrid(*m_to, link.ID, link.propertyID))
            offered << link;
    }
    m_from->setRows(offered);
}

bool TLinkedItems::FindInGrid(const TaskLinkModel& grid, qint64 ID, const QString& propertyID)
{
    return grid.contains(ID, propertyID);
}

int TLinkedItems::selectedRow(const QTableView* grid)
{
    const QModelIndex current = grid->selectionModel()->currentIndex();
    // With no current cell, the first row is used, so pressing a move button with nothing chosen
    // moves row 0.
    return current.isValid() ? current.row() : 0;
}

void TLinkedItems::SelectBtnClick()
{
    // This guard keeps a single move off an empty model; the move-all buttons have no such guard.
    if (m_from->rowCount() > 0)
        m_from->moveTo(selectedRow(FromGrid), *m_to);
}

void TLinkedItems::SelectAllBtnClick()
{
    m_from->moveAllTo(*m_to);
}

void TLinkedItems::DeselectBtnClick()
{
    if (m_to->rowCount() > 0)
        m_to->moveTo(selectedRow(ToGrid), *m_from);
}

void TLinkedItems::DeselectAllBtnClick()
{
    m_to->moveAllTo(*m_from);
}

void TLinkedItems::SaveBtnClick()
{
    if (!Task)
        return;
    try {
        // The task's links are rebuilt from the linked model, then the task window's own model is
        // refilled and its count shown.
        Task->BuildList(*m_to, Task->CurrentTask().taskID);
        Task->ShowLinkCount(Task->FillItems(*Task->LinkedItemsModel()));
    } catch (const DbError& e) {
        Dialogs::error(e.message());
        return;
    }
    accept();
}

void TLinkedItems::CloseBtnClick()
{
    reject();
}

/*
 * Builds one dashboard tab: a search row, a collapsible search panel holding an optional date
 * range, a grid over a DashboardModel, and a button bar, with each control named by the tab's
 * prefix. The page never refills itself. Every search, filter, range or refresh change only emits
 * refillWanted, and the receiver then calls refill, which hands the current criteria to the model
 * over DM's connection and writes the count into the panel caption. Delegates, hidden columns and
 * stored widths are added afterwards through the public setters. A viewport event filter replaces
 * the grid's tooltips with long-lived balloons.
 */
#include "shell/DashboardPage.h"

#include "platform/widgets/ButtonDelegate.h"
#include "platform/widgets/CollapsiblePanel.h"
#include "platform/widgets/ColumnWidthStore.h"
#include "platform/widgets/DateDelegate.h"
#include "platform/widgets/DatePicker.h"
#include "platform/widgets/MoneyDelegate.h"
#include "shell/DashboardModel.h"
#include "shell/DataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr int BalloonHideMs = 30000;

// Builds the object name, e.g. prefix "Rent" with "Grid" gives "RentGrid", so each tab's controls
// keep distinct names.
QString name(const QString& prefix, const char* control)
{
    return prefix + QString::fromLatin1(control);
}

} // namespace

DashboardPage::DashboardPage(const QString& prefix, const QString& searchLabel, std::unique_ptr<DashboardSource> source,
                             const QStringList& filters, QWidget* parent)
    : QWidget(parent)
{
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(name(prefix, "SearchEdit"));
    FilterComboBox = new QComboBox(this);
    FilterComboBox->setObjectName(name(prefix, "FilterComboBox"));
    FilterComboBox->addItems(filters);
    RefreshBtn = new QToolButton(this);
    RefreshBtn->setObjectName(name(prefix, "RefreshBtn"));
    RefreshBtn->setText(QStringLiteral("Refresh"));
    RefreshBtn->setToolTip(QStringLiteral("Refresh the search"));

    SearchPanel = new CollapsiblePanel(QStringLiteral("SEARCH"), this);
    SearchPanel->setObjectName(name(prefix, "SearchPanel"));
    DateRangeCheckBox = new QCheckBox(QStringLiteral("Use date range"), SearchPanel->content());
    DateRangeCheckBox->setObjectName(name(prefix, "DateRangeCheckBox"));
    FromPicker = new DatePicker(SearchPanel->content());
    FromPicker->setObjectName(name(prefix, "FromPicker"));
    ToPicker = new DatePicker(SearchPanel->content());
    ToPicker->setObjectName(name(prefix, "ToPicker"));
    // Both pickers start at today and stay disabled until the date-range box is clicked on; their
    // dates still go into every criteria.
    for (QDateEdit* picker : {FromPicker, ToPicker}) {
        picker->setDate(QDate::currentDate());
        picker->setEnabled(false);
    }
    auto* range = new QHBoxLayout(SearchPanel->content());
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(DateRangeCheckBox);
    range->addWidget(new QLabel(QStringLiteral("From"), SearchPanel->content()));
    range->addWidget(FromPicker);
    range->addWidget(new QLabel(QStringLiteral("To"), SearchPanel->content()));
    range->addWidget(ToPicker);
    range->addStretch();

    Model = new DashboardModel(std::move(source), this);
    Grid = new QTableView(this);
    Grid->setObjectName(name(prefix, "Grid"));
    Grid->setModel(Model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The rows keep their query's order until the user sorts by a column.
    Grid->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting makes the view sort once by the header's indicator, so the model's sort
    // receives the -1 set just above instead of column 0.
    Grid->setSortingEnabled(true);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->hide();
    // Tooltip events for cells arrive at the viewport, not the view, so the filter sits there;
    // eventFilter below handles them.
    Grid->viewport()->installEventFilter(this);

    m_buttonBar = new QWidget(this);
    auto* buttons = new QHBoxLayout(m_buttonBar);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last because addButton inserts before it, so buttons line up on the left
    // in the order they are added.
    buttons->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(searchLabel, this));
    top->addWidget(SearchEdit, 1);
    top->addWidget(FilterComboBox);
    top->addWidget(RefreshBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SearchPanel);
    layout->addWidget(Grid, 1);
    layout->addWidget(m_buttonBar);

    // Each of these only asks for a refill; the grid changes when whoever receives refillWanted
    // calls refill.
    connect(SearchEdit, &QLineEdit::textChanged, this, &DashboardPage::refillWanted);
    connect(FilterComboBox, &QComboBox::currentIndexChanged, this, &DashboardPage::refillWanted);
    connect(FromPicker, &QDateEdit::dateChanged, this, &DashboardPage::refillWanted);
    connect(ToPicker, &QDateEdit::dateChanged, this, &DashboardPage::refillWanted);
    connect(RefreshBtn, &QToolButton::clicked, this, &DashboardPage::refillWanted);
    // clicked fires on user clicks only, so a programmatic setChecked neither enables the pickers
    // nor asks for a refill.
    connect(DateRangeCheckBox, &QCheckBox::clicked, this, [this](bool on) {
        FromPicker->setEnabled(on);
        ToPicker->setEnabled(on);
        emit refillWanted();
    });
}

QPushButton* DashboardPage::addButton(const QString& objectName, const QString& caption, const QIcon& icon)
{
    auto* button = new QPushButton(icon, caption, m_buttonBar);
    button->setObjectName(objectName);
    // count() - 1 is the stretch's index: with one button already added, count is 2, so the new
    // button goes to index 1, after the first and before the stretch.
    static_cast<QHBoxLayout*>(m_buttonBar->layout())->insertWidget(m_buttonBar->layout()->count() - 1, button);
    return button;
}

void DashboardPage::setMoneyColumn(int column)
{
    Grid->setItemDelegateForColumn(column, new MoneyDelegate(Grid));
}

void DashboardPage::setDateColumn(int column)
{
    Grid->setItemDelegateForColumn(column, new DateDelegate(Grid));
}

void DashboardPage::setButtonColumn(int column)
{
    // Buttons keeps the delegate of the latest call; its clicks are reported by row alone.
    Buttons = new ButtonDelegate(Grid);
    Grid->setItemDelegateForColumn(column, Buttons);
    Grid->setColumnWidth(column, 24);
    connect(Buttons, &ButtonDelegate::clicked, this, [this](const QModelIndex& index) { emit buttonClicked(index.row()); });
}

// The moment comes from the caller rather than from the clock read here.
DashboardCriteria DashboardPage::criteria(const QDateTime& now) const
{
    return {SearchEdit->text(), FilterComboBox->currentIndex(), DateRangeCheckBox->isChecked(), FromPicker->date(),
            ToPicker->date(), now};
}

// Needs DM with an open connection. If the model raises DbError, the caption is left as it was and
// keeps the previous count; otherwise it reads e.g. "SEARCH (found. 12)".
int DashboardPage::refill(const QDateTime& now)
{
    const int found = Model->refill(DM->db(), criteria(now));
    SearchPanel->setCaption(QStringLiteral("<b>SEARCH</b> (found. %1)").arg(found));
    return found;
}

int DashboardPage::selectedRow() const
{
    // The current index is checked against the row count too, so a row beyond the model's end
    // gives -1.
    const QModelIndex current = Grid->selectionModel()->currentIndex();
    return current.isValid() && current.row() < Model->rowCount() ? current.row() : -1;
}

void DashboardPage::selectRow(int row)
{
    // A row outside the model is ignored and the selection stays as it was.
    if (row < 0 || row >= Model->rowCount())
        return;
    Grid->selectRow(row);
    Grid->scrollTo(Model->index(row, 0));
}

void DashboardPage::keepColumnWidths(const QString& iniPath, const QString& section)
{
    // Widths are restored at once; a later call replaces m_widths, and storeColumnWidths saves
    // only through that store.
    m_widths = new ColumnWidthStore(Grid, iniPath, section);
    m_widths->restore();
}

void DashboardPage::storeColumnWidths()
{
    // A hidden header section reports size 0, so every column is shown again before the widths are
    // saved.
    for (int c = 0; c < Model->columnCount(); ++c)
        Grid->setColumnHidden(c, false);
    if (m_widths)
        m_widths->save();
}

void DashboardPage::hideColumns(const QList<int>& columns)
{
    for (int c : columns)
        Grid->setColumnHidden(c, true);
}

bool DashboardPage::eventFilter(QObject* watched, QEvent* event)
{
    // Balloons stay up for half a minute.
    if (watched == Grid->viewport() && event->type() == QEvent::ToolTip) {
        // Only tooltip events on the grid's viewport are handled here; the pointer position maps
        // to the cell under it.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = Grid->indexAt(help->pos());
        // Passing the cell's rect hides the balloon once the pointer leaves that cell; an empty
        // tooltip text hides it as well.
        if (index.isValid())
            QToolTip::showText(help->globalPos(), index.data(Qt::ToolTipRole).toString(), Grid->viewport(),
                               Grid->visualRect(index), BalloonHideMs);
        else
            QToolTip::hideText();
        // The event is consumed so the view's own tooltip handling cannot replace the balloon;
        // outside any cell the balloon is hidden.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

/*
 * Holds the rows of the owner statements grid and applies the rules for ticking and running over
 * them. `load()` reads the owners from the database, and `setRows()` resets the model with them.
 * The Qt overrides expose each row's boxes, text, tooltip and failure colour. `setData()` and the
 * select-all methods change ticks only where `flags()`, or the same address rule, allows. `run()`
 * passes each ticked row to a caller-supplied `Produce` and records the outcome, and
 * `untickDone()` then clears what went out. Every change emits `dataChanged` for the rows or cells
 * it touched.
 */
#include "accounting/OwnerStatementModel.h"

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/widgets/GridMarks.h"

#include <QBrush>

namespace {

// Keeps only owners with at least one trans row that is in no month end and is not voided.
constexpr const char* OwnersWithOpenTransactions = R"(
SELECT ownerID, firstname, lastname, email, postoremail
FROM owner
WHERE EXISTS (SELECT 1 FROM trans
              WHERE trans.ownerID = owner.ownerID
                AND trans.eomID IS NULL
                AND trans.voidID IS NULL)
ORDER BY lastname, firstname, ownerID
)";

const QStringList& headers()
{
    static const QStringList captions = {QStringLiteral("ID"), QStringLiteral("Owner"), QStringLiteral("Print"),
                                         QStringLiteral("Email"), QStringLiteral("email address"),
                                         QStringLiteral("Emailed?"), QStringLiteral("Printed?")};
    return captions;
}

} // namespace

QList<OwnerStatementModel::Row> OwnerStatementModel::load(Database& db)
{
    QList<Row> rows;
    Query q(db.connection(), QString::fromLatin1(OwnersWithOpenTransactions));
    q.exec();
    while (q.next()) {
        Row row;
        row.ownerID = q.value(0).toLongLong();
        // Displays the first and last names joined by one space.
        row.owner = q.text(1) + QLatin1Char(' ') + q.text(2);
        row.address = q.text(3);
        const QString how = q.text(4);
        // Any other value, including empty, gives a row without boxes and with both ticks clear.
        row.hasBoxes = how == QLatin1String("P") || how == QLatin1String("E") || how == QLatin1String("B");
        row.print = how == QLatin1String("P") || how == QLatin1String("B");
        row.email = how == QLatin1String("E") || how == QLatin1String("B");
        rows << row;
    }
    return rows;
}

OwnerStatementModel::OwnerStatementModel(QObject* parent) : QAbstractTableModel(parent) {}

void OwnerStatementModel::setRows(const QList<Row>& rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void OwnerStatementModel::rowChanged(int row)
{
    // Refreshes every column of the row, since a change can alter its ticks, status texts, colour
    // and tooltip together.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void OwnerStatementModel::selectAllPrint(bool ticked)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].hasBoxes) {
            m_rows[r].print = ticked;
            rowChanged(r);
        }
}

void OwnerStatementModel::selectAllEmail(bool ticked)
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].hasBoxes) {
            // Ticking all leaves e-mail clear on rows with a blank address.
            m_rows[r].email = ticked && canEmail(m_rows[r]);
            rowChanged(r);
        }
}

int OwnerStatementModel::run(const Produce& produce)
{
    int errors = 0;
    // Turns false after row 0 whether or not that row was produced. Only row 0 can therefore show
    // the print dialog, and if it is not ticked, no row shows it.
    bool firstRow = true;
    for (int r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        // Every row's outcome is reset, ticked or not, so the statuses show only this run.
        row.emailFailed = false;
        row.sent = false;
        row.emailed = QString::fromLatin1(NotDone);
        row.printed = QString::fromLatin1(NotDone);
        if (row.print || row.email) {
            const Outcome outcome = produce(row, firstRow);
            // An e-mail outcome is recorded, and a failure counted, only for rows ticked for
            // e-mail. Print results never add to the count.
            if (row.email) {
                row.emailed = outcome.emailStatus;
                row.sent = outcome.emailSent;
                row.emailFailed = !outcome.emailSent;
                if (row.emailFailed)
                    ++errors;
            }
            // Printed stays at `NotDone` unless the row was ticked for print and the producer
            // reports it printed.
            if (row.print && outcome.printed)
                row.printed = QString::fromLatin1(PrintedText);
        }
        rowChanged(r);
        firstRow = false;
    }
    return errors;
}

void OwnerStatementModel::untickDone()
{
    for (int r = 0; r < m_rows.size(); ++r) {
        Row& row = m_rows[r];
        // A failed e-mail, or a print that did not happen, keeps its tick for the next run.
        if (row.sent)
            row.email = false;
        if (row.printed == QLatin1String(PrintedText))
            row.print = false;
        rowChanged(r);
    }
}

QString OwnerStatementModel::balloon(const Row& row)
{
    return QStringLiteral("Owner: ") + row.owner + QStringLiteral("\n\n") + QStringLiteral("Email: ") + row.emailed
         + QStringLiteral("\n") + QStringLiteral("Print: ") + row.printed;
}

QString OwnerStatementModel::approvalQuestion(int errors)
{
    return QStringLiteral("There where ") + QString::number(errors)
         + QStringLiteral(" Errors found.\n\nClick YES if your happy the Email/Owner statements where processed\n"
                          "OR click NO to reselect and process again.");
}

int OwnerStatementModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: child indexes have no rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int OwnerStatementModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OwnerStatementModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    const int column = index.column();
    // Every cell of a row shows the same tooltip.
    if (role == Qt::ToolTipRole)
        return QString::fromLatin1(BalloonTitle) + QStringLiteral("\n\n") + balloon(row);
    if (role == Qt::BackgroundRole)
        return column == ColEmail && row.emailFailed ? QVariant(QBrush(GridMarks::failedCheckColour())) : QVariant();
    if (role == Qt::CheckStateRole) {
        // Check states exist only in the Print and Email columns, and only for rows with boxes.
        if (!row.hasBoxes || (column != ColPrint && column != ColEmail))
            return {};
        return (column == ColPrint ? row.print : row.email) ? Qt::Checked : Qt::Unchecked;
    }
    // The Print and Email columns have no text, only their check states.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (column) {
    case ColID: return row.ownerID;
    case ColOwner: return row.owner;
    case ColAddress: return row.address;
    case ColEmailed: return row.emailed;
    case ColPrinted: return row.printed;
    default: return {};
    }
}

Qt::ItemFlags OwnerStatementModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Row& row = m_rows[index.row()];
    // The Email box is checkable only when the row has a non-blank address.
    const bool box = row.hasBoxes
                  && (index.column() == ColPrint || (index.column() == ColEmail && canEmail(row)));
    return box ? f | Qt::ItemIsUserCheckable : f;
}

bool OwnerStatementModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Goes through `flags()`, so a cell that is not checkable cannot be ticked here either.
    if (role != Qt::CheckStateRole || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    Row& row = m_rows[index.row()];
    // Any state other than `Checked`, including partially checked, is stored as unticked.
    const bool ticked = value.toInt() == Qt::Checked;
    (index.column() == ColPrint ? row.print : row.email) = ticked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QVariant OwnerStatementModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Falls back to the base class for vertical headers, other roles and out-of-range sections.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return headers()[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

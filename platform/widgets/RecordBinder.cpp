/*
 * Ties editor widgets and an optional grid to the rows of a QSqlTableModel, seen through a search
 * proxy, and runs a Browse, Insert and Edit state machine for a register form. open selects and
 * fetches every row and shows the first visible one. add and edit start editing, and save writes
 * the widget values through the model, then finds the saved row again by its key once the model
 * rereads the table. setState re-derives which controls are enabled and which fields are writable.
 * m_syncing marks grid selection moves made by the code, and m_filling marks widget changes made
 * while showing values, so neither counts as user input.
 */
#include "platform/widgets/RecordBinder.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/dialogs/ValidationMessage.h"
#include "platform/widgets/BsbEdit.h"
#include "platform/widgets/LookupCombo.h"
#include "platform/widgets/MoneyEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "platform/widgets/RecordSearchProxy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlTableModel>
#include <QTableView>

#include <stdexcept>

namespace {

// Null equals only null; other values compare as text. For example, an integer 5 from the table
// matches "5" read from a widget.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

} // namespace

RecordBinder::RecordBinder(QObject* parent)
    : QObject(parent), m_proxy(new RecordSearchProxy(this)), m_closeRefusal(QString::fromLatin1(RegisterCloseRefusal))
{
}

// --- Set-up ---

RecordBinder::Kind RecordBinder::kindOf(QWidget* widget)
{
    // qobject_cast also matches base classes, so MoneyEdit and BsbEdit are tested before
    // QLineEdit, and LookupCombo before QComboBox.
    if (qobject_cast<MoneyEdit*>(widget)) return Kind::Money;
    if (qobject_cast<BsbEdit*>(widget)) return Kind::Bsb;
    if (qobject_cast<QLineEdit*>(widget)) return Kind::Text;
    if (qobject_cast<QPlainTextEdit*>(widget)) return Kind::Memo;
    if (qobject_cast<QCheckBox*>(widget)) return Kind::Flag;
    if (qobject_cast<QDateEdit*>(widget)) return Kind::Date;
    if (qobject_cast<QSpinBox*>(widget)) return Kind::Integer;
    if (qobject_cast<LookupCombo*>(widget)) return Kind::Lookup;
    if (qobject_cast<QComboBox*>(widget)) return Kind::Choice;
    if (qobject_cast<RadioGroup*>(widget)) return Kind::Radio;
    if (qobject_cast<QLabel*>(widget)) return Kind::Label;
    // Any other widget class is rejected when it is bound, not later.
    throw std::invalid_argument("RecordBinder cannot bind a widget of class " + std::string(widget->metaObject()->className()));
}

void RecordBinder::bind(QWidget* field, const QString& column, Access access)
{
    const Kind kind = kindOf(field);
    // A label is always read-only, whatever access was asked for.
    m_fields.append(Field{field, column, kind == Kind::Label ? Access::ReadOnly : access, kind, QVariant()});
    connectChange(m_fields.last());
    // The new field is made writable or not according to the present state.
    setWritable(m_fields.last(), writable(m_fields.last()));
}

void RecordBinder::connectChange(const Field& field)
{
    QWidget* w = field.widget;
    // Every user change goes to fieldEdited, which acts only when browsing in auto-edit.
    auto edited = [this] { fieldEdited(); };
    switch (field.kind) {
    case Kind::Text:
    case Kind::Money:
    case Kind::Bsb: connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this, edited); break;
    // Unlike textEdited and activated, these signals also fire when values are set by code, which
    // m_filling then filters out.
    case Kind::Memo: connect(static_cast<QPlainTextEdit*>(w), &QPlainTextEdit::textChanged, this, edited); break;
    case Kind::Flag: connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, edited); break;
    case Kind::Date: connect(static_cast<QDateEdit*>(w), &QDateEdit::dateChanged, this, edited); break;
    case Kind::Integer: connect(static_cast<QSpinBox*>(w), &QSpinBox::valueChanged, this, edited); break;
    case Kind::Lookup:
    case Kind::Choice: connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, edited); break;
    case Kind::Radio: connect(static_cast<RadioGroup*>(w), &RadioGroup::valueChosen, this, edited); break;
    case Kind::Label: break;
    }
}

void RecordBinder::setGrid(QTableView* grid)
{
    m_grid = grid;
    // The grid shows proxy rows; gridRowChanged maps them back to source rows.
    grid->setModel(m_proxy);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { gridRowChanged(current.isValid() ? current.row() : -1); });
    // The grid counts as a browse control, so setState disables it while editing unless auto-edit
    // is on.
    if (!m_browseControls.contains(grid))
        m_browseControls.append(grid);
}

void RecordBinder::setBrowseControls(const QList<QWidget*>& controls)
{
    for (QWidget* c : controls)
        m_browseControls.append(c);
    // Re-applying the current state sets the new controls' enabled state without emitting
    // stateChanged.
    setState(m_state);
}

void RecordBinder::setEditControls(const QList<QWidget*>& controls)
{
    for (QWidget* c : controls)
        m_editControls.append(c);
    setState(m_state);
}

void RecordBinder::setFocusField(QWidget* field)
{
    m_focusField = field;
}

void RecordBinder::setValidator(std::function<QStringList()> validator)
{
    m_validator = std::move(validator);
}

void RecordBinder::setSaveHeading(const QString& heading)
{
    m_saveHeading = heading;
}

void RecordBinder::setCloseRefusal(const QString& text)
{
    m_closeRefusal = text;
}

void RecordBinder::setWriteFailureLines(std::function<QStringList(const QSqlError&)> lines)
{
    m_writeFailureLines = std::move(lines);
}

void RecordBinder::setSearch(QComboBox* field, QLineEdit* text, const QList<std::pair<QString, QString>>& captionsAndColumns)
{
    m_searchField = field;
    m_searchText = text;
    field->clear();
    // Each caption's column name is stored as item data, and every text change searches whichever
    // column is chosen at that moment.
    for (const auto& [caption, column] : captionsAndColumns)
        field->addItem(caption, column);
    field->setCurrentIndex(0);
    connect(text, &QLineEdit::textChanged, this, [this](const QString& typed) {
        if (m_searchField)
            search(m_searchField->currentData().toString(), typed);
    });
    for (QWidget* c : {static_cast<QWidget*>(field), static_cast<QWidget*>(text)})
        if (!m_browseControls.contains(c))
            m_browseControls.append(c);
    setState(m_state);
}

void RecordBinder::setAutoEdit(bool on)
{
    m_autoEdit = on;
    // Auto-edit makes editable fields writable while browsing, so writability must be worked out
    // again.
    setState(m_state);
}

// --- Life ---

void RecordBinder::open(QSqlTableModel* model)
{
    m_model = model;
    m_unboundValues.clear();
    m_proxy->clearSearch();
    if (m_searchText) {
        // The blocker stops clearing the text from starting a search.
        const QSignalBlocker block(m_searchText);
        m_searchText->clear();
    }
    // Rows appearing under the grid while the proxy's source changes are not a user choice.
    m_syncing = true;
    model->setFilter(QString());
    const bool ok = model->select();
    if (ok) {
        // All rows are fetched before the proxy sees the model, so searching and findRow cover the
        // whole table.
        fetchAll();
        m_proxy->setSourceModel(model);
    }
    m_syncing = false;
    // The exception is thrown only after m_syncing is reset, so a failed open does not leave grid
    // selection ignored.
    if (!ok)
        throw DbError(Query::describeError(model->lastError(), model->tableName()));
    // Resetting to -1 makes the following setCurrentRow emit currentRowChanged even if it lands on
    // the same index. Browse is set first because setCurrentRow refuses while editing.
    m_currentRow = -1;
    setState(State::Browse);
    setCurrentRow(firstVisibleRow());
}

void RecordBinder::close()
{
    // Any changes not yet submitted are discarded.
    if (m_model)
        m_model->revertAll();
    m_proxy->setSourceModel(nullptr);
    m_model = nullptr;
    m_currentRow = -1;
    m_unboundValues.clear();
    setState(State::Inactive);
}

bool RecordBinder::canClose()
{
    if (!isEditing())
        return true;
    // In auto-edit the pending edit is saved instead of refused; a failed save still blocks
    // closing.
    if (m_autoEdit)
        return save();
    Dialogs::message(m_closeRefusal);
    return false;
}

// --- Commands ---

bool RecordBinder::add()
{
    if (m_state != State::Browse)
        return false;
    m_unboundValues.clear();
    setState(State::Insert);
    // Showing null clears the widgets without counting as an edit. A date edit shows today, a
    // check box is unchecked and a spin box shows 0.
    m_filling = true;
    for (const Field& f : m_fields)
        show(f, QVariant());
    m_filling = false;
    if (m_focusField)
        m_focusField->setFocus();
    return true;
}

bool RecordBinder::edit()
{
    // Editing needs a current row; adding does not.
    if (m_state != State::Browse || m_currentRow < 0)
        return false;
    m_unboundValues.clear();
    setState(State::Edit);
    if (m_focusField)
        m_focusField->setFocus();
    return true;
}

bool RecordBinder::save()
{
    if (!isEditing())
        return false;
    if (m_validator) {
        // Any returned line blocks the save, and the form stays in its editing state.
        const QStringList lines = m_validator();
        if (!lines.isEmpty()) {
            Dialogs::warning(ValidationMessage::compose(m_saveHeading, lines));
            return false;
        }
    }
    return writeRow();
}

void RecordBinder::cancel()
{
    if (!isEditing())
        return;
    m_unboundValues.clear();
    setState(State::Browse);
    // Browse is set before filling because fill shows the current row's stored values. After an
    // add, that is the row that was current before it.
    fill();
}

bool RecordBinder::deleteCurrent()
{
    if (m_state != State::Browse || m_currentRow < 0 || !m_model)
        return false;
    const int row = m_currentRow;
    // On failure, reportFailure reverts the removal.
    if (!m_model->removeRow(row) || !submit())
        return reportFailure(Query::describeError(m_model->lastError(), QString()));
    // Reset so the following call emits a change even though the index stays the same. The row
    // that followed the deleted one now has its index, and the index is clamped to the new last
    // row. For example, deleting row 4 of 5 selects row 3.
    m_currentRow = -1;
    const int count = m_model->rowCount();
    setCurrentRow(count == 0 ? -1 : qMin(row, count - 1));
    // If the search filter hides that row, the first visible row is taken instead.
    if (m_currentRow >= 0 && !isVisible(m_currentRow))
        setCurrentRow(firstVisibleRow());
    return true;
}

bool RecordBinder::reportFailure(const QString& what)
{
    // The model's pending changes are dropped so a failed write leaves nothing queued. Needs
    // m_model to be set.
    m_model->revertAll();
    Dialogs::warning(what);
    return false;
}

// Writes the pending values: an INSERT of the values given, or an UPDATE of the columns that
// changed. The model reads the table again afterwards, so the saved row is found by its key.
bool RecordBinder::writeRow()
{
    if (!m_model)
        return false;
    const QHash<QString, QVariant> values = pendingValues();
    QHash<QString, QVariant> changes;
    if (m_state == State::Insert) {
        // Columns given no value are left to the table's defaults.
        QSqlRecord record = m_model->record();
        // Only non-null given values are marked generated, so the INSERT names just those columns.
        // Keys that are not table columns are ignored.
        for (int i = 0; i < record.count(); ++i)
            record.setGenerated(i, false);
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            if (record.indexOf(it.key()) >= 0 && !it.value().isNull()) {
                record.setValue(it.key(), it.value());
                record.setGenerated(it.key(), true);
                changes.insert(it.key(), it.value());
            }
        }
        if (!m_model->insertRecord(-1, record))
            return reportFailure(Query::describeError(m_model->lastError(), QString()));
    } else {
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            const int column = m_model->fieldIndex(it.key());
            if (column < 0)
                continue;
            // Only cells whose value differs under sameValue are set, so the UPDATE touches only
            // changed columns.
            const QModelIndex cell = m_model->index(m_currentRow, column);
            if (!sameValue(cell.data(Qt::EditRole), it.value())) {
                m_model->setData(cell, it.value(), Qt::EditRole);
                changes.insert(it.key(), it.value());
            }
        }
    }
    // The identity is taken before submit, because submit rereads the table and the row's index
    // can change.
    QSqlRecord identity = identityOf(changes);
    if (!submit()) {
        const QSqlError error = m_model->lastError();
        m_model->revertAll();
        // The hook can turn an error into user-facing lines; if it gives none, the general error
        // description is shown instead.
        const QStringList lines = m_writeFailureLines ? m_writeFailureLines(error) : QStringList();
        if (lines.isEmpty())
            Dialogs::error(Query::describeError(error, QString()));
        else
            Dialogs::warning(ValidationMessage::compose(m_saveHeading, lines));
        return false;   // still editing, the typed values kept
    }
    // A key the engine assigned (an INTEGER PRIMARY KEY) is learnt from the connection.
    if (m_state == State::Insert && identity.count() == 1 && identity.isNull(0)) {
        QSqlDatabase db = m_model->database();
        // last_insert_rowid is SQLite's rowid of this connection's most recent insert.
        Query last(db, QStringLiteral("SELECT last_insert_rowid()"));
        if (last.execFirst())
            identity.setValue(0, last.value(0));
    }
    m_unboundValues.clear();
    // -1 makes setCurrentRow emit currentRowChanged. Browse comes first because setCurrentRow
    // refuses while editing.
    m_currentRow = -1;
    setState(State::Browse);
    const int row = findRow(identity);
    // A row that is not found (-1) is not visible, so the first visible row is chosen.
    if (isVisible(row))
        setCurrentRow(row);
    else
        setCurrentRow(firstVisibleRow());
    return true;
}

// The values that identify the row being saved: its primary key, or else every column it will
// hold (for a new row only those given). A key column left to the engine stays null until known.
QSqlRecord RecordBinder::identityOf(const QHash<QString, QVariant>& changes) const
{
    const QSqlIndex key = m_model->primaryKey();
    // With no primary key, every table column is part of the identity.
    const QSqlRecord columns = key.isEmpty() ? m_model->record() : QSqlRecord(key);
    QSqlRecord identity;
    for (int i = 0; i < columns.count(); ++i) {
        QSqlField field = columns.field(i);
        const QString name = field.name();
        // For example, editing a row with key id 7 and changing only its name takes id from the
        // stored cell, giving 7. In an insert, a key column that was not given is cleared to null.
        if (changes.contains(name))
            field.setValue(changes.value(name));
        else if (m_state == State::Edit)
            field.setValue(m_model->index(m_currentRow, m_model->fieldIndex(name)).data(Qt::EditRole));
        else if (key.isEmpty())
            continue;
        else
            field.clear();
        identity.append(field);
    }
    return identity;
}

QSqlRecord RecordBinder::identityOfRow(int row) const
{
    const QSqlIndex key = m_model->primaryKey();
    const QSqlRecord stored = m_model->record(row);
    // With no primary key, the whole stored row is its identity.
    if (key.isEmpty())
        return stored;
    QSqlRecord identity;
    for (int i = 0; i < key.count(); ++i)
        identity.append(stored.field(key.fieldName(i)));
    return identity;
}

int RecordBinder::findRow(const QSqlRecord& identity) const
{
    // Returns the first row matching every identity field under sameValue, or -1. An identity with
    // no fields matches the first row.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        bool match = true;
        for (int i = 0; i < identity.count() && match; ++i) {
            const int column = m_model->fieldIndex(identity.fieldName(i));
            match = column >= 0 && sameValue(m_model->index(row, column).data(Qt::EditRole), identity.value(i));
        }
        if (match)
            return row;
    }
    return -1;
}

QHash<QString, QVariant> RecordBinder::pendingValues() const
{
    // Bound fields override unbound values for the same column. Only fields writable by their
    // access are read: insert-only fields count only while inserting.
    QHash<QString, QVariant> values = m_unboundValues;
    for (const Field& f : m_fields) {
        if (f.widget && f.kind != Kind::Label
            && (f.access == Access::Editable || (f.access == Access::InsertOnly && m_state == State::Insert)))
            values.insert(f.column, read(f));
    }
    return values;
}

// --- Search ---

void RecordBinder::search(const QString& column, const QString& text)
{
    // Searching is ignored without a model or while editing.
    if (!m_model || isEditing())
        return;
    // Rows leaving the grid move its selection; that is not the user choosing a row.
    m_syncing = true;
    m_proxy->setSearch(m_model->fieldIndex(column), text);
    // A search that matches nothing is dropped, so all rows show again.
    if (m_proxy->searching() && m_proxy->rowCount() == 0)
        m_proxy->clearSearch();
    m_syncing = false;
    // The current row stays current if it is still shown; otherwise the first visible row becomes
    // current.
    if (isVisible(m_currentRow))
        syncGrid();
    else
        setCurrentRow(firstVisibleRow());
}

bool RecordBinder::searching() const
{
    return m_proxy->searching();
}

int RecordBinder::visibleRowCount() const
{
    return m_proxy->rowCount();
}

// --- Current row ---

bool RecordBinder::setCurrentRow(int row)
{
    // -1 means no row. Moves are refused while editing so fill cannot overwrite typed values.
    if (!m_model || row < -1 || row >= m_model->rowCount() || isEditing())
        return false;
    const bool changed = row != m_currentRow;
    m_currentRow = row;
    // The widgets are refilled even when the row is unchanged.
    fill();
    syncGrid();
    if (changed)
        emit currentRowChanged(row);
    return true;
}

bool RecordBinder::locate(const QString& column, const QVariant& value)
{
    if (!m_model)
        return false;
    const int c = m_model->fieldIndex(column);
    // Selects the first row whose cell matches under sameValue; an unknown column finds nothing.
    for (int row = 0; c >= 0 && row < m_model->rowCount(); ++row)
        if (sameValue(m_model->index(row, c).data(Qt::EditRole), value))
            return setCurrentRow(row);
    return false;
}

QVariant RecordBinder::storedValue(const QString& column) const
{
    if (!m_model || m_currentRow < 0)
        return QVariant();
    const int c = m_model->fieldIndex(column);
    // The result is invalid when there is no model, no current row or no such column.
    return c < 0 ? QVariant() : m_model->index(m_currentRow, c).data(Qt::EditRole);
}

QVariant RecordBinder::value(const QString& column) const
{
    // While editing, a bound widget is read first, then unbound values, then the stored value, or
    // null when inserting.
    if (!isEditing())
        return storedValue(column);
    const Field* f = fieldFor(column);
    if (f && f->widget && f->kind != Kind::Label)
        return read(*f);
    if (m_unboundValues.contains(column))
        return m_unboundValues.value(column);
    return m_state == State::Insert ? QVariant() : storedValue(column);
}

void RecordBinder::setValue(const QString& column, const QVariant& value)
{
    const Field* f = fieldFor(column);
    if (f && f->widget && f->kind != Kind::Label) {
        // m_filling keeps this from starting an auto-edit. Unbound values are cleared by add,
        // edit, cancel and save, so set them after starting an edit.
        m_filling = true;
        show(*f, value);
        m_filling = false;
    } else {
        m_unboundValues.insert(column, value);
    }
}

void RecordBinder::gridRowChanged(int proxyRow)
{
    // Selection moves made by code are ignored.
    if (m_syncing || !m_model)
        return;
    const int row = proxyRow < 0 ? -1 : m_proxy->mapToSource(m_proxy->index(proxyRow, 0)).row();
    if (row == m_currentRow)
        return;
    if (!isEditing()) {
        setCurrentRow(row);
        return;
    }
    // In auto-edit the pending change is saved before another row becomes current; saving reads
    // the table again, so the chosen row is found by its key.
    const QSqlRecord chosen = row < 0 ? QSqlRecord() : identityOfRow(row);
    if (!m_autoEdit || !save()) {
        // Without auto-edit, or when the save fails, the grid selection returns to the row being
        // edited.
        syncGrid();
        return;
    }
    // For a cleared selection, writeRow has already chosen a row.
    if (row >= 0)
        setCurrentRow(findRow(chosen));
}

int RecordBinder::firstVisibleRow() const
{
    // The source row shown first in the grid, or -1 when the proxy shows no rows.
    return m_proxy->rowCount() > 0 ? m_proxy->mapToSource(m_proxy->index(0, 0)).row() : -1;
}

bool RecordBinder::isVisible(int row) const
{
    // False for -1 and for rows the search hides. Needs m_model for any other row.
    return row >= 0 && m_proxy->mapFromSource(m_model->index(row, 0)).isValid();
}

void RecordBinder::syncGrid()
{
    if (!m_grid || !m_model)
        return;
    // The selection change raised here must not reach gridRowChanged as a user choice.
    m_syncing = true;
    const QModelIndex cell = m_currentRow < 0 ? QModelIndex() : m_proxy->mapFromSource(m_model->index(m_currentRow, 0));
    if (cell.isValid()) {
        m_grid->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_grid->scrollTo(cell);
    } else {
        m_grid->selectionModel()->clear();
    }
    m_syncing = false;
}

// QSqlTableModel reads rows in batches; a register needs all of them to search and to find a row.
void RecordBinder::fetchAll()
{
    while (m_model->canFetchMore())
        m_model->fetchMore();
}

// Writes the model's pending changes; the model then reads the table again. The grid's
// selection is lost meanwhile, which must not count as the user choosing another row.
bool RecordBinder::submit()
{
    m_syncing = true;
    const bool ok = m_model->submitAll();
    if (ok)
        fetchAll();
    m_syncing = false;
    return ok;
}

// --- Fields ---

const RecordBinder::Field* RecordBinder::fieldFor(const QString& column) const
{
    // Only the first field bound to a column is used by value and setValue; fill still shows every
    // binding.
    for (const Field& f : m_fields)
        if (f.column == column)
            return &f;
    return nullptr;
}

void RecordBinder::fill()
{
    m_filling = true;
    for (const Field& f : m_fields)
        if (f.widget)
            show(f, storedValue(f.column));
    m_filling = false;
}

QVariant RecordBinder::read(const Field& f) const
{
    QWidget* w = f.widget;
    switch (f.kind) {
    case Kind::Text: return Query::textValue(static_cast<QLineEdit*>(w)->text());
    case Kind::Money: {
        const auto m = static_cast<MoneyEdit*>(w)->value();
        // A blank money edit reads as null, not zero.
        return m ? m->toDb() : QVariant();
    }
    case Kind::Bsb: return Query::textValue(static_cast<BsbEdit*>(w)->bsb());
    case Kind::Memo: return Query::textValue(static_cast<QPlainTextEdit*>(w)->toPlainText());
    // A check box is stored as 1 or 0.
    case Kind::Flag: return QVariant::fromValue<qlonglong>(static_cast<QCheckBox*>(w)->isChecked() ? 1 : 0);
    case Kind::Date: return Query::dateValue(static_cast<QDateEdit*>(w)->date());
    case Kind::Integer: return QVariant::fromValue<qlonglong>(static_cast<QSpinBox*>(w)->value());
    case Kind::Lookup: {
        const QVariant key = static_cast<LookupCombo*>(w)->currentKey();
        // A key missing from the list reads back as the value last shown, so saving does not lose
        // it.
        return key.isValid() ? key : f.unlisted;
    }
    case Kind::Choice: return Query::textValue(static_cast<QComboBox*>(w)->currentText());
    case Kind::Radio: return Query::textValue(static_cast<RadioGroup*>(w)->value());
    case Kind::Label: return storedValue(f.column);
    }
    return QVariant();
}

void RecordBinder::show(const Field& f, const QVariant& v)
{
    QWidget* w = f.widget;
    switch (f.kind) {
    case Kind::Text: static_cast<QLineEdit*>(w)->setText(v.toString()); break;
    case Kind::Money:
        static_cast<MoneyEdit*>(w)->setValue(v.isNull() ? std::optional<Money>() : std::optional<Money>(Money::fromDb(v)));
        break;
    case Kind::Bsb: static_cast<BsbEdit*>(w)->setBsb(v.toString()); break;
    case Kind::Memo: static_cast<QPlainTextEdit*>(w)->setPlainText(v.toString()); break;
    // Null and 0 leave the box unchecked; any other number checks it.
    case Kind::Flag: static_cast<QCheckBox*>(w)->setChecked(!v.isNull() && v.toLongLong() != 0); break;
    case Kind::Date: {
        const QDate d = Query::toDate(v);
        // A null or invalid stored date shows today's date.
        static_cast<QDateEdit*>(w)->setDate(d.isValid() ? d : QDate::currentDate());
        break;
    }
    case Kind::Integer: static_cast<QSpinBox*>(w)->setValue(v.toInt()); break;
    case Kind::Lookup:
        // The shown key is remembered only when the list has no row for it.
        f.unlisted = static_cast<LookupCombo*>(w)->setCurrentKey(v) ? QVariant() : v;
        break;
    case Kind::Choice: {
        auto* combo = static_cast<QComboBox*>(w);
        // A value missing from the list, or null, leaves no item chosen.
        combo->setCurrentIndex(v.isNull() ? -1 : combo->findText(v.toString()));
        break;
    }
    case Kind::Radio: static_cast<RadioGroup*>(w)->setValue(v.toString()); break;
    case Kind::Label: static_cast<QLabel*>(w)->setText(v.toString()); break;
    }
}

bool RecordBinder::writable(const Field& f) const
{
    switch (f.access) {
    case Access::ReadOnly: return false;
    case Access::InsertOnly: return m_state == State::Insert;
    // In auto-edit, editable fields stay writable while browsing so that typing can start an edit.
    case Access::Editable: return isEditing() || (m_autoEdit && m_state == State::Browse);
    }
    return false;
}

void RecordBinder::setWritable(const Field& f, bool on)
{
    QWidget* w = f.widget;
    if (!w)
        return;
    switch (f.kind) {
    case Kind::Text:
    case Kind::Money:
    case Kind::Bsb: static_cast<QLineEdit*>(w)->setReadOnly(!on); break;
    case Kind::Memo: static_cast<QPlainTextEdit*>(w)->setReadOnly(!on); break;
    case Kind::Date:
    case Kind::Integer: static_cast<QAbstractSpinBox*>(w)->setReadOnly(!on); break;
    case Kind::Flag:
    case Kind::Lookup:
    case Kind::Choice:
    // Widgets without a read-only mode are disabled instead.
    case Kind::Radio: w->setEnabled(on); break;
    case Kind::Label: break;
    }
}

void RecordBinder::fieldEdited()
{
    // Only the first user change to a current row, while browsing in auto-edit, turns Browse into
    // Edit.
    if (m_filling || !m_autoEdit || m_state != State::Browse || m_currentRow < 0)
        return;
    setState(State::Edit);
}

void RecordBinder::setState(State state)
{
    const bool changed = state != m_state;
    m_state = state;
    const bool editing = isEditing();
    for (const QPointer<QWidget>& c : m_browseControls)
        if (c)
            c->setEnabled(state != State::Inactive && (!editing || m_autoEdit));
    for (const QPointer<QWidget>& c : m_editControls)
        if (c)
            c->setEnabled(editing);
    for (const Field& f : m_fields)
        setWritable(f, writable(f));
    // stateChanged is emitted only when the state actually changes, so re-applying the same state
    // refreshes controls silently.
    if (changed)
        emit stateChanged(state);
}

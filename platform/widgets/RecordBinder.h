#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;
class RecordSearchProxy;

// Edits one row at a time of a live table query for a register window. The window binds its
// fields to columns; the binder shows the current row in them, and is either browsing (fields
// read-only, grid and browse buttons enabled) or editing or inserting (the reverse). Save runs
// the window's validation, shows its lines under the window's heading in one warning, and only
// then writes the row through the model, whose statements bind every value.
//
// Values are in their stored form: text (empty as NULL), INTEGER ten-thousandths for Money,
// 'yyyy-mm-dd' for dates, 0/1 for flags.
class RecordBinder : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class Access { Editable, InsertOnly, ReadOnly };

    static constexpr const char* RegisterCloseRefusal =
        "The current record is still in EDIT mode\nPlease Save or Cancel before closing!";

    explicit RecordBinder(QObject* parent = nullptr);

    // --- Set-up (once, when the window is built) ---
    // A field shows one column: QLineEdit, MoneyEdit, BsbEdit, QPlainTextEdit, QCheckBox, QDateEdit
    // (DatePicker), QSpinBox, LookupCombo (by key), QComboBox (by text), RadioGroup (by value) or
    // QLabel (shown only).
    void bind(QWidget* field, const QString& column, Access access = Access::Editable);
    // The read-only grid that positions the current row; it shows the search's rows.
    void setGrid(QTableView* grid);
    // Enabled while browsing (grid, Edit, Add, Delete, search) and while editing (Save, Cancel).
    void setBrowseControls(const QList<QWidget*>& controls);
    void setEditControls(const QList<QWidget*>& controls);
    void setFocusField(QWidget* field);   // focused by Add and Edit
    // Save's validation: the failed checks' lines (without the "\n - " lead), empty when all pass.
    void setValidator(std::function<QStringList()> validator);
    void setSaveHeading(const QString& heading);   // for instance "The bank was not saved because:\n"
    void setCloseRefusal(const QString& text);     // RegisterCloseRefusal unless changed
    // Turns a refused write into validation lines, for a rule the table itself enforces (for
    // instance a unique index); an empty list leaves the engine's own message.
    void setWriteFailureLines(std::function<QStringList(const QSqlError&)> lines);
    // The search box: the combo offers the captions, and each change of the edit's text searches
    // the chosen column.
    void setSearch(QComboBox* field, QLineEdit* text, const QList<std::pair<QString, QString>>& captionsAndColumns);
    // Fields are writable while browsing too: a change starts editing, and moving to another row
    // or closing saves it.
    void setAutoEdit(bool on);

    // --- Life ---
    // Reads every row of the table (raises DbError), clears the search, browses the first row.
    void open(QSqlTableModel* model);
    void close();
    // False while editing: shows the close refusal (in auto-edit, saves instead).
    bool canClose();

    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }
    QSqlTableModel* model() const { return m_model; }

    // --- Commands; each shows its own failure and returns false ---
    bool add();
    bool edit();
    bool save();
    void cancel();
    bool deleteCurrent();   // the window asks first

    // --- Search: the rows whose column begins with the text, ignoring case. A text that matches
    // nothing shows every row again. The current row stays current while it is shown. ---
    void search(const QString& column, const QString& text);
    bool searching() const;
    int visibleRowCount() const;

    // --- The current row (a row of the model; -1 when there is none) ---
    int currentRow() const { return m_currentRow; }
    bool setCurrentRow(int row);
    bool locate(const QString& column, const QVariant& value);   // first row holding the value
    QVariant storedValue(const QString& column) const;

    // The value as it would be saved: while editing the field's content (or what setValue left
    // for an unbound column), otherwise the stored one.
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    // Sets a value to be saved (shown by its field when bound), for instance a default on Add.
    void setValue(const QString& column, const QVariant& value);

signals:
    void stateChanged(RecordBinder::State state);
    void currentRowChanged(int row);

private:
    enum class Kind { Text, Money, Bsb, Memo, Flag, Date, Integer, Lookup, Choice, Radio, Label };
    struct Field {
        QPointer<QWidget> widget;
        QString column;
        Access access;
        Kind kind;
        // A stored key the lookup's list lacks: kept unless the user chooses a row, so a
        // save never clears it by accident.
        mutable QVariant unlisted;
    };

    static Kind kindOf(QWidget* widget);
    void connectChange(const Field& field);
    const Field* fieldFor(const QString& column) const;
    QVariant read(const Field& field) const;
    void show(const Field& field, const QVariant& value);
    void setWritable(const Field& field, bool writable);
    bool writable(const Field& field) const;

    void setState(State state);
    void fill();
    void fieldEdited();
    void gridRowChanged(int proxyRow);
    void syncGrid();
    void fetchAll();
    int findRow(const QSqlRecord& identity) const;
    QSqlRecord identityOf(const QHash<QString, QVariant>& changes) const;
    QSqlRecord identityOfRow(int row) const;
    int firstVisibleRow() const;
    bool isVisible(int row) const;
    bool submit();
    QHash<QString, QVariant> pendingValues() const;
    bool writeRow();
    bool reportFailure(const QString& what);

    QPointer<QSqlTableModel> m_model;
    RecordSearchProxy* m_proxy;
    QPointer<QTableView> m_grid;
    QPointer<QComboBox> m_searchField;
    QPointer<QLineEdit> m_searchText;
    QList<Field> m_fields;
    QList<QPointer<QWidget>> m_browseControls;
    QList<QPointer<QWidget>> m_editControls;
    QPointer<QWidget> m_focusField;
    std::function<QStringList()> m_validator;
    std::function<QStringList(const QSqlError&)> m_writeFailureLines;
    QString m_saveHeading;
    QString m_closeRefusal;
    QHash<QString, QVariant> m_unboundValues;
    State m_state = State::Inactive;
    int m_currentRow = -1;
    bool m_autoEdit = false;
    bool m_filling = false;
    bool m_syncing = false;
};

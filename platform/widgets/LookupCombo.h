#pragma once

#include <QComboBox>
#include <QStringList>
#include <QVariant>

class QStandardItemModel;
class Query;

// A drop-down list of rows with several columns (for instance code, name and address) whose
// chosen row is read back by its key. Each row keeps its key and its column texts as item data;
// nothing is joined into one text.
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    void setColumnWidths(const QList<int>& widths);
    // The column shown in the closed box (0 by default).
    void setDisplayColumn(int column);

    void clearRows();
    void addRow(const QVariant& key, const QStringList& columns);
    // Runs the prepared, bound query and adds one row per result row: every result column is
    // shown, and the key is the value of result column keyColumn.
    void loadRows(Query& query, int keyColumn = 0);
    int rowCount() const;

    // The chosen row's key; invalid when no row is chosen.
    QVariant currentKey() const;
    // Chooses the row with this key (compared as text); with no such row nothing is chosen
    // and the result is false.
    bool setCurrentKey(const QVariant& key);
    QString currentColumnText(int column) const;
    QVariant keyAt(int row) const;

signals:
    // The user chose a row.
    void keyChosen(const QVariant& key);

private:
    QStandardItemModel* m_rows;
    QList<int> m_widths;
    int m_columns = 0;
};

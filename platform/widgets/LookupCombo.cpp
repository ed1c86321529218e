/*
 * Provides a combo box whose drop-down is a table of several text columns per row, with a key kept
 * on each row's first item. Rows come from addRow or from every row of a query, and the chosen row
 * is found or set by key using its text form. Adding or clearing rows never chooses a row, and
 * keyChosen reports only rows the user picks.
 */
#include "platform/widgets/LookupCombo.h"

#include "platform/db/Query.h"

#include <QHeaderView>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QTableView>

namespace {
// The key lives on the first column's item under this role, apart from the shown text.
constexpr int KeyRole = Qt::UserRole + 1;
}

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent), m_rows(new QStandardItemModel(this))
{
    setModel(m_rows);
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setShowGrid(false);
    view->setWordWrap(false);
    setView(view);
    // Nothing is chosen until a key is set or the user picks a row.
    setCurrentIndex(-1);
    // activated comes only from the user, so setCurrentKey and setCurrentIndex never emit
    // keyChosen.
    connect(this, &QComboBox::activated, this, [this](int row) { emit keyChosen(keyAt(row)); });
}

void LookupCombo::setColumnWidths(const QList<int>& widths)
{
    m_widths = widths;
    // The view is the QTableView set in the constructor.
    auto* table = static_cast<QTableView*>(view());
    int total = 0;
    for (int c = 0; c < m_widths.size(); ++c) {
        table->setColumnWidth(c, m_widths[c]);
        total += m_widths[c];
    }
    // The drop-down is made at least as wide as all the columns together, so with widths 40 and
    // 120 it is at least 164 wide.
    table->setMinimumWidth(total + 4);
}

void LookupCombo::setDisplayColumn(int column)
{
    setModelColumn(column);
}

void LookupCombo::clearRows()
{
    // clear removes the columns too, so the column count starts again from zero.
    m_rows->clear();
    m_columns = 0;
    setCurrentIndex(-1);
}

void LookupCombo::addRow(const QVariant& key, const QStringList& columns)
{
    QList<QStandardItem*> items;
    for (const QString& text : columns) {
        auto* item = new QStandardItem(text);
        item->setEditable(false);
        items << item;
    }
    if (items.isEmpty())
        items << new QStandardItem();
    items.first()->setData(key, KeyRole);
    const int previous = currentIndex();
    m_rows->appendRow(items);
    // When a row brings more columns than before, the stored widths are applied again so the new
    // columns get theirs.
    if (int(items.size()) > m_columns) {
        m_columns = int(items.size());
        setColumnWidths(m_widths);
    }
    // Adding rows never chooses one by itself (the box would choose the first of an empty list).
    if (previous < 0)
        setCurrentIndex(-1);
}

void LookupCombo::loadRows(Query& query, int keyColumn)
{
    query.exec();
    // Every column of the result becomes a text column, the key column included.
    const int columns = query.raw().record().count();
    while (query.next()) {
        QStringList texts;
        for (int c = 0; c < columns; ++c)
            texts << query.text(c);
        // The key is the column's value as it comes, while the shown texts go through Query::text.
        addRow(query.value(keyColumn), texts);
    }
}

int LookupCombo::rowCount() const
{
    return m_rows->rowCount();
}

QVariant LookupCombo::keyAt(int row) const
{
    if (row < 0 || row >= m_rows->rowCount())
        return QVariant();
    return m_rows->item(row, 0)->data(KeyRole);
}

QVariant LookupCombo::currentKey() const
{
    return keyAt(currentIndex());
}

bool LookupCombo::setCurrentKey(const QVariant& key)
{
    if (!key.isNull()) {
        // Keys are compared as text, so an integer 5 finds a row whose key is "5".
        const QString wanted = key.toString();
        for (int row = 0; row < m_rows->rowCount(); ++row) {
            const QVariant k = keyAt(row);
            if (!k.isNull() && k.toString() == wanted) {
                setCurrentIndex(row);
                return true;
            }
        }
    }
    // A null key or one no row has leaves nothing chosen and returns false.
    setCurrentIndex(-1);
    return false;
}

QString LookupCombo::currentColumnText(int column) const
{
    const int row = currentIndex();
    if (row < 0 || column < 0 || column >= m_rows->columnCount())
        return QString();
    const QStandardItem* item = m_rows->item(row, column);
    // A row with fewer texts than the widest row has no item in its last columns, and those read
    // as empty.
    return item ? item->text() : QString();
}

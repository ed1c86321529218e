/*
 * Stores a table's column widths in one INI section and puts them back. A resize of any column is
 * written at once through saveColumn, except while restore is applying stored widths; save writes
 * all columns and flushes the file.
 */
#include "platform/widgets/ColumnWidthStore.h"

#include <QHeaderView>
#include <QTableView>

ColumnWidthStore::ColumnWidthStore(QTableView* grid, const QString& iniPath, const QString& section)
    : QObject(grid), m_grid(grid), m_ini(iniPath, QSettings::IniFormat), m_section(section)
{
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { saveColumn(column, width); });
}

QString ColumnWidthStore::keyFor(int column)
{
    return QStringLiteral("Col%1").arg(column);
}

void ColumnWidthStore::restore()
{
    if (!m_grid || !m_grid->model())
        return;
    // Set so the sectionResized signals that setColumnWidth raises are not written straight back.
    m_restoring = true;
    m_ini.beginGroup(m_section);
    for (int c = 0; c < m_grid->model()->columnCount(); ++c) {
        bool ok = false;
        const int width = m_ini.value(keyFor(c)).toInt(&ok);
        // Missing, non-numeric and non-positive entries leave the column at its current width.
        if (ok && width > 0)
            m_grid->setColumnWidth(c, width);
    }
    m_ini.endGroup();
    m_restoring = false;
}

void ColumnWidthStore::save()
{
    if (!m_grid || !m_grid->model())
        return;
    for (int c = 0; c < m_grid->model()->columnCount(); ++c)
        saveColumn(c, m_grid->columnWidth(c));
    // Only save forces the file to disk; widths saved on resize wait for QSettings to flush.
    m_ini.sync();
}

void ColumnWidthStore::saveColumn(int column, int width)
{
    // Hidden columns are skipped, so their last stored width survives.
    if (m_restoring || !m_grid || m_grid->isColumnHidden(column) || width <= 0)
        return;
    // The section is prefixed to the key here, because saveColumn runs outside any beginGroup.
    m_ini.setValue(m_section + QLatin1Char('/') + keyFor(column), width);
}

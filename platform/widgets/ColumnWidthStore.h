#pragma once

#include <QObject>
#include <QPointer>
#include <QSettings>

class QTableView;

// Keeps a grid's column widths in one section of the INI file, one key per column ("Col0",
// "Col1", ...). Restore applies what is stored; afterwards every width the user drags is kept.
// Hidden columns keep their last stored width.
class ColumnWidthStore : public QObject {
    Q_OBJECT
public:
    ColumnWidthStore(QTableView* grid, const QString& iniPath, const QString& section);

    void restore();
    void save();

    static QString keyFor(int column);

private:
    void saveColumn(int column, int width);

    QPointer<QTableView> m_grid;
    QSettings m_ini;
    QString m_section;
    bool m_restoring = false;
};

#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>


// A model shown to templates under a user name ("ReportData"). Field names come from the
// model's SQL record or its column headers and match in any case. The engine never closes the
// model; it calls the opener the first time a template reads the dataset in a run, so that a
// query its caller left closed is opened then.
class ReportDataset {
public:
    using Opener = std::function<void()>;

    ReportDataset(const QString& name, QAbstractItemModel* model, Opener opener = {});

    QString name() const { return m_name; }
    QAbstractItemModel* model() const { return m_model; }

    // Forgets what the last run read: the next read opens and fetches again.
    void reset();
    // Opens the model if need be, fetches every row and learns the field names.
    void ensureOpen();

    int rowCount();
    int currentRow() const { return m_current; }
    void setCurrentRow(int row) { m_current = row; }

    bool hasField(const QString& field);
    // The field of the current row; null past the last row. Raises ReportError for an unknown field.
    QVariant value(const QString& field);
    QVariant value(int row, const QString& field);

private:
    int column(const QString& field);

    QString m_name;
    QPointer<QAbstractItemModel> m_model;
    Opener m_opener;
    bool m_open = false;
    int m_current = 0;
    int m_rows = 0;
    QHash<QString, int> m_columns;   // lower-case name to column
};

#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>


// A model shown to templates under a user name ("ReportData"). Field names come from the
// model's SQL record or its column headers and match in any case; where two columns share a
// name the first wins. The engine never closes the model; it calls the opener the first time a
// template reads the dataset in a run, so that a query its caller left closed is opened then.
// The model is looked up at that moment too, so a model that is replaced is followed.
class ReportDataset {
public:
    using Opener = std::function<void()>;
    using ModelSource = std::function<QAbstractItemModel*()>;

    ReportDataset(const QString& name, ModelSource model, Opener opener = {});

    QString name() const { return m_name; }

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
    ModelSource m_source;
    QPointer<QAbstractItemModel> m_model;
    Opener m_opener;
    bool m_open = false;
    int m_current = 0;
    int m_rows = 0;
    QHash<QString, int> m_columns;   // lower-case name to column
};

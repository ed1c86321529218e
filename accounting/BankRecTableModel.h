#pragma once

#include "accounting/BankRecSheet.h"

#include <QAbstractTableModel>

#include <functional>

// The bank reconciliation sheet for a table view. Model row i is row i + 1 of the sheet and model
// column j its column j + 1; the view's headers stand for the sheet's row numbers (vertical) and
// column letters (horizontal). Display text is formatted ("%.2f", "Error", dates); the edit role
// holds the typed value (Money, QDate, QString) and KindRole the cell's kind for the editor.
class BankRecTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int KindRole = Qt::UserRole + 1;

    explicit BankRecTableModel(QObject* parent = nullptr);

    const BankRecSheet& sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // As BankRecSheet, with the view told of every change.
    void load(const QString& path);
    void fill(const BankRecFigures& figures, bool afterReset);
    bool addDeposit(const QDate& today);
    bool deleteDeposit();
    bool addCheque(const QDate& today);
    bool deleteCheque();

private:
    void allChanged();
    // Tells the view of the row the change inserts or removes (none when sheetRow is 0).
    bool insertAt(int sheetRow, const std::function<bool()>& change);
    bool removeAt(int sheetRow, const std::function<bool()>& change);

    BankRecSheet m_sheet;
};

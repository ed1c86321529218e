#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

class Database;

// The rows of the owner statements grid and the rules of a run over them, without the window:
// which boxes can be ticked, the select-all boxes, each row's outcome and the error count.
class OwnerStatementModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ColID, ColOwner, ColPrint, ColEmail, ColAddress, ColEmailed, ColPrinted, ColumnCount };

    static constexpr const char* NotDone = "-";
    static constexpr const char* PrintedText = "Printed";
    static constexpr const char* BalloonTitle = "Print / Email Status";

    struct Row {
        qint64 ownerID = 0;
        QString owner;
        bool hasBoxes = true;   // owners who want neither post nor e-mail get no boxes
        bool print = false;
        bool email = false;
        QString address;
        QString emailed = QString::fromLatin1(NotDone);
        QString printed = QString::fromLatin1(NotDone);
        bool emailFailed = false;
        bool sent = false;
    };

    // What producing one owner's statement came to.
    struct Outcome {
        bool emailSent = false;
        QString emailStatus;
        bool printed = false;
    };
    using Produce = std::function<Outcome(const Row& row, bool showPrintDialog)>;

    // One row per owner with an open, unvoided transaction, by last name, boxes ticked as the
    // owner's postoremail says ("P", "E" or "B").
    static QList<Row> load(Database& db);

    explicit OwnerStatementModel(QObject* parent = nullptr);

    void setRows(const QList<Row>& rows);
    const QList<Row>& rows() const { return m_rows; }

    // Ticks or clears every box of the column; e-mail stays clear on rows without an address.
    void selectAllPrint(bool ticked);
    void selectAllEmail(bool ticked);

    // Every row from the top: outcomes reset, ticked rows produced (only the first row may show
    // the print dialog), their outcomes shown. Returns the number of failed e-mails.
    int run(const Produce& produce);
    // Clears the boxes of what went out in the last run, so that running again sends and prints
    // only what the user ticks afresh.
    void untickDone();

    static QString balloon(const Row& row);
    static QString approvalQuestion(int errors);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    static bool canEmail(const Row& row) { return !row.address.trimmed().isEmpty(); }
    void rowChanged(int row);

    QList<Row> m_rows;
};

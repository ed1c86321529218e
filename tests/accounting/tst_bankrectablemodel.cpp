/*
 * Checks the bank reconciliation sheet model after it loads a blank reconciliation file: its size
 * and headers, how each kind of cell is shown and whether it can be edited, how an edit reaches a
 * dependent formula cell, and how deposit and cheque rows are inserted and removed. init builds a
 * fresh model for every test and attaches QAbstractItemModelTester, which checks the model's
 * signals and answers against the item model rules and fails the running test on any breach.
 */
#include "accounting/BankRecTableModel.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QTest>

class tst_BankRecTableModel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cells();
    void editing();
    void rowsAddedAndRemoved_data();
    void rowsAddedAndRemoved();

private:
    std::unique_ptr<BankRecTableModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_BankRecTableModel::init()
{
    m_model = std::make_unique<BankRecTableModel>();
    m_tester = std::make_unique<QAbstractItemModelTester>(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The path is built from an environment variable, so the file is found only when
    // QUORVALEN_SOURCE_DIR points at the directory that holds misc/blank_rec.bkr.
    m_model->load(qEnvironmentVariable("QUORVALEN_SOURCE_DIR") + QStringLiteral("/misc/blank_rec.bkr"));
}

// Model row and column are one less than the sheet's: E8 is (7, 4).
void tst_BankRecTableModel::cells()
{
    QCOMPARE(m_model->rowCount(), 26);
    QCOMPARE(m_model->columnCount(), 6);
    QCOMPARE(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A"));
    QCOMPARE(m_model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("F"));
    QCOMPARE(m_model->headerData(25, Qt::Vertical).toString(), QStringLiteral("26"));

    const QModelIndex amount = m_model->index(7, 4);
    QVERIFY(m_model->flags(amount) & Qt::ItemIsEditable);
    QCOMPARE(m_model->data(amount).toString(), QStringLiteral("0.00"));
    // Editable cells of different kinds carry different backgrounds, while the formula cell
    // checked below has no background at all.
    QCOMPARE(m_model->data(amount, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 153));
    QCOMPARE(m_model->data(amount, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(m_model->data(amount, BankRecTableModel::KindRole).toInt(), int(BankRecCell::Kind::Money));
    QCOMPARE(m_model->data(m_model->index(7, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 204, 153));
    QCOMPARE(m_model->data(m_model->index(7, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(153, 204, 255));

    const QModelIndex total = m_model->index(8, 4);   // a formula
    QVERIFY(!(m_model->flags(total) & Qt::ItemIsEditable));
    QVERIFY(!m_model->data(total, Qt::BackgroundRole).isValid());
    QVERIFY(!(m_model->flags(m_model->index(4, 0)) & Qt::ItemIsEditable));   // a label
}

void tst_BankRecTableModel::editing()
{
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    // One setData stores the amount and also changes the total beneath it, yet the spy expects a
    // single dataChanged; the total's new text is read back directly.
    QVERIFY(m_model->setData(m_model->index(7, 4), QVariant::fromValue(Money::fromDollars(25))));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(m_model->data(m_model->index(8, 4)).toString(), QStringLiteral("25.00"));
    QCOMPARE(m_model->data(m_model->index(7, 4), Qt::EditRole).value<Money>(), Money::fromDollars(25));
    // A formula cell refuses a value: setData returns false and no further signal is emitted.
    QVERIFY(!m_model->setData(m_model->index(8, 4), QVariant::fromValue(Money::fromDollars(1))));
    QCOMPARE(changed.size(), 1);
}

void tst_BankRecTableModel::rowsAddedAndRemoved_data()
{
    QTest::addColumn<bool>("cheques");
    QTest::addColumn<int>("modelRow");
    QTest::newRow("deposit") << false << 8;
    QTest::newRow("cheque") << true << 12;
}

void tst_BankRecTableModel::rowsAddedAndRemoved()
{
    QFETCH(bool, cheques);
    QFETCH(int, modelRow);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    const QDate today(2024, 5, 31);
    // add and remove choose the deposit or cheque calls from the data row, so one body tests both
    // lists.
    auto add = [&] { return cheques ? m_model->addCheque(today) : m_model->addDeposit(today); };
    auto remove = [&] { return cheques ? m_model->deleteCheque() : m_model->deleteDeposit(); };

    // Before any row is added, a delete returns false and emits nothing.
    QVERIFY(!remove());
    QCOMPARE(removed.size(), 0);
    QVERIFY(add());
    QCOMPARE(inserted.size(), 1);
    // Argument 1 of rowsInserted is the first inserted row: on the blank sheet a deposit lands at
    // model row 8 and a cheque at row 12.
    QCOMPARE(inserted.first().at(1).toInt(), modelRow);
    QCOMPARE(m_model->rowCount(), 27);
    // A new row carries the given date, in column A for a cheque and in column C for a deposit.
    QCOMPARE(m_model->data(m_model->index(modelRow, cheques ? 0 : 2), Qt::EditRole).toDate(), today);
    QVERIFY(remove());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().at(1).toInt(), modelRow);
    // Adding repeats until it is refused. From an empty list exactly 19 rows fit, so the sheet
    // grows from 26 to 45 rows and the spy counts the first add plus those 19.
    while (add()) {}
    QCOMPARE(m_model->rowCount(), 26 + 19);
    QCOMPARE(inserted.size(), 1 + 19);
}

QTEST_GUILESS_MAIN(tst_BankRecTableModel)
#include "tst_bankrectablemodel.moc"

/*
 * Checks the grid delegates and helpers that sit between a model and a table view. displayText and
 * setModelData are called directly on QStandardItemModel cells, and the check box delegate gets
 * real mouse clicks on a shown view. GridMarks is checked through the roles it sets on a cell.
 * ColumnWidthStore saves widths from one view and restores them into a fresh view over the same
 * ini file.
 */
#include "platform/widgets/CheckBoxDelegate.h"
#include "platform/widgets/ColumnWidthStore.h"
#include "platform/widgets/ComboBoxDelegate.h"
#include "platform/widgets/DateDelegate.h"
#include "platform/widgets/GridMarks.h"
#include "platform/widgets/MoneyDelegate.h"
#include "platform/widgets/MoneyEdit.h"

#include <QMouseEvent>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class tst_GridWidgets : public QObject {
    Q_OBJECT
private slots:
    void moneyDelegateFormatsBothForms_data();
    void moneyDelegateFormatsBothForms();
    void moneyDelegateWritesBackTheModelsForm();
    void dateDelegateReadsDatesAndStoredText();
    void checkBoxDelegateTogglesOnlyEditableCells();
    void comboBoxDelegateShowsCaptions();
    void failedCellsArePaintedAndCleared();
    void columnWidthsSurviveInTheIniSection();
};

void tst_GridWidgets::moneyDelegateFormatsBothForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");
    // A Money and a plain qlonglong count both show two places: 909090 ten-thousandths is 90.91
    // and -91 is -0.01. An invalid QVariant shows empty, and a pattern replaces the default form.
    QTest::newRow("Money") << QVariant::fromValue(Money::fromCount(909090)) << "" << "90.91";
    QTest::newRow("stored count") << QVariant::fromValue<qlonglong>(-91) << "" << "-0.01";
    QTest::newRow("NULL blank") << QVariant() << "" << "";
    QTest::newRow("total pattern") << QVariant::fromValue(Money::fromDollars(1234)) << "$#,##0.00;;" << "$1,234.00";
}

void tst_GridWidgets::moneyDelegateFormatsBothForms()
{
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    MoneyDelegate delegate(nullptr, pattern);
    QCOMPARE(delegate.displayText(value, QLocale()), shown);
}

void tst_GridWidgets::moneyDelegateWritesBackTheModelsForm()
{
    QStandardItemModel model(1, 2);
    // Each cell keeps the type it held. The Money cell gets a Money back and the qlonglong cell a
    // qlonglong, both holding count 123456 for the text 12.3456.
    model.setData(model.index(0, 0), QVariant::fromValue(Money()));
    model.setData(model.index(0, 1), QVariant::fromValue<qlonglong>(0));
    MoneyDelegate delegate;
    MoneyEdit editor;
    editor.setText(QStringLiteral("12.3456"));
    delegate.setModelData(&editor, &model, model.index(0, 0));
    delegate.setModelData(&editor, &model, model.index(0, 1));
    QCOMPARE(model.index(0, 0).data().value<Money>(), Money::fromCount(123456));
    QCOMPARE(model.index(0, 1).data().metaType(), QMetaType::fromType<qlonglong>());
    QCOMPARE(model.index(0, 1).data().toLongLong(), 123456);
}

void tst_GridWidgets::dateDelegateReadsDatesAndStoredText()
{
    DateDelegate delegate;
    // A QDate and the ISO text a column may hold are both shown day first as dd/MM/yyyy, and a
    // null variant shows empty.
    QCOMPARE(delegate.displayText(QDate(2024, 2, 29), QLocale()), QStringLiteral("29/02/2024"));
    QCOMPARE(delegate.displayText(QStringLiteral("2024-03-05"), QLocale()), QStringLiteral("05/03/2024"));
    QCOMPARE(delegate.displayText(QVariant(), QLocale()), QString());
}

void tst_GridWidgets::checkBoxDelegateTogglesOnlyEditableCells()
{
    QStandardItemModel model(1, 3);
    model.setData(model.index(0, 0), true);
    model.setData(model.index(0, 1), QVariant::fromValue<qlonglong>(0));
    model.setData(model.index(0, 2), QVariant::fromValue<qlonglong>(1));
    model.item(0, 2)->setEditable(false);
    QTableView view;
    // Parented to the view, so the delegate is deleted with it.
    auto* delegate = new CheckBoxDelegate(&view);
    view.setItemDelegate(delegate);
    view.setModel(&model);
    view.show();
    // Clicks reach the viewport only once the window is exposed, so the case waits for that first.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // One click per cell. The bool cell flips to false and stays a bool, the 0 count becomes 1,
    // and the read-only cell keeps its 1 because the delegate leaves non-editable cells alone.
    for (int c = 0; c < 3; ++c)
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(model.index(0, c)).center());
    QCOMPARE(model.index(0, 0).data().metaType(), QMetaType::fromType<bool>());
    QCOMPARE(model.index(0, 0).data().toBool(), false);
    QCOMPARE(model.index(0, 1).data().toLongLong(), 1);
    QCOMPARE(model.index(0, 2).data().toLongLong(), 1);
}

void tst_GridWidgets::comboBoxDelegateShowsCaptions()
{
    ComboBoxDelegate delegate({{QStringLiteral("Print"), QStringLiteral("P")}, {QStringLiteral("Email"), QStringLiteral("E")}});
    // A stored value maps to its caption, and a value with no caption is shown as stored.
    QCOMPARE(delegate.displayText(QStringLiteral("E"), QLocale()), QStringLiteral("Email"));
    QCOMPARE(delegate.displayText(QStringLiteral("Z"), QLocale()), QStringLiteral("Z"));
}

void tst_GridWidgets::failedCellsArePaintedAndCleared()
{
    QStandardItemModel model(2, 2);
    const QModelIndex cell = model.index(1, 1);
    // markCell sets the background and the mark that isMarked reads, and setBalloon sets the
    // tooltip. Clearing with false and an empty string removes both roles, leaving invalid data
    // rather than a default brush or empty text.
    GridMarks::markCell(&model, cell, true);
    GridMarks::setBalloon(&model, cell, QStringLiteral("Amount is more than the rent owing"));
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 128));
    QVERIFY(GridMarks::isMarked(cell));
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("Amount is more than the rent owing"));
    GridMarks::markCell(&model, cell, false);
    GridMarks::setBalloon(&model, cell, QString());
    QVERIFY(!GridMarks::isMarked(cell));
    QVERIFY(!cell.data(Qt::BackgroundRole).isValid());
    QVERIFY(!cell.data(Qt::ToolTipRole).isValid());
}

void tst_GridWidgets::columnWidthsSurviveInTheIniSection()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("Quorvalen.ini"));
    QStandardItemModel model(1, 3);
    {
        QTableView grid;
        grid.setModel(&model);
        ColumnWidthStore store(&grid, ini, QStringLiteral("RentGrid"));
        grid.setColumnWidth(0, 77);   // as the user drags it
        grid.setColumnWidth(2, 140);
        grid.hideColumn(1);
        store.save();
    }
    QSettings settings(ini, QSettings::IniFormat);
    // Widths go under the section named at construction, keyed Col plus the column number. Hidden
    // column 1 gets no key.
    QCOMPARE(settings.value(QStringLiteral("RentGrid/Col0")).toInt(), 77);
    QCOMPARE(settings.value(QStringLiteral("RentGrid/Col2")).toInt(), 140);
    QVERIFY2(!settings.contains(QStringLiteral("RentGrid/Col1")), "a hidden column keeps its last stored width");

    QTableView again;
    again.setModel(&model);
    ColumnWidthStore store(&again, ini, QStringLiteral("RentGrid"));
    // The same section is read into a fresh view over the same model, so 77 and 140 come back.
    store.restore();
    QCOMPARE(again.columnWidth(0), 77);
    QCOMPARE(again.columnWidth(2), 140);
}

QTEST_MAIN(tst_GridWidgets)
#include "tst_gridwidgets.moc"

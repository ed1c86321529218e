/*
 * Checks that the ImageList sets give a picture for every number the windows use, at the set's
 * square size, and that the picture's file path exists for mini-HTML. The data rows list each used
 * number per set, with its use as the row name. listNamed maps a row's set name to the matching
 * ImageList factory. A separate test confirms that a number with no entry gives a null icon, a
 * null pixmap and an empty path rather than an error.
 */
#include "shell/ImageList.h"

#include <QFile>
#include <QTest>

// Every picture number a window asks for must give a picture: a number with no entry leaves a
// button, title or indicator blank without any error.
class tst_ImageList : public QObject {
    Q_OBJECT
private slots:
    void everyNumberInUseHasAPicture_data();
    void everyNumberInUseHasAPicture();
    void aNumberWithoutAnEntryGivesNoPicture();
};

namespace {

// A name that matches none of the four checks below gets the alerts set, so a set name that is
// spelt wrong quietly tests alerts.
ImageList listNamed(const QString& name)
{
    if (name == QLatin1String("large"))
        return ImageList::large();
    if (name == QLatin1String("small"))
        return ImageList::small();
    if (name == QLatin1String("tasks"))
        return ImageList::tasks();
    if (name == QLatin1String("rentStatus"))
        return ImageList::rentStatus();
    return ImageList::alerts();
}

} // namespace

void tst_ImageList::everyNumberInUseHasAPicture_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("number");

    // Number and use per entry; the use text only names the row, and one number may serve several
    // uses, as 3 does for save, OK and step done.
    const QList<std::pair<int, const char*>> large{
        {4, "lease deposit"},    {5, "owners"},       {6, "postcodes"},          {7, "property, property deposit"},
        {8, "reports"},          {9, "transactions"}, {10, "options"},           {13, "owner statements"},
        {14, "backup"},          {15, "end of month"}, {17, "non-rental"},       {18, "out of balance, no type yet"},
        {19, "in balance"},      {20, "global post"}, {22, "bank reconciliation"}, {23, "banks"},
        {27, "restore"},
    };
    // Listed out of numeric order on purpose of grouping; only membership matters, since each pair
    // becomes its own row.
    const QList<std::pair<int, const char*>> small{
        {0, "edit"},           {1, "add"},           {2, "delete"},          {3, "save, OK, step done"},
        {4, "cancel, close"},  {6, "rent paid"},     {9, "preview"},         {10, "continue"},
        {16, "electronic bank file"}, {17, "step not done"}, {25, "print"},  {26, "bank reconciliation"},
        {27, "export to spreadsheet"}, {29, "post payments"}, {30, "reconciliation"}, {31, "print and e-mail"},
        {32, "reset"},         {41, "load logo"},    {20, "bond help"},      {21, "deposit help"},
        {22, "other income help"}, {23, "journal help"}, {24, "choose a function"},
    };
    for (const auto& [number, use] : large)
        QTest::addRow("large %d %s", number, use) << QStringLiteral("large") << number;
    for (const auto& [number, use] : small)
        QTest::addRow("small %d %s", number, use) << QStringLiteral("small") << number;
    // The tasks, rentStatus and alerts sets are checked by number only, with no use text in the
    // row name.
    for (int number : {0, 1, 2})
        QTest::addRow("tasks %d", number) << QStringLiteral("tasks") << number;
    for (int number : {0, 1})
        QTest::addRow("rentStatus %d", number) << QStringLiteral("rentStatus") << number;
    for (int number : {0, 2, 3, 4})
        QTest::addRow("alerts %d", number) << QStringLiteral("alerts") << number;
}

void tst_ImageList::everyNumberInUseHasAPicture()
{
    QFETCH(QString, list);
    QFETCH(int, number);

    const ImageList pictures = listNamed(list);
    // Icon and pixmap are separate lookups, so each is checked for the same number.
    QVERIFY(!pictures.icon(number).isNull());
    const QPixmap pixmap = pictures.pixmap(number);
    QVERIFY(!pixmap.isNull());
    // Pixmaps must be square at the set's size: a set whose size() is 16 must give 16 by 16 pixels
    // for every number.
    QCOMPARE(pixmap.size(), QSize(pictures.size(), pictures.size()));
    // Mini-HTML names the same picture by its path.
    QVERIFY(QFile::exists(pictures.picturePath(number)));
}

void tst_ImageList::aNumberWithoutAnEntryGivesNoPicture()
{
    // 99 lies past every number in the lists above, so these lookups hit no entry and must come
    // back empty rather than fail.
    QVERIFY(ImageList::large().icon(99).isNull());
    QVERIFY(ImageList::small().pixmap(99).isNull());
    QVERIFY(ImageList::small().picturePath(99).isEmpty());
}

QTEST_MAIN(tst_ImageList)
#include "tst_imagelist.moc"

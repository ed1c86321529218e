/*
 * Checks TDM's string padding helpers and its bank-file writer. padding_data supplies rows that
 * padding checks against both StrPadLeft and StrPadRight. The write tests point AppDir at a
 * temporary folder, or at a folder that does not exist, and then check either what WriteBankLine
 * leaves on disk or that it throws DbError.
 */
#include "platform/db/DbError.h"
#include "shell/DataModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_DataModuleBankFile : public QObject {
    Q_OBJECT
private slots:
    void padding_data();
    void padding();
    void linesAreAppendedAsBytesToAnOwnerOnlyFile();
    void unwritableFolderRaises();
};

void tst_DataModuleBankFile::padding_data()
{
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("width");
    QTest::addColumn<QChar>("pad");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("zeros") << "123" << 6 << QChar('0') << "000123" << "123000";
    // A string longer than the width comes back whole from both sides, so the width is a minimum
    // length and never a cut-off.
    QTest::newRow("longer is never cut") << "1234567" << 6 << QChar('0') << "1234567" << "1234567";
    QTest::newRow("blanks") << "ABC" << 5 << QChar(' ') << "  ABC" << "ABC  ";
    QTest::newRow("empty") << "" << 3 << QChar(' ') << "   " << "   ";
    QTest::newRow("exact width") << "ABC" << 3 << QChar('0') << "ABC" << "ABC";
    // A zero or negative width asks for no padding, so the input comes back unchanged.
    QTest::newRow("zero width") << "ABC" << 0 << QChar('0') << "ABC" << "ABC";
    QTest::newRow("negative width") << "ABC" << -4 << QChar('0') << "ABC" << "ABC";
}

void tst_DataModuleBankFile::padding()
{
    QFETCH(QString, s);
    QFETCH(int, width);
    QFETCH(QChar, pad);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QCOMPARE(TDM::StrPadLeft(s, width, pad), left);
    QCOMPARE(TDM::StrPadRight(s, width, pad), right);
}

void tst_DataModuleBankFile::linesAreAppendedAsBytesToAnOwnerOnlyFile()
{
    QTemporaryDir dir;
    TDM dm;
    // AppDir is joined straight to the file name, so it needs the trailing slash for
    // "BankFile.txt" to land inside the temporary folder.
    dm.AppDir = dir.path() + QLatin1Char('/');
    dm.WriteBankLine("A\r\n");
    dm.WriteBankLine("B\r\n");
    QFile file(dm.AppDir + QStringLiteral("BankFile.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Both calls show up in order, byte for byte with CR LF kept, so WriteBankLine appends rather
    // than truncates and adds no line ending of its own.
    QCOMPARE(file.readAll(), QByteArray("A\r\nB\r\n"));
    // Group and other may neither read nor write, and the owner may not execute; the owner's write
    // bit is checked on its own below.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                   | QFileDevice::WriteOther | QFileDevice::ExeOwner),
             QFileDevice::Permissions());
    QVERIFY(file.permissions() & QFileDevice::WriteOwner);
}

void tst_DataModuleBankFile::unwritableFolderRaises()
{
    TDM dm;
    dm.AppDir = QStringLiteral("/nonexistent-folder-of-quorvalen/");
    // The folder is absent, so the file cannot be opened, and that failure surfaces as a DbError.
    QVERIFY_THROWS_EXCEPTION(DbError, dm.WriteBankLine("A\r\n"));
}

QTEST_MAIN(tst_DataModuleBankFile)
#include "tst_datamodulebankfile.moc"

// TDM's fixed-width bank-file lines: padding and the owner-only work file.
#include "shell/DataModule.h"

#include "platform/db/DbError.h"

#include <QFile>

QString TDM::StrPadLeft(const QString& s, int width, QChar pad)
{
    return s.size() < width ? QString(width - s.size(), pad) + s : s;
}

QString TDM::StrPadRight(const QString& s, int width, QChar pad)
{
    return s.size() < width ? s + QString(width - s.size(), pad) : s;
}

QString TDM::BankFilePath() const
{
    return AppDir + QStringLiteral("BankFile.txt");
}

void TDM::WriteBankLine(const QByteArray& line)
{
    QFile file(BankFilePath());
    // Created readable and writable by its owner only: it holds account numbers.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw DbError(QStringLiteral("The bank file %1 could not be opened:\n%2").arg(file.fileName(), file.errorString()));
    if (file.write(line) != line.size() || !file.flush())
        throw DbError(QStringLiteral("The bank file %1 could not be written:\n%2").arg(file.fileName(), file.errorString()));
}

// quorvalen-newdb [--if-missing] FOLDER: creates a new, empty Quorvalen database in FOLDER.
#include "platform/db/DbError.h"
#include "platform/db/Database.h"
#include "schema/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll counts every copy of the flag wherever it stands, so the flag may come before or
    // after the folder and may appear more than once.
    const bool ifMissing = args.removeAll(QStringLiteral("--if-missing")) > 0;
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: quorvalen-newdb [--if-missing] FOLDER\n";
        return 2;
    }
    const QString folder = args.first();
    // The check only asks whether the database file exists; it does not open or upgrade that file.
    // Exit codes are 2 for bad usage, 1 when creation fails and 0 otherwise.
    if (ifMissing && QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(Database::FileName))))
        return 0;
    try {
        Schema::createDatabase(folder);
    } catch (const DbError& e) {
        err << e.message() << "\n";
        return 1;
    }
    return 0;
}

// Times TDM::GetCurrentOwnerBalance for every owner of a generated agency:
//     bench_ownerbalances [owners] [months]

#include "platform/db/Query.h"
#include "schema/Schema.h"
#include "shell/DataModule.h"
#include "tests/support/AgencyGenerator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    AgencyGenerator::Size size;
    size.owners = 1000;
    size.months = 18;
    if (args.size() > 1)
        size.owners = args[1].toInt();
    if (args.size() > 2)
        size.months = args[2].toInt();

    QTemporaryDir folder;
    Schema::createDatabase(folder.path());
    TDM dm;
    dm.DatabasePath = folder.path();
    dm.ConnectDatabase();

    QElapsedTimer timer;
    timer.start();
    const AgencyGenerator::Summary agency = AgencyGenerator::generate(dm.QuorvalenDatabase, size);
    out << "Agency: " << agency.owners << " owners, " << agency.transactions << " transactions over " << size.months
        << " months (generated in " << timer.elapsed() << " ms)\n";

    QList<qint64> owners;
    Query q(dm.db(), QStringLiteral("SELECT ownerID FROM owner ORDER BY ownerID"));
    q.exec();
    while (q.next())
        owners << q.integer(0);

    dm.GetCurrentEOMDates();
    timer.restart();
    Money total;
    for (qint64 owner : owners)
        total += dm.GetCurrentOwnerBalance(owner);
    const qint64 ms = timer.elapsed();
    out << "GetCurrentOwnerBalance for every owner: " << ms << " ms ("
        << QString::number(double(ms) * 1000.0 / qMax(qsizetype(1), owners.size()), 'f', 1) << " us per owner); total "
        << total.toString2() << "\n";
    return 0;
}

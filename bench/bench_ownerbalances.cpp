// Times TDM::GetCurrentOwnerBalance for every owner of a large generated agency.
//     bench_ownerbalances [owners] [months]

#include "platform/db/Database.h"
#include "schema/Schema.h"
#include "shell/DataModule.h"
#include "support/AgencyGenerator.h"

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
    out << "Generated " << agency.owners << " owners, " << agency.transactions << " trust rows in "
        << timer.elapsed() << " ms\n";

    dm.GetCurrentEOMDates();
    timer.restart();
    Money total;
    for (int o = 1; o <= agency.owners; ++o)
        total += dm.GetCurrentOwnerBalance(o);
    const qint64 ms = timer.elapsed();
    out << "GetCurrentOwnerBalance for every owner: " << ms << " ms ("
        << QString::number(double(ms) * 1000.0 / qMax(1, agency.owners), 'f', 1) << " us per owner); total "
        << total.toString2() << "\n";
    return 0;
}

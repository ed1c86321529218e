// Times TDM::GetCurrentOwnerBalance for every owner of a large generated agency.
//     bench_ownerbalances [owners] [months]

#include "shell/DataModule.h"
#include "support/GeneratedAgency.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const AgencyGenerator::Size size = GeneratedAgency::ownersAndMonths(app.arguments());

    GeneratedAgency generated(size);
    TDM& dm = generated.dm;
    const AgencyGenerator::Summary& agency = generated.summary;
    out << "Generated " << agency.owners << " owners, " << agency.transactions << " trust rows in "
        << generated.generationMs << " ms\n";

    // Loaded before the timer starts, so only the balance calls are timed.
    dm.GetCurrentEOMDates();
    QElapsedTimer timer;
    timer.start();
    Money total;
    // Owner ids are taken as 1 to agency.owners. The summed total is printed so the result of the
    // work shows in the output.
    for (int o = 1; o <= agency.owners; ++o)
        total += dm.GetCurrentOwnerBalance(o);
    const qint64 ms = timer.elapsed();
    // qMax keeps the per-owner figure from dividing by zero when no owners exist. For example, 250
    // ms over 10,000 owners gives 25.0 us.
    out << "GetCurrentOwnerBalance for every owner: " << ms << " ms ("
        << QString::number(double(ms) * 1000.0 / qMax(1, agency.owners), 'f', 1) << " us per owner); total "
        << total.toString2() << "\n";
    return 0;
}

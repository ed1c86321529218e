/*
 * Builds the benchmark's data module on a new schema database in a temporary folder, then fills it
 * with a generated agency and times only the filling. The folder is removed with the object unless
 * QUORVALEN_BENCH_KEEP is set to something.
 */
#include "GeneratedAgency.h"

#include "schema/Schema.h"

#include <QElapsedTimer>

GeneratedAgency::GeneratedAgency(const AgencyGenerator::Size& size)
{
    m_folder.setAutoRemove(qEnvironmentVariableIsEmpty("QUORVALEN_BENCH_KEEP"));
    Schema::createDatabase(m_folder.path());
    dm.AppDir = m_folder.path() + QLatin1Char('/');
    dm.DatabasePath = m_folder.path();
    dm.ConnectDatabase();

    QElapsedTimer timer;
    timer.start();
    summary = AgencyGenerator::generate(dm.QuorvalenDatabase, size);
    generationMs = timer.elapsed();
}

// arguments[0] is the program's name, so owners and months come after it; a missing argument keeps
// the default, and a non-number reads as 0.
AgencyGenerator::Size GeneratedAgency::ownersAndMonths(const QStringList& arguments)
{
    AgencyGenerator::Size size;
    if (arguments.size() > 1)
        size.owners = arguments[1].toInt();
    if (arguments.size() > 2)
        size.months = arguments[2].toInt();
    return size;
}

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

#pragma once

#include "support/AgencyGenerator.h"

#include "shell/DataModule.h"

#include <QStringList>
#include <QTemporaryDir>

// A data module on a fresh database in a temporary folder (its program folder too), filled with
// a generated agency: what the benchmarks time their work on. QUORVALEN_BENCH_KEEP=1 leaves the
// folder behind for a look at the database's query plans.
class GeneratedAgency {
public:
    explicit GeneratedAgency(const AgencyGenerator::Size& size);
    // The default size but for the command line's [owners] [months].
    static AgencyGenerator::Size ownersAndMonths(const QStringList& arguments);
    GeneratedAgency(const GeneratedAgency&) = delete;
    GeneratedAgency& operator=(const GeneratedAgency&) = delete;

private:
    QTemporaryDir m_folder;

public:
    TDM dm;
    AgencyGenerator::Summary summary;
    qint64 generationMs = 0;
};

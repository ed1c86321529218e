#pragma once

#include "shell/DataModule.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// A data module connected to a fresh database in a temporary folder that is also its program
// folder, for code that works through TDM. Fixture builders take `db`.
class DataModuleFixture {
public:
    DataModuleFixture();

    QTemporaryDir dir;
    TDM dm;
    Database& db;

    // Every row of a query, its columns joined by '|' (NULL as "NULL"), for checks.
    QStringList rows(const QString& sql);
    // The first column of the first row, for checks.
    QVariant scalar(const QString& sql);
};

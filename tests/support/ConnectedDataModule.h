#pragma once

#include "shell/DataModule.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// A data module connected to a fresh database made by the schema in a temporary folder, which is
// also its program folder (AppDir, so the INI file and work files land there), installed as DM
// for its lifetime. The e-mail password goes to a memory store.
class ConnectedDataModule {
public:
    ConnectedDataModule();
    ~ConnectedDataModule();
    ConnectedDataModule(const ConnectedDataModule&) = delete;
    ConnectedDataModule& operator=(const ConnectedDataModule&) = delete;

    Database& db() { return dm.QuorvalenDatabase; }
    QString folder() const { return m_dir.path(); }

    // For arranging fixtures and checking results on the data module's own connection.
    void exec(const QString& sql);
    QVariant scalar(const QString& sql);
    // Every row of a query, its columns joined by '|' (NULL as "NULL").
    QStringList rows(const QString& sql);

private:
    QTemporaryDir m_dir;

public:
    TDM dm;
};

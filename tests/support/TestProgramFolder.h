#pragma once

#include "platform/db/Database.h"
#include "shell/DataModule.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// A program folder in a temporary directory and a data module for it, installed as DM (its
// AppDir is the folder; nothing is read or connected yet). data/ holds a new database, an empty
// database file (a database without tables) or nothing.
class TestProgramFolder {
public:
    enum class Data { NewDatabase, EmptyDatabase, None };

    explicit TestProgramFolder(Data data = Data::NewDatabase);
    ~TestProgramFolder();

    TDM& dm() { return m_dm; }
    QString path() const;         // ends in '/'
    QString dataFolder() const;

    void setIni(const QString& key, const QVariant& value);
    QVariant ini(const QString& key) const;

    // Statements and checks on the folder's database, through a connection of their own.
    void exec(const QString& sql);
    QVariant scalar(const QString& sql);
    // Every row of a query, its columns joined by '|' (NULL as "NULL").
    QStringList rows(const QString& sql);

private:
    Database& checkConnection();

    QTemporaryDir m_dir;
    TDM m_dm;
    Database m_check{QStringLiteral("TestProgramFolder")};
};

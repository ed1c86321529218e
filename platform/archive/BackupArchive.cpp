/*
 * Copies chosen SQLite tables into a zip archive and puts their rows back from one. backup checks
 * the names and dumps each table, inside one read transaction, to a work file of JSON lines, one
 * array per row with each value tagged by its storage class. It adds each file to the zip, ends
 * with a manifest of names, columns, row counts and AUTOINCREMENT counters, then syncs the archive
 * and renames it into place. restore reads that manifest and checks every requested table and
 * column on both sides before writing. Then, in one transaction, it empties each table, inserts
 * the archived rows, checks their count and raises the counter. info reads only the manifest.
 */
#include "platform/archive/BackupArchive.h"

#include "platform/archive/ZipReader.h"
#include "platform/archive/ZipWriter.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/TransactionGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace BackupArchive {

namespace {

const QString FormatName = QStringLiteral("quorvalen-backup");
constexpr int FormatVersion = 1;
const QString ManifestEntry = QStringLiteral("manifest.json");
// Local time to the second with no zone. readManifest parses with the same pattern and treats an
// unparsable date as damage.
const QString CreatedFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Column names in declared order (cid), so a row's values and the manifest's column list stay
// aligned.
constexpr const char* ColumnNamesSql = R"(
SELECT name
FROM pragma_table_info(?, 'main')
ORDER BY cid
)";

// Yields true when the table has a rowid (wr is 1 for WITHOUT ROWID tables). Yields no row when
// the table is not in main.
constexpr const char* HasRowidSql = R"(
SELECT wr = 0
FROM pragma_table_list
WHERE schema = 'main'
  AND name = ?
)";

// sqlite_sequence exists only once some table uses AUTOINCREMENT. This is checked first so
// SequenceSql is never run against a missing table.
constexpr const char* SequenceTableSql = R"(
SELECT 1
FROM sqlite_schema
WHERE type = 'table'
  AND name = 'sqlite_sequence'
)";

constexpr const char* SequenceSql = R"(
SELECT seq
FROM sqlite_sequence
WHERE name = ?
)";

// MAX keeps a counter that is already higher in the database from being lowered.
constexpr const char* RaiseSequenceSql = R"(
UPDATE sqlite_sequence
SET seq = MAX(seq, ?)
WHERE name = ?
)";

constexpr const char* InsertSequenceSql = R"(
INSERT INTO sqlite_sequence (name, seq)
VALUES (?, ?)
)";

// One entry per archived table. rows is the count that restoreTable checks the archive's lines
// against.
struct TableEntry {
    QString name;
    QStringList columns;
    qint64 rows = 0;
    std::optional<qint64> sequence;   // the table's AUTOINCREMENT counter when it has one
};

struct Manifest {
    Info info;
    QList<TableEntry> tables;
};

// Zip entry that holds a table's rows, for example tables/trans.jsonl for table trans.
QString entryName(const QString& table)
{
    return QStringLiteral("tables/") + table + QStringLiteral(".jsonl");
}

// Wraps in double quotes and doubles any embedded quote, so a"b becomes "a""b".
QString quoted(QString identifier)
{
    return QLatin1Char('"') + identifier.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString rowCount(qint64 rows)
{
    return rows == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows);
}

QString tableCount(qsizetype tables)
{
    return tables == 1 ? QStringLiteral("1 table") : QStringLiteral("%1 tables").arg(tables);
}

// Always throws. noreturn lets callers use it as the end of a branch.
[[noreturn]] void damaged(const QString& archivePath, const QString& reason)
{
    throw DbError(QStringLiteral("The backup %1 is damaged: %2.").arg(QDir::toNativeSeparators(archivePath), reason));
}

QStringList columnNames(Database& db, const QString& table)
{
    Query q(db.connection(), QString::fromLatin1(ColumnNamesSql));
    q.bind(table).exec();
    QStringList names;
    while (q.next())
        names << q.text(0);
    return names;
}

bool hasRowid(Database& db, const QString& table)
{
    Query q(db.connection(), QString::fromLatin1(HasRowidSql));
    q.bind(table);
    return q.execFirst() && q.flag(0);
}

bool hasSequenceTable(Database& db)
{
    Query q(db.connection(), QString::fromLatin1(SequenceTableSql));
    return q.execFirst();
}

// nullopt when the database has no sequence table, or when this table has no row in it.
std::optional<qint64> sequenceOf(Database& db, const QString& table)
{
    if (!hasSequenceTable(db))
        return std::nullopt;
    Query q(db.connection(), QString::fromLatin1(SequenceSql));
    q.bind(table);
    if (!q.execFirst())
        return std::nullopt;
    return q.integer(0);
}

// The listed tables, each once, all of them tables of the database itself: the in-memory
// work tables and anything else are refused, which also keeps the names safe to splice.
QStringList checkedTables(Database& db, const QStringList& tables)
{
    if (!db.Connected())
        throw DbError(QStringLiteral("The database is not open."));
    const QStringList known = db.TableNames();
    QStringList checked;
    for (const QString& table : tables) {
        if (!known.contains(table))
            throw DbError(QStringLiteral("The database has no table %1.").arg(table));
        // Duplicates are dropped and the first order is kept: a, b, a becomes a, b.
        if (!checked.contains(table))
            checked << table;
    }
    return checked;
}

// A typed value: integers as JSON numbers, texts as strings, NULL as null; reals and blobs,
// which JSON cannot tell apart from integers and texts, as one-key objects.
QJsonValue encodeValue(const QString& type, const QVariant& value)
{
    // type is the typeof() text from dumpTable's query. Any other type, NULL included, becomes
    // JSON null.
    if (type == QLatin1String("integer"))
        return QJsonValue(value.toLongLong());
    if (type == QLatin1String("text"))
        return QJsonValue(value.toString());
    // FloatingPointShortest writes the shortest text that reads back to the same double, so 0.1
    // stays 0.1.
    if (type == QLatin1String("real"))
        return QJsonObject{{QStringLiteral("real"), QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest)}};
    if (type == QLatin1String("blob"))
        return QJsonObject{{QStringLiteral("blob"), QString::fromLatin1(value.toByteArray().toBase64())}};
    return QJsonValue(QJsonValue::Null);
}

// Inverse of encodeValue. Returns nullopt for any shape encodeValue never writes, and restoreTable
// reports that as an unreadable row.
std::optional<QVariant> decodeValue(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return QVariant();
    case QJsonValue::String: {
        // A null QString would be bound as NULL: an empty text must stay an empty text.
        const QString text = value.toString();
        return QVariant(text.isNull() ? QString(QLatin1String("")) : text);
    }
    case QJsonValue::Double: {
        // Only a number that comes back as LongLong, as encodeValue's integers do, is accepted.
        // Any other number is refused.
        const QVariant number = value.toVariant();
        if (number.typeId() != QMetaType::LongLong)
            return std::nullopt;
        return number;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // Exactly one key, either real or blob. Anything else is refused.
        if (object.size() != 1)
            return std::nullopt;
        if (object.contains(QStringLiteral("real"))) {
            bool ok = false;
            const double real = object.value(QStringLiteral("real")).toString().toDouble(&ok);
            return ok ? std::optional<QVariant>(QVariant(real)) : std::nullopt;
        }
        if (object.contains(QStringLiteral("blob"))) {
            // AbortOnBase64DecodingErrors makes stray characters fail the decode instead of being
            // skipped.
            const auto bytes = QByteArray::fromBase64Encoding(object.value(QStringLiteral("blob")).toString().toLatin1(),
                                                              QByteArray::AbortOnBase64DecodingErrors);
            if (!bytes)
                return std::nullopt;
            // As with texts, an empty blob must not turn into NULL.
            return QVariant(bytes.decoded.isNull() ? QByteArray("", 0) : bytes.decoded);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// One read transaction around the whole backup, so the tables are copied as they stood at
// one moment. Deferred, so a backup can run while another workstation holds a write open.
class ReadSnapshot {
public:
    // A transaction is begun only when none is open. Inside an existing one, the snapshot reuses
    // it and leaves ending it to its owner.
    explicit ReadSnapshot(Database& db) : m_db(db), m_own(!db.InTransaction())
    {
        if (m_own)
            m_db.execute(QStringLiteral("BEGIN DEFERRED"));
    }
    ~ReadSnapshot()
    {
        if (m_own) {
            try {
                m_db.execute(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
                // Nothing was written; a lost read lock needs no undoing.
            }
        }
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Database& m_db;
    bool m_own;
};

// Selects type and value pairwise for each column. For columns (id, name) the row reads
// typeof(id), id, typeof(name), name, so column i's type is at 2i and its value at 2i+1. Tables
// without a rowid come back in whatever order SQLite returns.
TableEntry dumpTable(Database& db, const QString& table, const QString& filePath)
{
    TableEntry entry{table, columnNames(db, table), 0, sequenceOf(db, table)};
    QStringList selected;
    for (const QString& column : entry.columns)
        selected << QStringLiteral("typeof(%1)").arg(quoted(column)) << quoted(column);
    // Qualified with main so that a temp table of the same name is not read instead.
    QString sql = QStringLiteral("SELECT %1\nFROM main.%2").arg(selected.join(QStringLiteral(", ")), quoted(table));
    if (hasRowid(db, table))
        sql += QStringLiteral("\nORDER BY rowid");   // restored rows come back in the order they were written

    QFile out(filePath);
    if (!out.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("The work file %1 could not be written: %2").arg(filePath, out.errorString()));
    Query q(db.connection(), sql);
    q.exec();
    while (q.next()) {
        QJsonArray row;
        for (int i = 0; i < entry.columns.size(); ++i)
            row.append(encodeValue(q.text(2 * i), q.value(2 * i + 1)));
        // One compact JSON array per line, which is the unit that restoreTable decodes and counts.
        if (out.write(QJsonDocument(row).toJson(QJsonDocument::Compact) + '\n') < 0)
            throw DbError(QStringLiteral("The work file %1 could not be written: %2").arg(filePath, out.errorString()));
        ++entry.rows;
    }
    // flush reports a write error that the buffered writes may have held back.
    if (!out.flush())
        throw DbError(QStringLiteral("The work file %1 could not be written: %2").arg(filePath, out.errorString()));
    return entry;
}

// A sequence key is written only for tables that have a counter, so readManifest leaves sequence
// empty for the others.
QByteArray manifestJson(const QString& description, const QDateTime& created, const QList<TableEntry>& entries)
{
    QJsonArray tables;
    for (const TableEntry& entry : entries) {
        QJsonObject table{{QStringLiteral("name"), entry.name},
                          {QStringLiteral("columns"), QJsonArray::fromStringList(entry.columns)},
                          {QStringLiteral("rows"), entry.rows}};
        if (entry.sequence)
            table.insert(QStringLiteral("sequence"), *entry.sequence);
        tables.append(table);
    }
    const QJsonObject manifest{{QStringLiteral("format"), FormatName},
                               {QStringLiteral("version"), FormatVersion},
                               {QStringLiteral("description"), description},
                               {QStringLiteral("created"), created.toString(CreatedFormat)},
                               {QStringLiteral("tables"), tables}};
    return QJsonDocument(manifest).toJson(QJsonDocument::Indented);
}

// The checks run in order: not a backup (no manifest, bad JSON or wrong format name), then a
// different version, then damage found in the date or the table list.
Manifest readManifest(ZipReader& zip, const QString& archivePath)
{
    if (!zip.contains(ManifestEntry))
        throw DbError(QStringLiteral("%1 is no Quorvalen backup.").arg(QDir::toNativeSeparators(archivePath)));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(zip.read(ManifestEntry), &error);
    const QJsonObject manifest = document.object();
    if (error.error != QJsonParseError::NoError || manifest.value(QStringLiteral("format")).toString() != FormatName)
        throw DbError(QStringLiteral("%1 is no Quorvalen backup.").arg(QDir::toNativeSeparators(archivePath)));
    if (manifest.value(QStringLiteral("version")).toInt() != FormatVersion)
        throw DbError(QStringLiteral("The backup %1 was written by a newer version of Quorvalen.").arg(QDir::toNativeSeparators(archivePath)));

    Manifest result;
    result.info.description = manifest.value(QStringLiteral("description")).toString();
    result.info.created = QDateTime::fromString(manifest.value(QStringLiteral("created")).toString(), CreatedFormat);
    if (!result.info.created.isValid())
        damaged(archivePath, QStringLiteral("its date is missing"));
    for (const QJsonValue& value : manifest.value(QStringLiteral("tables")).toArray()) {
        const QJsonObject table = value.toObject();
        TableEntry entry;
        entry.name = table.value(QStringLiteral("name")).toString();
        for (const QJsonValue& column : table.value(QStringLiteral("columns")).toArray())
            entry.columns << column.toString();
        // A missing or non-integer count becomes -1, which the check below rejects.
        entry.rows = table.value(QStringLiteral("rows")).toInteger(-1);
        if (table.contains(QStringLiteral("sequence")))
            entry.sequence = table.value(QStringLiteral("sequence")).toInteger();
        // columns.contains(QString()) also matches an empty or non-text column name.
        if (entry.name.isEmpty() || entry.columns.isEmpty() || entry.columns.contains(QString()) || entry.rows < 0)
            damaged(archivePath, QStringLiteral("its table list is unreadable"));
        // Every table's rows entry must exist before restore touches any data.
        if (!zip.contains(entryName(entry.name)))
            damaged(archivePath, QStringLiteral("the rows of table %1 are missing").arg(entry.name));
        result.info.tables << entry.name;
        result.tables << entry;
    }
    return result;
}

// Empties the table, then inserts one archived line at a time through a single prepared statement
// that names the manifest's columns. Database columns the archive lacks take their defaults.
void restoreTable(Database& db, ZipReader& zip, const QString& archivePath, const TableEntry& entry)
{
    QStringList placeholders, columns;
    for (const QString& column : entry.columns) {
        columns << quoted(column);
        placeholders << QStringLiteral("?");
    }
    db.execute(QStringLiteral("DELETE FROM main.%1").arg(quoted(entry.name)));
    Query insert(db.connection(), QStringLiteral("INSERT INTO main.%1 (%2)\nVALUES (%3)")
                                      .arg(quoted(entry.name), columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
    qint64 rows = 0;
    // rows counts lines as they are read, so an error on the first line names row 1.
    zip.forEachLine(entryName(entry.name), [&](const QByteArray& line) {
        ++rows;
        auto unreadable = [&] {
            damaged(archivePath, QStringLiteral("row %1 of table %2 is unreadable").arg(QString::number(rows), entry.name));
        };
        const QJsonDocument document = QJsonDocument::fromJson(line);
        const QJsonArray values = document.array();
        // A line that is not an array, or has a different number of values than the manifest
        // lists, is unreadable.
        if (!document.isArray() || values.size() != entry.columns.size())
            unreadable();
        for (int i = 0; i < values.size(); ++i) {
            const std::optional<QVariant> value = decodeValue(values.at(i));
            if (!value)
                unreadable();
            // Bound by position: value i goes to column i of the INSERT.
            insert.raw().bindValue(i, *value);
        }
        insert.exec();
    });
    // An entry with lines missing or added is caught here, after all its lines have been inserted.
    if (rows != entry.rows)
        damaged(archivePath, QStringLiteral("table %1 holds %2 instead of %3").arg(entry.name, rowCount(rows), rowCount(entry.rows)));

    // Inserting the rows already lifts the counter to the highest key restored; the archived
    // counter also covers keys handed out and deleted before the backup.
    if (entry.sequence && hasSequenceTable(db)) {
        Query raise(db.connection(), QString::fromLatin1(RaiseSequenceSql));
        raise.bind(*entry.sequence).bind(entry.name).exec();
        // No row for this table yet, so one is added. For example, with an archived counter of 120
        // and restored keys up to 95, the counter ends at 120 and the next key is 121.
        if (raise.rowsAffected() == 0) {
            Query add(db.connection(), QString::fromLatin1(InsertSequenceSql));
            add.bind(entry.name).bind(*entry.sequence).exec();
        }
    }
}

// The archive is on the disk before its final name appears.
void syncToDisk(const QString& path)
{
    // The file is opened again read-only just to fsync it. A failure to open or to sync raises.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        throw DbError(QStringLiteral("%1 could not be written to the disk.").arg(QDir::toNativeSeparators(path)));
}

} // namespace

void backup(Database& db, const QStringList& tables, const QString& archivePath,
            const QString& description, int compressionLevel, const LogFunction& log)
{
    // The log function is optional. An empty one is skipped.
    auto say = [&](const QString& line) {
        if (log)
            log(line);
    };
    // Every DbError is logged once as a failure and rethrown unchanged.
    try {
        const QStringList names = checkedTables(db, tables);
        const QFileInfo target(archivePath);
        // The target folder is checked before any file is created.
        if (!target.dir().exists())
            throw DbError(QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(target.absolutePath())));
        say(QStringLiteral("Backup of %1 to %2 started").arg(tableCount(names.size()), QDir::toNativeSeparators(target.absoluteFilePath())));

        // Holds one work file per table until the block ends.
        QTemporaryDir work;
        if (!work.isValid())
            throw DbError(QStringLiteral("No work folder could be made for the backup: %1").arg(work.errorString()));
        // Written under a hidden name beside the archive and renamed at the end, so a failed
        // backup leaves nothing that looks like an archive.
        QTemporaryFile partial(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
        // For /backups/may.bkp the work name is /backups/.may.bkp. followed by six random
        // characters. Autoremove stays on until the rename succeeds, so any throw deletes it.
        if (!partial.open())
            throw DbError(QStringLiteral("%1 could not be created: %2").arg(QDir::toNativeSeparators(archivePath), partial.errorString()));

        ZipWriter zip(partial.fileName());
        QList<TableEntry> entries;
        qint64 totalRows = 0;
        {
            // Ends, rolling back its read, before the manifest is built, which releases the
            // snapshot as soon as the last table is dumped.
            ReadSnapshot snapshot(db);
            for (const QString& table : names) {
                // Work files are named 0, 1, 2 and so on, so table names never become file names.
                const QString file = work.filePath(QString::number(entries.size()));
                entries << dumpTable(db, table, file);
                zip.addFile(entryName(table), file, compressionLevel);
                totalRows += entries.last().rows;
                say(QStringLiteral("Backed up table %1 (%2)").arg(table, rowCount(entries.last().rows)));
            }
        }
        const QDateTime created = QDateTime::currentDateTime();
        zip.addBuffer(ManifestEntry, manifestJson(description, created, entries), compressionLevel);
        // The zip is finished before the sync, so the synced file is complete.
        zip.commit();
        syncToDisk(partial.fileName());
        std::error_code error;
        // On POSIX this rename replaces any existing file at archivePath.
        std::filesystem::rename(QFile::encodeName(partial.fileName()).toStdString(), QFile::encodeName(archivePath).toStdString(), error);
        if (error)
            throw DbError(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(archivePath), QString::fromStdString(error.message())));
        // Reached only on success. Every earlier throw leaves autoremove on, so the partial file
        // is deleted.
        partial.setAutoRemove(false);
        say(QStringLiteral("Backup completed: %1, %2").arg(tableCount(names.size()), rowCount(totalRows)));
    } catch (const DbError& e) {
        say(QStringLiteral("Backup failed: ") + e.message());
        throw;
    }
}

// Parses the manifest, which also checks that each listed table has its rows entry, and returns
// only the info part.
Info info(const QString& archivePath)
{
    ZipReader zip(archivePath);
    return readManifest(zip, archivePath).info;
}

// Names are checked against the database first, then against the manifest. Every archived column
// must exist in the database; extra database columns are allowed.
void restore(Database& db, const QString& archivePath, const QStringList& tables)
{
    const QStringList names = checkedTables(db, tables);
    ZipReader zip(archivePath);
    const Manifest manifest = readManifest(zip, archivePath);

    // Everything is checked before the first row is touched.
    QList<TableEntry> chosen;
    for (const QString& table : names) {
        const auto found = std::find_if(manifest.tables.begin(), manifest.tables.end(),
                                        [&](const TableEntry& entry) { return entry.name == table; });
        if (found == manifest.tables.end())
            throw DbError(QStringLiteral("The backup %1 holds no table %2.").arg(QDir::toNativeSeparators(archivePath), table));
        const QStringList columns = columnNames(db, table);
        for (const QString& column : found->columns) {
            if (!columns.contains(column))
                throw DbError(QStringLiteral("The table %1 has no column %2, which the backup holds.").arg(table, column));
        }
        chosen << *found;
    }

    // All tables are restored in the listed order within one transaction, which is committed after
    // the last.
    TransactionGuard transaction(db);
    for (const TableEntry& entry : chosen)
        restoreTable(db, zip, archivePath, entry);
    transaction.Commit();
}

} // namespace BackupArchive

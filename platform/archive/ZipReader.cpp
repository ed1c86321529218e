/*
 * Reads entries from an existing zip archive through libzip, opened read-only with consistency
 * checks. forEachChunk is the only code that opens an entry, and it streams the entry in 64 KiB
 * pieces. read gathers those pieces into one array and forEachLine splits them into lines, so both
 * share its error handling. Every failure is raised as DbError naming the archive's path, either
 * here or through fail.
 */
#include "platform/archive/ZipReader.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>

#include <zip.h>

// No archive handle exists yet when the open fails, so libzip's numeric error code is turned into
// its message text by way of a temporary zip_error_t.
ZipReader::ZipReader(const QString& path) : m_path(path)
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw DbError(QStringLiteral("%1 could not be read: %2").arg(QDir::toNativeSeparators(path), reason));
    }
}

ZipReader::~ZipReader()
{
    zip_discard(m_zip);   // opened read-only: nothing to write back
}

void ZipReader::fail(const QString& entryName, const QString& reason)
{
    throw DbError(QStringLiteral("%1 could not be read (%2): %3").arg(QDir::toNativeSeparators(m_path), entryName, reason));
}

bool ZipReader::contains(const QString& entryName) const
{
    return zip_name_locate(m_zip, entryName.toUtf8().constData(), ZIP_FL_ENC_UTF_8) >= 0;
}

void ZipReader::forEachChunk(const QString& entryName, const std::function<void(const char*, qint64)>& chunk)
{
    zip_file_t* file = zip_fopen(m_zip, entryName.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (!file)
        fail(entryName, QString::fromLocal8Bit(zip_strerror(m_zip)));
    // Closer closes the entry on every way out of this method, including when fail or the chunk
    // callback throws.
    struct Closer { zip_file_t* f; ~Closer() { zip_fclose(f); } } closer{file};

    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // A negative count is a read error, which includes a checksum mismatch found at the end of
        // the entry; zero means the entry is finished.
        const zip_int64_t n = zip_fread(file, buffer.data(), zip_uint64_t(buffer.size()));
        if (n < 0)
            fail(entryName, QString::fromLocal8Bit(zip_file_strerror(file)));
        if (n == 0)
            return;
        // The callback gets only the first n bytes, and the buffer is overwritten by the next
        // read, so a callback must copy whatever it keeps.
        chunk(buffer.constData(), n);
    }
}

QByteArray ZipReader::read(const QString& entryName)
{
    QByteArray all;
    forEachChunk(entryName, [&](const char* data, qint64 size) { all.append(data, size); });
    return all;
}

void ZipReader::forEachLine(const QString& entryName, const std::function<void(const QByteArray&)>& line)
{
    // pending carries an unfinished line from one chunk to the next. For example, chunks "ab\ncd"
    // then "e\n" hand out "ab" and keep "cd", then hand out "cde" and keep nothing. A final piece
    // with no '\n' is passed after the loop, and a '\r' before a '\n' stays in the line.
    QByteArray pending;
    forEachChunk(entryName, [&](const char* data, qint64 size) {
        pending.append(data, size);
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            line(pending.mid(start, end - start));
            start = end + 1;
        }
        // Drops every handed-out line and its '\n' in one step, leaving only the tail after the
        // last '\n'.
        pending.remove(0, start);
    });
    if (!pending.isEmpty())
        line(pending);
}

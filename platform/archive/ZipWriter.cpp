/*
 * Builds a new zip archive with libzip; the file on disk is written only when commit succeeds.
 * addBuffer and addFile each wrap their data in a libzip source and pass it to add. add registers
 * the entry and sets its compression, while the data itself is read only at commit. Buffer
 * contents are copied into m_buffers so they stay alive until then. Failures raise DbError naming
 * the path.
 */
#include "platform/archive/ZipWriter.h"

#include "platform/db/DbError.h"

#include <QDir>
#include <QFile>

#include <zip.h>

ZipWriter::ZipWriter(const QString& path) : m_path(path)
{
    int code = 0;
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_zip) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw DbError(QStringLiteral("%1 could not be created: %2").arg(QDir::toNativeSeparators(path), reason));
    }
}

ZipWriter::~ZipWriter()
{
    if (m_zip)
        zip_discard(m_zip);
}

void ZipWriter::fail(const QString& what)
{
    throw DbError(QStringLiteral("%1 could not be written (%2): %3")
                      .arg(QDir::toNativeSeparators(m_path), what, QString::fromLocal8Bit(zip_strerror(m_zip))));
}

void ZipWriter::addBuffer(const QString& entryName, const QByteArray& data, int compressionLevel)
{
    // std::list keeps each element at a fixed address as more buffers are added, so the pointer
    // given to zip_source_buffer stays valid until commit. The final 0 tells libzip not to free
    // that memory.
    const QByteArray& kept = m_buffers.emplace_back(data);
    add(entryName, zip_source_buffer(m_zip, kept.constData(), zip_uint64_t(kept.size()), 0), compressionLevel);
}

void ZipWriter::addFile(const QString& entryName, const QString& sourcePath, int compressionLevel)
{
    add(entryName, zip_source_file(m_zip, QFile::encodeName(sourcePath).constData(), 0, -1), compressionLevel);
}

void ZipWriter::add(const QString& entryName, zip_source_t* source, int compressionLevel)
{
    if (compressionLevel < 0 || compressionLevel > 9)
        throw DbError(QStringLiteral("The compression level %1 is not between 0 and 9.").arg(compressionLevel));
    // A null source means libzip could not create it; fail takes the reason from zip_strerror.
    if (!source)
        fail(entryName);
    const zip_int64_t index = zip_file_add(m_zip, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // When zip_file_add fails, the source still belongs to the caller, so it is freed before
        // raising.
        zip_source_free(source);
        fail(entryName);
    }
    // Level 0 stores the bytes as they are, and a level of 1 to 9 deflates them at that level; for
    // example, 6 gives ZIP_CM_DEFLATE with 6.
    const int rc = compressionLevel == 0 ? zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_STORE, 0)
                                         : zip_set_file_compression(m_zip, zip_uint64_t(index), ZIP_CM_DEFLATE, zip_uint32_t(compressionLevel));
    if (rc != 0)
        fail(entryName);
}

void ZipWriter::commit()
{
    if (zip_close(m_zip) != 0)
        fail(QStringLiteral("closing"));   // m_zip stays open for the destructor to discard
    // A null m_zip tells the destructor there is nothing to discard; the kept buffers are dropped
    // only after libzip has written them.
    m_zip = nullptr;
    m_buffers.clear();
}

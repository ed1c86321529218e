#pragma once

#include <QByteArray>
#include <QString>

#include <list>

struct zip;

// Writes a new zip file entry by entry; nothing reaches the disk until commit(), and an
// uncommitted writer leaves the file as it was. Failures raise DbError.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // compressionLevel 0 stores the entry, 1 to 9 deflate it (9 smallest).
    void addBuffer(const QString& entryName, const QByteArray& data, int compressionLevel);
    // The source file is read at commit(), so it must still exist then.
    void addFile(const QString& entryName, const QString& sourcePath, int compressionLevel);
    void commit();

private:
    void add(const QString& entryName, struct zip_source* source, int compressionLevel);
    [[noreturn]] void fail(const QString& what);

    QString m_path;
    struct zip* m_zip = nullptr;
    std::list<QByteArray> m_buffers;   // libzip reads them at commit()
};

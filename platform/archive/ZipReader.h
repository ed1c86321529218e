#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

struct zip;

// Reads the entries of an existing zip file; an entry's checksum is verified as it is read
// to the end. Failures raise DbError.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    bool contains(const QString& entryName) const;
    QByteArray read(const QString& entryName);
    // Hands each line of the entry to `line` (without its '\n'), reading it piece by piece so
    // a large entry never sits in memory whole.
    void forEachLine(const QString& entryName, const std::function<void(const QByteArray& line)>& line);

private:
    void forEachChunk(const QString& entryName, const std::function<void(const char* data, qint64 size)>& chunk);
    [[noreturn]] void fail(const QString& entryName, const QString& reason);

    QString m_path;
    struct zip* m_zip = nullptr;
};

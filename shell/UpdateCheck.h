#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

// The check for a newer version: reads a small version file from the address in the settings and
// says whether a newer version exists and where to get it. Nothing is downloaded and run.
//
// The version file is plain text of key=value lines:
//     version=6.5.0.0
//     download=https://www.quorvalen.example/download
namespace UpdateCheck {

constexpr int IntervalDays = 14;
constexpr int TimeoutMs = 20000;
constexpr int MaxFileBytes = 64 * 1024;
constexpr const char* LogFileName = "WUPDATE.LOG";
constexpr const char* Title = "Check for Quorvalen Updates";
constexpr const char* WebsiteUrl = "https://www.quorvalen.example/";
constexpr const char* DefaultVersionFileUrl = "https://www.quorvalen.example/quorvalen_v6/updates/Quorvalen.INF";

enum class Outcome { Newer, Current, Failed };

struct Result {
    Outcome outcome = Outcome::Failed;
    QString available;   // the version the file offers
    QString download;    // where to get it
    QString error;       // why the check failed
};

// The check is due when the last one lies more than IntervalDays before now.
bool isDue(const QDateTime& lastCheck, const QDateTime& now);

// Dotted version numbers compared part by part; false when either is no version number.
bool isNewer(const QString& available, const QString& running);

Result interpret(const QByteArray& versionFile, const QString& running);

// The version file's address: the INI key Update/URL, or the maker's when missing.
QUrl versionFileUrl(const QString& iniPath);

// Reads the version file (http or https only), waiting at most timeoutMs. User input waits
// meanwhile, so nothing else starts while the check runs.
Result fetch(const QUrl& url, const QString& running, int timeoutMs = TimeoutMs);

// What the user is told.
QString message(const Result& result, const QString& running);

// Appends one time-stamped line to the log file.
void log(const QString& logPath, const QDateTime& when, const QString& line);

} // namespace UpdateCheck

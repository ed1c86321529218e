/*
 * Reads, writes and removes secrets in the desktop keychain under the service name given at
 * construction. Each call builds a QtKeychain job on the stack and runs it to its end in a nested
 * event loop, so every call blocks until the keychain answers.
 */
#include "platform/secrets/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// QtKeychain jobs finish through the event loop; the callers want an answer now.
void runJob(QKeychain::Job& job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    // The job lives on the caller's stack, so it must not delete itself once it finishes.
    job.setAutoDelete(false);
    job.start();
    loop.exec();
}

} // namespace

QString KeychainSecretStore::read(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    runJob(job);
    // Any error, including no entry for the key, reads as an empty string.
    return job.error() == QKeychain::NoError ? job.textData() : QString();
}

bool KeychainSecretStore::write(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    runJob(job);
    return job.error() == QKeychain::NoError;
}

void KeychainSecretStore::remove(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    // Errors, such as there being no entry for the key, are ignored.
    runJob(job);
}

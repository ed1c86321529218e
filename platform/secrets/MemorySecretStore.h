#pragma once

#include "platform/secrets/SecretStore.h"

#include <QHash>

// A secret store that lives as long as the object: for tests and for machines without a desktop store.
class MemorySecretStore : public SecretStore {
public:
    QString read(const QString& key) override { return m_secrets.value(key); }
    bool write(const QString& key, const QString& secret) override { m_secrets.insert(key, secret); return true; }
    void remove(const QString& key) override { m_secrets.remove(key); }

private:
    QHash<QString, QString> m_secrets;
};

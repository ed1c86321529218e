#pragma once

#include "platform/secrets/SecretStore.h"

// The desktop's secret store (Secret Service or KWallet) through QtKeychain.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service) : m_service(std::move(service)) {}
    QString read(const QString& key) override;
    bool write(const QString& key, const QString& secret) override;
    void remove(const QString& key) override;

private:
    QString m_service;
};

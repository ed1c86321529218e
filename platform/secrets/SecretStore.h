#pragma once

#include <QString>

// Where secrets (the SMTP password) are kept: never an INI file or a table.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // The stored secret, or empty when there is none or the store cannot be reached.
    virtual QString read(const QString& key) = 0;
    // False when the store cannot keep it; the caller tells the user.
    virtual bool write(const QString& key, const QString& secret) = 0;
    virtual void remove(const QString& key) = 0;
};

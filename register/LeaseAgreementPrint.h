#pragma once

#include <QObject>

#include <functional>

// Previews one lease's agreement through the report host. The lease window and the lease
// wizard print through here, so a test can see what would be printed without the report host.
class LeaseAgreementPrint {
public:
    using Printer = std::function<void(QObject* sender, qint64 leaseID)>;

    static void print(QObject* sender, qint64 leaseID);
    // Replaces the printer (an empty one restores the report host's); returns the one before.
    static Printer setPrinter(Printer printer);
};

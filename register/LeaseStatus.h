#pragma once

#include <QString>
#include <QStringList>

// A lease's `status`: where it is listed. Only the user moves a lease on; nothing finishes a
// lease by itself when its last day passes.
enum class LeaseStatus {
    Future = 0,
    Active = 1,     // its rent is on the rent dashboard and can be receipted
    Finished = 2,
};

// The captions in status order: item i stands for LeaseStatus(i). The wizard offers the first two.
inline QStringList leaseStatusLabels()
{
    return {QStringLiteral("Future"), QStringLiteral("Active"), QStringLiteral("Finished")};
}

#pragma once

#include <QByteArray>
#include <QString>

// The identifier of this computer in the shared database: its host name and a short digest of
// the system's machine id, so that two computers that share a host name stay apart. The machine
// id itself is kept private; only the digest leaves the computer.
namespace WorkstationId {

QString derive(const QString& hostName, const QByteArray& machineId);
QString current();

} // namespace WorkstationId

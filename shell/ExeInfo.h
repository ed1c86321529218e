#pragma once

#include <QString>

// The running program's product name and version, and the operating system's name.
namespace ExeInfo {

QString productName();
QString productVersion();
QString operatingSystem();

} // namespace ExeInfo

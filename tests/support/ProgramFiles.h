#pragma once

#include <QString>

// Copies a file the program ships, named by its path in the source tree (ctest gives the tree in
// QUORVALEN_SOURCE_DIR), to the same path in a program folder, making its folder. False when
// that failed, a file already there included.
bool copyProgramFile(const QString& programFolder, const QString& relativePath);

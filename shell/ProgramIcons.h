#pragma once

#include <QIcon>
#include <QString>

// The program's pictures for menus, tool bars, buttons and windows, compiled into the program
// from resources/icons. An icon holds its 16- and 32-pixel drawings where both exist.
namespace ProgramIcons {

QIcon icon(const QString& name);
QIcon programIcon();

} // namespace ProgramIcons

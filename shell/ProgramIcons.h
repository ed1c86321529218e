#pragma once

#include <QIcon>
#include <QString>

// The program's pictures for menus, tool bars, buttons and windows, compiled into the program
// from resources/icons. An icon holds its 16- and 32-pixel drawings where both exist.
namespace ProgramIcons {

QIcon icon(const QString& name);
// The resource path of the icon's drawing at that size, for rich text that names pictures by path.
QString path(const QString& name, int size);
QIcon programIcon();

} // namespace ProgramIcons

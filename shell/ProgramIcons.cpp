/*
 * Builds icons and resource paths from the compiled-in pictures. Each function first makes sure
 * the resource file is registered; the static flag makes that happen once per run.
 */
#include "shell/ProgramIcons.h"

#include <QFile>

// The resource file belongs to a static library: it must be registered by hand.
static void registerIconResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(ProgramIcons);
        return true;
    }();
    (void)registered;
}

namespace ProgramIcons {

QIcon icon(const QString& name)
{
    registerIconResources();
    QIcon result;
    for (int size : {16, 32}) {
        const QString file = QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name);
        // A size with no drawing is skipped, so an icon may hold one size, both, or none.
        if (QFile::exists(file))
            result.addFile(file, QSize(size, size));
    }
    return result;
}

QString path(const QString& name, int size)
{
    registerIconResources();
    return QStringLiteral(":/icons/%1/%2.png").arg(size).arg(name);
}

QIcon programIcon()
{
    registerIconResources();
    QIcon result;
    for (int size : {16, 32, 48, 256})
        result.addFile(QStringLiteral(":/icons/quorvalen-%1.png").arg(size), QSize(size, size));
    return result;
}

} // namespace ProgramIcons

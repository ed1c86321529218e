#include "shell/PictureFile.h"

#include "platform/dialogs/Dialogs.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>

namespace PictureFile {

bool loadInto(QLabel* label, const QString& path)
{
    const QPixmap picture(path);
    if (picture.isNull()) {
        Dialogs::error(QStringLiteral("The picture %1 could not be loaded.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    label->setPixmap(picture);
    return true;
}

QLabel* banner(QWidget* parent, const QString& path)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("FadeImage"));
    label->setFixedWidth(120);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xe9, 0xef, 0xf6));
    label->setPalette(palette);
    loadInto(label, path);
    return label;
}

} // namespace PictureFile

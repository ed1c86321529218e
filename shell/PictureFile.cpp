/*
 * Loads picture files into labels and lays setup windows out beside a banner. layOutBesideBanner
 * makes the banner label, fills it through loadInto, then puts it left of the content in a row
 * with no margins or spacing.
 */
#include "shell/PictureFile.h"

#include "platform/dialogs/Dialogs.h"

#include <QDir>
#include <QHBoxLayout>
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

void layOutBesideBanner(QWidget* window, QLayout* content, const QString& path, int width, int height)
{
    auto* banner = new QLabel(window);
    banner->setObjectName(QStringLiteral("FadeImage"));
    banner->setFixedWidth(120);
    banner->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    banner->setAutoFillBackground(true);
    QPalette palette = banner->palette();
    palette.setColor(QPalette::Window, QColor(0xe9, 0xef, 0xf6));
    banner->setPalette(palette);
    loadInto(banner, path);

    auto* layout = new QHBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(banner);
    layout->addLayout(content, 1);
    // The layout's height is measured at the fixed width, so texts that wrap onto more lines make
    // the window taller than the design height, never shorter.
    window->setFixedSize(width, qMax(height, layout->totalHeightForWidth(width)));
}

} // namespace PictureFile

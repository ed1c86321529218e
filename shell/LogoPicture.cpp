/*
 * Reads a logo file into an image, checks it against the 300-pixel limit (300 by 300 passes), and
 * converts between the image and the PNG bytes that are stored. A failed read gives a null image
 * and, when error is given, a message.
 */
#include "shell/LogoPicture.h"

#include <QBuffer>
#include <QImageReader>

QImage LogoPicture::load(const QString& path, QString* error)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull() && error)
        *error = QStringLiteral("The picture %1 could not be read:\n%2").arg(path, reader.errorString());
    return image;
}

bool LogoPicture::fits(const QImage& image)
{
    return image.width() <= MaximumSide && image.height() <= MaximumSide;
}

QByteArray LogoPicture::stored(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage LogoPicture::fromStored(const QByteArray& bytes)
{
    return QImage::fromData(bytes);
}

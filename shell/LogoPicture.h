#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The agency's logo: a picture file of at most 300 by 300 pixels, kept in the options row as a
// decoded picture (PNG bytes), whatever format the file had.
class LogoPicture {
public:
    static constexpr int MaximumSide = 300;
    static constexpr const char* TooBig = "The LOGO you are trying to load is too big!\n\nMaximum dimensions are 300 X 300 pixels.";

    // The picture of the file; a null image, with the reason in error, when it cannot be read.
    static QImage load(const QString& path, QString* error);
    static bool fits(const QImage& image);
    static QByteArray stored(const QImage& image);
    static QImage fromStored(const QByteArray& bytes);
};

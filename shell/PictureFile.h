#pragma once

#include <QString>

class QLabel;
class QLayout;
class QWidget;

// Loads one of the program's picture files into a label. A picture that cannot be read is
// reported in an error box and the label stays empty: the window still works without it.
namespace PictureFile {

bool loadInto(QLabel* label, const QString& path);

// Lays out a setup window: the tall picture down its left, on the colour its foot fades into,
// and the content beside it. The window keeps the design's width and is at least the design's
// height, taller where this desktop's font wraps the texts onto more lines.
void layOutBesideBanner(QWidget* window, QLayout* content, const QString& path, int width, int height);

} // namespace PictureFile

#pragma once

#include <QString>

class QLabel;
class QWidget;

// Loads one of the program's picture files into a label. A picture that cannot be read is
// reported in an error box and the label stays empty: the window still works without it.
namespace PictureFile {

bool loadInto(QLabel* label, const QString& path);

// The tall picture down the left of the setup windows, on the colour its foot fades into.
QLabel* banner(QWidget* parent, const QString& path);

} // namespace PictureFile

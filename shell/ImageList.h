#pragma once

#include <QIcon>
#include <QMap>
#include <QPixmap>
#include <QString>

// A numbered list of pictures of one size: windows take their title pictures and button glyphs
// from the data module's lists by number. A number with no picture gives an empty one.
class ImageList {
public:
    ImageList(int size, QMap<int, QString> iconNames);

    // The 32-pixel list (tool bar, window titles) and the 16-pixel list (button glyphs).
    static ImageList large();
    static ImageList small();

    int size() const { return m_size; }
    QIcon icon(int index) const;
    QPixmap pixmap(int index) const;

private:
    int m_size;
    QMap<int, QString> m_iconNames;
};

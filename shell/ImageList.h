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
    // Task types (0 general, 1 property, 2 tenant), rent periods (0 unpaid, 1 paid) and the
    // alarm pictures (0 the status text's, 2 property, 3 tenant, 4 general task).
    static ImageList tasks();
    static ImageList rentStatus();
    static ImageList alerts();

    int size() const { return m_size; }
    QIcon icon(int index) const;
    QPixmap pixmap(int index) const;
    // Where the picture's drawing is, for mini-HTML; empty for a number with no picture.
    QString picturePath(int index) const;

private:
    int m_size;
    QMap<int, QString> m_iconNames;
};

#pragma once

class DisplayList;
class QPainter;
class TextMeasurer;

// Draws one prepared page on any painter: screen, printer, PDF or picture. The painter carries
// no transformation of its own; dotsPerMm is how many of its device's dots make a millimetre.
class PagePainter {
public:
    explicit PagePainter(const TextMeasurer& measurer);

    // highlight: the index of an item to mark (a find hit), or -1.
    void paint(QPainter& painter, const DisplayList& list, int page, double dotsPerMm, int highlight = -1) const;

private:
    const TextMeasurer& m_measurer;
};

#pragma once

#include <QWidget>

class DisplayList;
class PagePainter;

// One prepared page drawn on screen at a zoom, with a find hit marked.
class PreviewPageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int Margin = 12;   // pixels of desk around the paper

    PreviewPageView(const DisplayList& list, const PagePainter& painter, QWidget* parent = nullptr);

    void setPage(int page, int highlight = -1);
    int page() const { return m_page; }
    // Screen pixels per millimetre of paper.
    void setScale(double pixelsPerMm);
    double scale() const { return m_scale; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const DisplayList& m_list;
    const PagePainter& m_painter;
    int m_page = 0;
    int m_highlight = -1;
    double m_scale = 3.0;
};

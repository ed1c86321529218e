#pragma once

#include "platform/report/PagePainter.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;
class PreviewPageView;
class ReportEngine;

// The modal preview of the prepared pages: page by page, zoomed (page width unless the template
// asks otherwise), with print, export to every format and find.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(ReportEngine& engine, QWidget* parent = nullptr);

    int currentPage() const;
    void goToPage(int page);
    // Marks the next text that contains the words, after the one marked last; false when none does.
    bool findNext(const QString& words);
    void exportAs(int format);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyZoom();
    void printPages();

    ReportEngine& m_engine;
    PagePainter m_painter;
    QScrollArea* m_scroll;
    PreviewPageView* m_view;
    QSpinBox* m_pageSpin;
    QLabel* m_pageCount;
    QComboBox* m_zoom;
    QLineEdit* m_findEdit;
    int m_lastHit = -1;
};

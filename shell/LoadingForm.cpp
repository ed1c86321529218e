/*
 * Builds a fixed 300 by 290 splash window centred on the primary screen. A picture fills the
 * window, and a small caption and a 0 to 100 progress bar sit over its lower part. SetStep and
 * SetProgress repaint straight away instead of waiting for the event loop, so each change shows
 * even while the caller goes on working without returning to it. The destructor clears the global
 * Loading pointer when it refers to this window.
 */
#include "shell/LoadingForm.h"

#include "shell/PictureFile.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

// Starts null; the destructor below resets it, but nothing in this file sets it.
TLoading* Loading = nullptr;

namespace {
constexpr int ClientWidth = 300;
constexpr int ClientHeight = 290;
}

TLoading::TLoading(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Image1(new QLabel(this)), LoadLabel(new QLabel(this)), LoadingBar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("Loading"));
    setWindowTitle(QStringLiteral("Loading"));
    setFixedSize(ClientWidth, ClientHeight);

    Image1->setObjectName(QStringLiteral("Image1"));
    // The picture label covers the whole client area, and the caption and bar are children made
    // earlier, so they are drawn over it.
    Image1->setGeometry(0, 0, ClientWidth, ClientHeight);

    // The label and the bar stand on the picture's plain foot.
    LoadLabel->setObjectName(QStringLiteral("LoadLabel"));
    LoadLabel->setGeometry(2, 238, 296, 16);
    LoadLabel->setAlignment(Qt::AlignCenter);
    // A translucent background plus the transparent style sheet let the picture show around the
    // caption's text.
    LoadLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont small = LoadLabel->font();
    small.setPointSizeF(7.5);
    LoadLabel->setFont(small);
    LoadLabel->setStyleSheet(QStringLiteral("color: #6b6b6b; background: transparent;"));
    LoadLabel->setText(QStringLiteral("Loading..."));

    LoadingBar->setObjectName(QStringLiteral("LoadingBar"));
    // (300 - 233) / 2 is 33 in integer division, so the bar starts 33 pixels from the left edge.
    LoadingBar->setGeometry((ClientWidth - 233) / 2, 258, 233, 18);
    LoadingBar->setRange(0, 100);
    LoadingBar->setValue(0);
    QFont bold = LoadingBar->font();
    bold.setBold(true);
    LoadingBar->setFont(bold);

    PictureFile::loadInto(Image1, picturePath);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TLoading::~TLoading()
{
    // Only cleared while it still points here, so a newer splash stored in Loading is left alone.
    if (Loading == this)
        Loading = nullptr;
}

void TLoading::SetStep(const QString& text)
{
    LoadLabel->setText(text);
    // repaint paints immediately, unlike update, which would wait for the event loop.
    LoadLabel->repaint();
}

void TLoading::SetProgress(int value)
{
    LoadingBar->setValue(value);
    LoadingBar->repaint();
}

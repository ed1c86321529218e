#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The splash shown while start-up creates the program's windows: the picture, the name of the
// window being made and how far start-up has come.
class TLoading : public QWidget {
    Q_OBJECT
public:
    explicit TLoading(const QString& picturePath, QWidget* parent = nullptr);
    ~TLoading() override;

    // The caption of LoadLabel, painted at once.
    void SetStep(const QString& text);
    // LoadingBar's absolute position, painted at once.
    void SetProgress(int value);

private:
    QLabel* Image1;
    QLabel* LoadLabel;
    QProgressBar* LoadingBar;
};

extern TLoading* Loading;

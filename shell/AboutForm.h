#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The version of the program and the operating system it runs on.
class TAbout : public QDialog {
    Q_OBJECT
public:
    explicit TAbout(QWidget* parent = nullptr);

public slots:
    void OKBtnClick();

private:
    QLabel* Image1;
    QLabel* AboutLabel;
    QPushButton* OKBtn;
};

extern TAbout* About;

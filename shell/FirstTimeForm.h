#pragma once

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;

// First-time setup: the first open accounting period and the first receipt number. It cannot be
// closed until the setup is saved.
class TFirstTime : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContextFirstTime = 30;

    explicit TFirstTime(QWidget* parent = nullptr);

    bool Saved = false;

public slots:
    void OKBtnClick();
    // Closing: allowed once saved, otherwise refused with a message.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QLabel* FirstTimeLabel;
    QLabel* FirstTimeInfoLabel;
    QDateEdit* SOMPicker;
    QDateEdit* EOMPicker;
    QSpinBox* NextReceiptNoEdit;
    QPushButton* OKBtn;
};

extern TFirstTime* FirstTime;

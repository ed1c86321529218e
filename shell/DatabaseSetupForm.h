#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Chooses the database folder and the private (work) folder; both take effect at the next start.
class TDatabaseSetup : public QDialog {
    Q_OBJECT
public:
    explicit TDatabaseSetup(QWidget* parent = nullptr);

public slots:
    void DatabasePathBtnClick();
    void PrivateDirBtnClick();
    void SaveBtnClick();
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();

    QLineEdit* DatabasePathEdit;
    QLineEdit* PrivateDirPathEdit;
    QPushButton* DatabasePathBtn;
    QPushButton* PrivateDirBtn;
    QPushButton* SaveBtn;
    QPushButton* CloseBtn;
};

extern TDatabaseSetup* DatabaseSetup;

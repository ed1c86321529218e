#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <utility>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class RecordBinder;

// A register window (owners, properties, postcodes, banks): a heading, a search row, a grid of
// the table's rows, the window's own fields, and the commands that browse, edit, add and save
// one row through a record binder. Closing is refused while a row is being edited.
class RegisterForm : public QDialog {
    Q_OBJECT
public:
    RecordBinder* binder() const { return m_binder; }

public slots:
    virtual void FormShow() = 0;
    virtual void EditBtnClick();
    virtual void AddBtnClick();
    virtual void SaveBtnClick();
    void CancelBtnClick();
    void CloseBtnClick();

protected:
    enum class Rows { Kept, Deletable };   // whether the window offers a Delete button

    RegisterForm(const QString& heading, QWidget* parent);

    // Makes the search box and the command buttons and hands the grid, the search and the
    // buttons to the binder; the window then binds its own fields. Called first in the window's
    // constructor, after its fields exist, so that Tab reaches the fields before the commands.
    void setUpRegister(QTableView* grid, QWidget* focusField, Rows rows,
                       const QList<std::pair<QString, QString>>& searchCaptionsAndColumns, const QString& saveHeading);
    // The heading with the window's picture, the search row, the grid, the fields, the buttons.
    void layOutRegister(int picture, QTableView* grid, QLayout* fields, int width, int height);

    void showEvent(QShowEvent* event) override;
    void reject() override;   // the close box, Esc and Close: refused while editing
    // Empties the lists the window filled when shown.
    virtual void clearLists() {}

    QLabel* HeadingLabel;
    QComboBox* SearchFieldComboBox = nullptr;
    QLineEdit* SearchEdit = nullptr;
    QPushButton* EditBtn = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;   // only where rows may be deleted
    QPushButton* SaveBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    RecordBinder* m_binder;
};

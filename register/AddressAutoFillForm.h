#pragma once

#include "register/AddressLookup.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;
class RecordBinder;

// The pick list of the address auto-fill: when a typed suburb or postcode matches several
// postcode rows, the user chooses one and the list writes it into the owner or property row
// being edited, as FillMode says.
class TAddressAutoFill : public QDialog {
    Q_OBJECT
public:
    static constexpr int FillProperty = 1;
    static constexpr int FillOwner = 2;

    explicit TAddressAutoFill(QWidget* parent = nullptr);

    // Input: where the chosen row goes (FillProperty or FillOwner); kept between uses.
    int FillMode = 0;
    // Input: the rows the grid offers.
    void setMatches(const QList<AddressLookup::Match>& matches);

    // The auto-fill buttons of the owners and property windows: fills the target row's address
    // from the postcode row whose suburb or postcode is the typed text, asking through the pick
    // list when several are.
    static void AutoFill(RecordBinder& target, AddressLookup::By by, const QString& typed, int fillMode);

public slots:
    void FormShow();
    void FormClose();
    void AutoFillBtnClick();
    void CloseBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    static RecordBinder* targetOf(int fillMode);
    static void fill(RecordBinder& target, const AddressLookup::Match& match);

    QLabel* HeadingLabel;
    QTableView* AutoAddressDBGrid;
    QPushButton* AutoFillBtn;
    QPushButton* CloseBtn;
    QStandardItemModel* m_rows;
    QList<AddressLookup::Match> m_matches;
};

extern TAddressAutoFill* AddressAutoFill;

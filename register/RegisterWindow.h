#pragma once

#include <QList>
#include <QString>

#include <utility>

class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTableView;
class QWidget;
class LookupCombo;
class RecordBinder;

// What the register windows (owners, properties, postcodes) build alike: the named controls,
// the heading, the search row, the button row, the grid's captions and the country list.
namespace RegisterWindow {

// Gives a control its name, by which the handlers and the tests know it.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* heading(const QString& text, QWidget* parent);
// The window's picture (a number of the data module's 32-pixel list) beside its heading.
QHBoxLayout* titleRow(QLabel* heading, int picture, QWidget* parent);
QHBoxLayout* searchRow(QComboBox* field, QLineEdit* text, QWidget* parent);
// The window's commands on the left, Close on the right; EditBtn, AddBtn, DeleteBtn, SaveBtn,
// CancelBtn and CloseBtn get their pictures from the data module's 16-pixel list.
QHBoxLayout* buttonRow(const QList<QPushButton*>& commands, QPushButton* close);
// A read-only grid of every column, one row chosen at a time.
void prepareGrid(QTableView* grid);
// The grid's column headings: column name, caption.
void setCaptions(QSqlTableModel* model, const QList<std::pair<const char*, const char*>>& captions);
// Fills the box with every country name, keyed by the name.
void loadCountries(LookupCombo* box);

// The address of an owner or a property, with the auto-fill buttons beside suburb and postcode.
struct AddressControls {
    QLineEdit* street;
    QLineEdit* suburb;
    QPushButton* suburbAutoFill;
    QLineEdit* city;
    QLineEdit* state;
    QLineEdit* postcode;
    QPushButton* postcodeAutoFill;
    LookupCombo* country;
};
// The button beside suburb or postcode that fills the address from the postcode table.
QPushButton* autoFillButton(QWidget* parent, const char* name);
void addAddressRows(QFormLayout* form, const AddressControls& address);
void bindAddress(RecordBinder* binder, const AddressControls& address);
// The search box's entries (caption, column): the window's own around those of the address.
QList<std::pair<QString, QString>> addressSearch(const QList<std::pair<QString, QString>>& before,
                                                 const QList<std::pair<QString, QString>>& after);
// The grid's headings (column, caption): the window's own around those of the address columns.
QList<std::pair<const char*, const char*>> addressCaptions(const QList<std::pair<const char*, const char*>>& before,
                                                           const QList<std::pair<const char*, const char*>>& after);

} // namespace RegisterWindow

#pragma once

#include <QGroupBox>
#include <QList>
#include <QPair>

class QButtonGroup;

// A titled group of radio buttons, each standing for a stored value (for instance "Print" for
// "P"). No button is checked until a value is set or chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(const QString& title, QWidget* parent = nullptr);

    // Caption and stored value of each button, laid out in the given number of columns.
    void setItems(const QList<QPair<QString, QString>>& items, int columns = 1);

    // The checked button's value; empty when none is checked.
    QString value() const;
    // Checks the button of the value; an unknown or empty value checks none.
    void setValue(const QString& value);
    int itemIndex() const;

signals:
    // The user checked a button.
    void valueChosen(const QString& value);

private:
    QButtonGroup* m_buttons;
    QList<QPair<QString, QString>> m_items;
};

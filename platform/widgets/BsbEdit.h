#pragma once

#include <QLineEdit>

// A bank branch number: three digits, a hyphen, three digits. An empty edit shows "   -   " and
// stands for no BSB at all, which is not the same as "000-000".
class BsbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit BsbEdit(QWidget* parent = nullptr);

    // Empty when no digit is typed; otherwise the seven characters as shown, blanks as spaces.
    QString bsb() const;
    void setBsb(const QString& bsb);

    bool isBlank() const;
    bool isComplete() const;   // all six digits typed
};

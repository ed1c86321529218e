#pragma once

#include <QDateEdit>

// A date-only picker with a calendar drop-down, shown day first. Dates outside the range
// cannot be chosen.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // An invalid bound leaves that side open.
    void setRange(const QDate& minimum, const QDate& maximum);

    static constexpr const char* DisplayFormat = "dd/MM/yyyy";
};

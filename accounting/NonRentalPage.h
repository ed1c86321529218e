#pragma once

#include "accounting/NonRentalSelection.h"
#include "accounting/Receipting.h"

#include <QString>
#include <QWidget>

#include <optional>

// The controls the pages are made of.
class DatePicker;
class MoneyEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct NonRentalIncome;

// A page of the non-rental income window: one function (bond, deposit, other income, journal)
// with its own controls and its own Accept. The frame prepares the chosen page with setup() and
// hands Accept to process().
class NonRentalPage : public QWidget {
    Q_OBJECT
public:
    using Selection = NonRentalSelection;

    explicit NonRentalPage(QWidget* parent = nullptr);

    // Discards everything the page held and sets its dates.
    virtual void setup() = 0;
    // Validates, saves through the receipting procedure and returns true when saved (the
    // window then closes).
    virtual bool process() = 0;

    // How receipts are previewed before the final question; the report host's by default.
    void setPreview(Receipting::Preview preview) { m_preview = std::move(preview); }

    // The open month's dates are loaded; the picker shows today, or the month's first day
    // when the month starts after today, and nothing earlier can be picked.
    static void setPaymentDates(std::initializer_list<DatePicker*> pickers);

    // Shows the shared picker in lease or property mode; nothing when it was cancelled.
    static std::optional<Selection> pickSelection(bool property);

    // The selection panel's mini-HTML, every value escaped.
    static QString selectionHtml(const Selection& selection);

protected:
    // Runs the receipting procedure; true when it was saved.
    bool save(const Receipting::Operation& operation);

    // The page's one pick: shown in its read-only edit and its panel. A cancelled pick changes
    // nothing; true when a selection was accepted.
    bool pick(bool property, QLineEdit* edit, QLabel* panel);
    void clearSelection(QLineEdit* edit, QLabel* panel);
    const std::optional<Selection>& selection() const { return m_selection; }
    // No payment type, details, amount or comment.
    static void clearIncome(QComboBox* paymentType, QLineEdit* details, MoneyEdit* amount, QLineEdit* comments);
    // The money received as the page's controls hold it, on the page's pick.
    void readIncome(NonRentalIncome& income, const DatePicker* date, const QComboBox* paymentType, const QLineEdit* details,
                    const MoneyEdit* amount, const QLineEdit* comments) const;

private:
    Receipting::Preview m_preview;
    std::optional<Selection> m_selection;
};

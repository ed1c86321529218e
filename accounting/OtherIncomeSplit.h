#pragma once

#include "accounting/NonRentalIncome.h"
#include "accounting/Receipting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TDM;

// Other income of a lease without its window: the amount received ("O" row, with the fees the
// user chose) spent in the same operation over one to five items, each an expense, a payment or
// a payment to the owner. The items must add up to the amount received exactly.
class OtherIncomeSplit {
public:
    // One entry of the category drop-down. The letter and the GST flag travel with the grid
    // line as data; the text is only what the user reads.
    struct Category {
        QString letter;
        QString title;
        bool gst = false;
        QString text() const;
    };

    struct Item {
        QDate date;
        QString type;              // one of itemTypes(), or empty
        QString categoryLetter;    // empty: no category
        bool categoryGst = false;
        QString details;
        Money amount;
    };

    // What the user entered: the income received on the picked lease, and its items.
    struct Entry : NonRentalIncome {
        // Unset: no YES/NO choice made.
        std::optional<bool> commission, management, userDefined;
        QList<Item> items;
    };

    // The cells of an item line that failed their checks.
    struct ItemMarks {
        bool date = false;
        bool type = false;
        bool category = false;
        bool details = false;
        bool amount = false;
    };

    static constexpr int MaxItems = 5;
    static constexpr const char* Expense = "Expense";
    static constexpr const char* Heading = "Other transaction could not be accepted because:\n";
    static constexpr const char* Question = "Click YES to Save this OTHER OR click NO to Cancel.";

    explicit OtherIncomeSplit(TDM& dm) : m_dm(dm) {}

    // "Expense", "Payment", "Owner Payment".
    static QStringList itemTypes();
    // The expense categories in letter order.
    QList<Category> categories() const;

    // The GST contained in the item's amount, to the cent as the grid shows it: none without a
    // category or when the category carries no GST.
    Money gst(const Item& item) const;
    // Amount paid less the items' amounts.
    static Money balance(Money amountPaid, const QList<Item>& items);
    // Green: something was paid and all of it is spent.
    static bool balanced(Money amountPaid, const QList<Item>& items);

    // The failed checks of Accept in order, the balance worked out afresh from the items;
    // marks gets one entry per item line.
    QStringList validate(const Entry& entry, QList<ItemMarks>* marks = nullptr) const;

    Receipting::Operation operation(const Entry& entry) const;

private:
    void writeRows(const Entry& entry, const QString& ref) const;

    TDM& m_dm;
};

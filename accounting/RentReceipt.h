#pragma once

#include "accounting/Receipting.h"
#include "platform/money/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDM;

// The rent receipt of one lease without its window: the lease as the receipt shows it, its
// unpaid periods oldest first, the tenant service charges awaiting payment, the checks of
// Accept and the rows, receipt and updates that receipting the rent writes.
class RentReceipt {
public:
    struct Lease {
        qint64 leaseID = 0;
        QString propertyID;
        qint64 ownerID = 0;
        QString property;        // street, then each further address part that is not blank
        QString tenants;         // the tenants' names joined with ", "
        QString payPeriodName;   // empty for an unknown pay period code
        bool useATS = false;
        QString atsDetails;
        Money atsAmount;
    };

    struct Period {
        qint64 rentID = 0;
        QDate datefrom;
        QDate dateto;
        Money rentdue;
    };

    // A charge that a completed tenant task left for the rent receipt to collect.
    struct Charge {
        QString tasklinkID;
        QString description;
        QString paymentType;
        Money amount;
        bool ticked = false;
        qint64 taskID = 0;
    };

    // What the user entered in the window.
    struct Entry {
        QDate datePaid;
        QString details;
        QString paymentType;
        bool includeATS = false;
        QString atsDetails;
        QString atsPaymentType;
        Money atsAmount;
        QList<Charge> charges;   // every grid line, ticked or not
        QString comments;
    };

    // The cells of a ticked grid line that failed their checks.
    struct ChargeMarks {
        bool description = false;
        bool paymentType = false;
        bool amount = false;
    };

    static constexpr int MaxTickedCharges = 5;
    static constexpr const char* Heading = "The Rent cannot be received because:\n";
    static constexpr const char* Question = "Click YES to Save this Rent Receipt OR click NO to Cancel.";
    static constexpr const char* DateFormat = "dd/MM/yyyy";

    RentReceipt(TDM& dm, qint64 leaseID) : m_dm(dm), m_leaseID(leaseID) {}

    // Reads the lease; false when it no longer exists.
    bool loadLease();
    const Lease& lease() const { return m_lease; }

    // The charges awaiting payment, unticked, in the order they were linked.
    QList<Charge> loadCharges() const;

    // Reads the unpaid periods again, oldest first, and receipts the first `periods` of them
    // (at least one while any is unpaid).
    void loadUnpaid(int periods);
    int unpaidCount() const { return int(m_unpaid.size()); }
    int selectedPeriods() const { return m_selected; }
    Money rent() const;
    // The oldest period unpaid at the last reading; kept when none is left.
    QDate firstUnpaidDate() const { return m_firstUnpaid; }
    QDate paidToDate() const;
    // "Rent Paid " + the first period's start + " - " + the last selected period's end.
    QString rentDetails() const;

    // Whether a later period is already paid while the oldest is not: the window then
    // receipts one period at a time, and checks that very period at Accept.
    bool laterPeriodPaid() const;
    void setOnePeriodAtATime(bool one) { m_oneAtATime = one; }
    bool onePeriodAtATime() const { return m_oneAtATime; }

    static Money total(Money rent, const Entry& entry);
    static int tickedCount(const QList<Charge>& charges);

    // The failed checks of Accept in order; marks gets one entry per grid line.
    QStringList validate(const Entry& entry, QList<ChargeMarks>* marks = nullptr) const;
    // Whether another workstation took this rent since the last reading: the check's line.
    QStringList takenElsewhere() const;

    // Receipting the rent, ready for the receipting procedure.
    Receipting::Operation operation(const Entry& entry) const;

private:
    void writeRows(const Entry& entry, const QString& ref) const;
    ReceiptRow receipt(const Entry& entry) const;
    void markPaid(const Entry& entry, const QString& ref) const;
    bool paidFrom(const char* sql) const;
    QString takenLine() const;

    TDM& m_dm;
    qint64 m_leaseID;
    Lease m_lease;
    QList<Period> m_unpaid;
    int m_selected = 0;
    QDate m_firstUnpaid;
    bool m_oneAtATime = false;
};

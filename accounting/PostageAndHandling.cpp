/*
 * Charges postage and handling at the month end. It offers default details, checks the user's date
 * and details against the period, and `charge()` writes the rows. `charge()` first reads one
 * candidate per owner for the `TDM` period, then inside one savepoint inserts a "P" expense for
 * each owner whose fee is positive and whose property `OKToChargePostHanding` accepts. GST comes
 * from `TDM::WorkOutTax`, whose net, tax and gross are bound straight after each call.
 */
#include "accounting/PostageAndHandling.h"

#include "platform/db/Query.h"
#include "platform/db/Savepoint.h"
#include "shell/DataModule.h"

#include <QLocale>

namespace {

// One row per owner with an open row of the period, voided ones too. The charge goes on the
// owner's lowest property code among those rows, so the same run always picks the same one.
constexpr const char* SelectOwners = R"(
SELECT trans.ownerID, MIN(trans.propertyID), owner.postageandhandling
FROM trans
JOIN owner ON owner.ownerID = trans.ownerID
WHERE trans."date" >= ?
  AND trans."date" <= ?
  AND trans.eomID IS NULL
GROUP BY trans.ownerID
ORDER BY trans.ownerID
)";

// Category 'P', transaction type 'E' and payment type '-' are fixed. The rest is bound per owner.
constexpr const char* InsertCharge = R"(
INSERT INTO trans (propertyID, ownerID, "date", ref, detail, net, tax, gross, category, transtype, paymenttype)
VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'P', 'E', '-')
)";

struct Candidate {
    qint64 ownerID;
    QString propertyID;
    Money fee;
};

} // namespace

QString PostageAndHandling::proposedDetails(const QDate& end)
{
    // The details end with the period's month abbreviation and four-digit year, in the current
    // locale.
    return QStringLiteral("Postage & Handling for ") + QLocale().toString(end, QStringLiteral("MMM yyyy"));
}

QStringList PostageAndHandling::validate(const QDate& date, const QString& details, const QDate& start,
                                         const QDate& end)
{
    QStringList lines;
    // Both ends of the period are inclusive.
    if (date < start || date > end)
        lines << QStringLiteral("The Postage and Handling date must be within the current period.");
    if (details.trimmed().isEmpty())
        lines << QStringLiteral("The details field must contain some information");
    return lines;
}

int PostageAndHandling::charge(TDM& dm, const QDate& date, const QString& details, bool withGST,
                               const std::function<void(int done, int total)>& progress)
{
    QList<Candidate> owners;
    Query select(dm.db(), QString::fromLatin1(SelectOwners));
    // The period comes from the data module, not from the `date` argument, which only dates the
    // rows.
    select.bind(dm.EOMStart.date()).bind(dm.EOMEnd.date());
    select.exec();
    while (select.next())
        owners << Candidate{select.integer(0), select.text(1), select.money(2)};

    Savepoint step(dm.QuorvalenDatabase, QStringLiteral("postage_handling"));
    // "P" followed by the charge date as yyMMdd, shared by every charge of the run.
    const QString ref = QStringLiteral("P") + date.toString(QStringLiteral("yyMMdd"));
    Query insert(dm.db(), QString::fromLatin1(InsertCharge));
    int charged = 0;
    int done = 0;
    for (const Candidate& owner : owners) {
        // Owners with no positive fee, or whose property is refused, are skipped without a row.
        if (owner.fee > Money() && dm.OKToChargePostHanding(owner.propertyID)) {
            // Sets `NetAmount`, `TaxAmount` and `GrossAmount` on `dm` from the fee, with or
            // without GST as `withGST` says.
            dm.WorkOutTax(withGST, owner.fee);
            insert.bind(owner.propertyID).bind(owner.ownerID).bind(date).bind(ref).bind(details)
                .bind(dm.NetAmount).bind(dm.TaxAmount).bind(dm.GrossAmount).exec();
            ++charged;
        }
        // Counts every owner, charged or skipped, so that `done` reaches `total` at the end.
        if (progress)
            progress(++done, int(owners.size()));
    }
    step.Release();
    return charged;
}

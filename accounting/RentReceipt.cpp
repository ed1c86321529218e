/*
 * Reads one lease, its unpaid rent periods and the completed tenant task charges awaiting
 * collection, then builds the receipting operation that checks the entry, writes the trust ledger
 * rows, produces the receipt and marks the periods and charges paid. loadLease and loadUnpaid fill
 * the state (m_lease, m_unpaid, m_selected, m_firstUnpaid) that rent, paidToDate, rentDetails,
 * writeRows, receipt and markPaid read, so they must run first. The operation's lambdas capture
 * the entry by value but this by pointer, so the RentReceipt must outlive the operation. Another
 * workstation's receipting is caught twice: by takenElsewhere's query and by markPaid's guarded
 * updates, which throw ReceiptRefused.
 */
#include "accounting/RentReceipt.h"

#include "accounting/ReceiptRefused.h"
#include "accounting/TrustLedger.h"
#include "platform/db/Query.h"
#include "shell/DataModule.h"

namespace {

// loadLease reads these columns by name, so renaming one here means renaming it there too.
constexpr const char* SelectLease = R"(
SELECT leaseID, propertyID, ownerID,
       property_street, property_suburb, property_city, property_state, property_postcode, property_country,
       tenantname1, tenantname2, tenantname3, payperiod, useATScharge, ATSdetails, ATSamount
FROM lease
WHERE leaseID = ?
)";

// Linked in order: tasklink's rowid is the order the links were made.
constexpr const char* SelectCharges = R"(
SELECT tasklink.tasklinkID, task.title, tasklink.amount, tasklink.taskID
FROM tasklink
LEFT JOIN task ON task.taskID = tasklink.taskID
WHERE task.tasktype = 'T'
  AND task.status = 'Completed'
  AND tasklink.paid = 0
  AND tasklink.amount > 0
  AND tasklink.ID = ?
ORDER BY tasklink.rowid
)";

// Status 0 is unpaid, as MarkPeriodPaid sets 1 and only touches rows still at 0; rentID breaks
// ties between periods with the same start so the order is stable between readings.
constexpr const char* SelectUnpaid = R"(
SELECT rentID, datefrom, dateto, rentdue
FROM rent
WHERE leaseID = ?
  AND status = 0
ORDER BY datefrom, rentID
)";

// Any paid period starting on or after the oldest unpaid one: both laterPeriodPaid's test and,
// when not one period at a time, the sign that the rent was taken elsewhere.
constexpr const char* PaidFromDate = R"(
SELECT 1
FROM rent
WHERE leaseID = ?
  AND status = 1
  AND datefrom >= ?
LIMIT 1
)";

// Only the oldest unpaid period itself, for one-period-at-a-time mode where later periods were
// already paid at reading time.
constexpr const char* PaidOnDate = R"(
SELECT 1
FROM rent
WHERE leaseID = ?
  AND status = 1
  AND datefrom = ?
LIMIT 1
)";

// Each statement touches one row that is still unpaid, or none when another workstation got
// there first.
constexpr const char* MarkPeriodPaid = R"(
UPDATE rent
SET status = 1, ref = ?
WHERE rentID = ?
  AND leaseID = ?
  AND status = 0
)";

// Stores the amount actually collected from the entry's grid line along with the paid flag.
constexpr const char* MarkChargePaid = R"(
UPDATE tasklink
SET amount = ?, paid = 1
WHERE tasklinkID = ?
  AND paid = 0
)";

// Whitespace-only text counts as blank.
bool notBlank(const QString& text)
{
    return !text.trimmed().isEmpty();
}

// QHash::value gives an empty string for any code not listed.
QString payPeriodName(const QString& code)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("D"), QStringLiteral("Daily")},
        {QStringLiteral("W"), QStringLiteral("Weekly")},
        {QStringLiteral("F"), QStringLiteral("Fortnightly")},
        {QStringLiteral("M"), QStringLiteral("Monthly")},
        {QStringLiteral("C"), QStringLiteral("Calendar month")},
        {QStringLiteral("I"), QStringLiteral("Day in month")},
    };
    return names.value(code);
}

// The charges collected with the rent: ticked lines with an amount, in grid order.
QList<RentReceipt::Charge> collected(const QList<RentReceipt::Charge>& charges)
{
    QList<RentReceipt::Charge> out;
    // validate refuses any ticked line whose amount is not positive, so after a passing check this
    // keeps exactly the ticked lines.
    for (const auto& charge : charges)
        if (charge.ticked && charge.amount > Money())
            out << charge;
    return out;
}

} // namespace

bool RentReceipt::loadLease()
{
    Query q(m_dm.db(), QString::fromLatin1(SelectLease));
    q.bind(m_leaseID);
    // m_lease is left as it was when the lease row is gone.
    if (!q.execFirst())
        return false;
    Lease lease;
    lease.leaseID = q.integer("leaseID");
    lease.propertyID = q.text("propertyID");
    lease.ownerID = q.integer("ownerID");
    lease.property = q.text("property_street");
    // The street is always kept; each other part is added only when not blank, e.g. street "1 High
    // St", blank suburb, city "Town" gives "1 High St, Town".
    for (const char* part : {"property_suburb", "property_city", "property_state", "property_postcode", "property_country"})
        if (notBlank(q.text(part)))
            lease.property += QStringLiteral(", ") + q.text(part);
    lease.tenants = q.text("tenantname1");
    for (const char* tenant : {"tenantname2", "tenantname3"})
        if (notBlank(q.text(tenant)))
            lease.tenants += QStringLiteral(", ") + q.text(tenant);
    lease.payPeriodName = payPeriodName(q.text("payperiod"));
    lease.useATS = q.flag("useATScharge");
    lease.atsDetails = q.text("ATSdetails");
    lease.atsAmount = q.money("ATSamount");
    m_lease = lease;
    return true;
}

QList<RentReceipt::Charge> RentReceipt::loadCharges() const
{
    Query q(m_dm.db(), QString::fromLatin1(SelectCharges));
    q.bind(m_leaseID).exec();
    QList<Charge> charges;
    while (q.next()) {
        Charge charge;
        // Columns by position, in SelectCharges' order; ticked and paymentType keep their defaults
        // for the window to fill.
        charge.tasklinkID = q.text(0);
        charge.description = q.text(1);
        charge.amount = q.money(2);
        charge.taskID = q.integer(3);
        charges << charge;
    }
    return charges;
}

void RentReceipt::loadUnpaid(int periods)
{
    Query q(m_dm.db(), QString::fromLatin1(SelectUnpaid));
    q.bind(m_leaseID).exec();
    // Cleared first so a second call reflects only what is unpaid now.
    m_unpaid.clear();
    while (q.next())
        m_unpaid << Period{q.integer(0), q.date(1), q.date(2), q.money(3)};
    // With nothing unpaid the previous first unpaid date stays, so takenElsewhere can still test
    // from it.
    if (!m_unpaid.isEmpty())
        m_firstUnpaid = m_unpaid.first().datefrom;
    // Clamped to the unpaid count: with 3 unpaid, 0 gives 1 and 7 gives 3; with none unpaid the
    // result is 0.
    m_selected = m_unpaid.isEmpty() ? 0 : std::clamp(periods, 1, int(m_unpaid.size()));
}

Money RentReceipt::rent() const
{
    // Selected periods are always the first m_selected, oldest first: two periods of 400 give 800.
    Money sum;
    for (int i = 0; i < m_selected; ++i)
        sum += m_unpaid[i].rentdue;
    return sum;
}

QDate RentReceipt::paidToDate() const
{
    // An invalid QDate when no period is selected.
    return m_selected > 0 ? m_unpaid[m_selected - 1].dateto : QDate();
}

QString RentReceipt::rentDetails() const
{
    const QString format = QString::fromLatin1(DateFormat);
    const QDate first = m_selected > 0 ? m_unpaid.first().datefrom : QDate();
    return QStringLiteral("Rent Paid ") + first.toString(format) + QStringLiteral(" - ") + paidToDate().toString(format);
}

bool RentReceipt::paidFrom(const char* sql) const
{
    Query q(m_dm.db(), QString::fromLatin1(sql));
    // Bound in the order of the placeholders in both PaidFromDate and PaidOnDate: lease, then
    // date.
    q.bind(m_leaseID).bind(m_firstUnpaid);
    return q.execFirst();
}

bool RentReceipt::laterPeriodPaid() const
{
    return paidFrom(PaidFromDate);
}

QString RentReceipt::takenLine() const
{
    return m_oneAtATime
        ? QStringLiteral("Another user has already taken rent for this rent item since you entered this screen!")
        : QStringLiteral("Another user has already taken rent on this lease since you entered this screen!");
}

QStringList RentReceipt::takenElsewhere() const
{
    // In one-at-a-time mode later periods were already paid when read, so only the oldest unpaid
    // period being paid now counts as taken.
    if (paidFrom(m_oneAtATime ? PaidOnDate : PaidFromDate))
        return {takenLine()};
    return {};
}

Money RentReceipt::total(Money rent, const Entry& entry)
{
    // Adds every ticked line, e.g. rent 800, ATS 20 and ticked charges 50 and 30 give 900.
    Money sum = rent;
    if (entry.includeATS)
        sum += entry.atsAmount;
    for (const auto& charge : entry.charges)
        if (charge.ticked)
            sum += charge.amount;
    return sum;
}

int RentReceipt::tickedCount(const QList<Charge>& charges)
{
    return int(std::count_if(charges.begin(), charges.end(), [](const Charge& c) { return c.ticked; }));
}

QStringList RentReceipt::validate(const Entry& entry, QList<ChargeMarks>* marks) const
{
    // The taken line, when present, is always the first reason listed.
    QStringList lines = takenElsewhere();
    if (entry.paymentType.isEmpty())
        lines << QStringLiteral("A Payment Type must be selected");
    if (!notBlank(entry.details))
        lines << QStringLiteral("The Details must be entered");
    if (entry.includeATS) {
        if (!notBlank(entry.atsDetails))
            lines << QStringLiteral("The ATS details must be entered");
        if (entry.atsAmount.isZero())
            lines << QStringLiteral("The ATS amount is invalid");
        if (entry.atsPaymentType.isEmpty())
            lines << QStringLiteral("An ATS Payment Type must be selected");
    }
    // Cleared and then given one entry per grid line, all false for unticked lines, so marks index
    // matches grid row index.
    if (marks)
        marks->clear();
    for (int i = 0; i < entry.charges.size(); ++i) {
        const Charge& charge = entry.charges[i];
        ChargeMarks failed;
        if (charge.ticked) {
            const QString n = QString::number(i + 1);
            failed = {!notBlank(charge.description), !notBlank(charge.paymentType), charge.amount <= Money()};
            if (failed.description)
                lines << QStringLiteral("ATS description missing from line ") + n;
            if (failed.paymentType)
                lines << QStringLiteral("ATS Payment type missing from line ") + n;
            if (failed.amount)
                lines << QStringLiteral("ATS Amount missing from line ") + n;
        }
        if (marks)
            *marks << failed;
    }
    return lines;
}

Receipting::Operation RentReceipt::operation(const Entry& entry) const
{
    Receipting::Operation op;
    op.heading = QString::fromLatin1(Heading);
    // check runs the full validation without marks, while recheck repeats only the taken test.
    op.check = [this, entry] { return validate(entry); };
    op.recheck = [this] { return takenElsewhere(); };
    op.writeRows = [this, entry](const QString& ref) { writeRows(entry, ref); };
    op.receipt = [this, entry](const QString&) { return receipt(entry); };
    op.afterReceipt = [this, entry](const QString& ref) { markPaid(entry, ref); };
    op.question = QString::fromLatin1(Question);
    return op;
}

void RentReceipt::writeRows(const Entry& entry, const QString& ref) const
{
    TrustLedger ledger(m_dm);
    TransRow rent;
    rent.leaseID = m_lease.leaseID;
    rent.propertyID = m_lease.propertyID;
    rent.ownerID = m_lease.ownerID;
    rent.date = entry.datePaid;
    rent.ref = ref;
    rent.detail = entry.details;
    rent.gross = this->rent();
    rent.transtype = QStringLiteral("R");
    rent.paymenttype = entry.paymentType;
    // Fees are charged on the rent row only; the ATS and task charge rows are inserted without
    // them.
    ledger.chargeFees(rent, TrustLedger::Fees::all());
    ledger.insert(rent);

    // Each charge becomes a transtype "A" row sharing the rent row's lease, date and reference.
    auto charge = [&](const QString& detail, Money amount, const QString& paymentType, std::optional<qint64> taskID) {
        TransRow row;
        row.leaseID = m_lease.leaseID;
        row.propertyID = m_lease.propertyID;
        row.ownerID = m_lease.ownerID;
        row.date = entry.datePaid;
        row.ref = ref;
        row.detail = detail;
        row.gross = amount;
        row.transtype = QStringLiteral("A");
        row.paymenttype = paymentType;
        row.taskID = taskID;
        ledger.insert(row);
    };
    if (entry.includeATS)
        charge(entry.atsDetails, entry.atsAmount, entry.atsPaymentType, std::nullopt);
    for (const Charge& c : collected(entry.charges))
        charge(c.description, c.amount, c.paymentType, c.taskID);
}

ReceiptRow RentReceipt::receipt(const Entry& entry) const
{
    ReceiptRow r;
    r.date = entry.datePaid;
    r.lessors = m_dm.GetOwnerName(m_lease.ownerID);
    r.tenants = m_lease.tenants;
    r.property = m_lease.property;
    r.lines[0] = ReceiptLine{entry.details, rent(), entry.paymentType};
    if (entry.includeATS)
        r.lines[1] = ReceiptLine{entry.atsDetails, entry.atsAmount, entry.atsPaymentType};
    int line = 2;
    for (const Charge& c : collected(entry.charges))
        r.lines[line++] = ReceiptLine{c.description, c.amount, c.paymentType};
    r.comments = entry.comments;
    r.receipttype = QStringLiteral("Rent");
    return r;
}

void RentReceipt::markPaid(const Entry& entry, const QString& ref) const
{
    // Exactly the periods and charges receipted, each still unpaid: anything less means another
    // workstation took them, and the whole receipt is refused.
    const QStringList taken = {takenLine()};
    // Nothing selected means nothing left to mark, which is treated the same as rent taken
    // elsewhere.
    if (m_selected == 0)
        throw ReceiptRefused(taken);
    for (int i = 0; i < m_selected; ++i) {
        Query q(m_dm.db(), QString::fromLatin1(MarkPeriodPaid));
        q.bind(ref).bind(m_unpaid[i].rentID).bind(m_leaseID).exec();
        // Zero rows means the period was paid, or is gone, since it was read.
        if (q.rowsAffected() != 1)
            throw ReceiptRefused(taken);
    }
    for (const Charge& c : collected(entry.charges)) {
        Query q(m_dm.db(), QString::fromLatin1(MarkChargePaid));
        // Amount then ID, matching the SET and WHERE placeholders of MarkChargePaid.
        q.bind(c.amount).bind(c.tasklinkID).exec();
        if (q.rowsAffected() != 1)
            throw ReceiptRefused(taken);
    }
}

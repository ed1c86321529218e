// Times the month end's machine steps on a generated agency, month after month:
//     bench_monthend [owners] [months]
// Each month runs in one transaction as the main window holds it: postage and handling, the
// reconciliation statement, owner payments, the statement again, the bank file, the lock and
// the next period.

#include "accounting/AbaFile.h"
#include "accounting/MonthLock.h"
#include "accounting/OwnerPayments.h"
#include "accounting/PostageAndHandling.h"
#include "accounting/ReconciliationStatement.h"
#include "platform/db/Query.h"
#include "shell/DataModule.h"
#include "tests/support/GeneratedAgency.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// Shared output stream for every line of the table that main prints.
QTextStream out(stdout);

// Records the duration of each timed step in call order, so laps()[i] lines up with the i-th
// timing column of the printed row.
class Stopwatch {
public:
    // Runs step once, appends its wall time in milliseconds to m_laps and passes its result back.
    // A step's value, such as the count charged, can then be printed while its cost is recorded.
    // Dividing nsecsElapsed by 1e6 keeps fractions: 2,500,000 ns becomes 2.5 ms.
    template <typename Step>
    auto time(Step step)
    {
        QElapsedTimer timer;
        timer.start();
        auto result = step();
        m_laps << timer.nsecsElapsed() / 1e6;
        return result;
    }
    QList<double> laps() const { return m_laps; }

private:
    QList<double> m_laps;
};

// Runs a one-value SQL query and returns its first column as an integer, or 0 when no row comes
// back.
qint64 count(TDM& dm, const QString& sql)
{
    Query q(dm.db(), sql);
    return q.execFirst() ? q.integer(0) : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const AgencyGenerator::Size size = GeneratedAgency::ownersAndMonths(app.arguments());

    // The agency is built before any timing starts, and its generation time is reported on its own
    // line.
    GeneratedAgency generated(size);
    TDM& dm = generated.dm;
    const AgencyGenerator::Summary& agency = generated.summary;
    out << "Agency: " << agency.owners << " owners, " << agency.properties << " properties and leases, "
        << agency.transactions << " transactions over " << size.months << " months (generated in "
        << generated.generationMs << " ms)\n\n";
    out << "month     open rows  charged  statement  paid    postage  recon 1  payments  recon 2  bank file  lock  commit  (ms)\n";

    // One running total per timed step. The seven slots match the seven watch.time calls in each
    // month and the seven names printed at the end.
    QList<double> totals(7, 0.0);
    for (int m = 0; m < size.months; ++m) {
        // The period's dates are reloaded every month because the lock step saves the next period
        // before the commit.
        dm.GetCurrentEOMDates();
        const QDate start = dm.EOMStart.date();
        const QDate end = dm.EOMEnd.date();
        // Untimed. Counts rows not yet attached to an end of month and dated on or before the
        // period end: the load the month's steps face.
        const qint64 open = count(dm, QStringLiteral("SELECT COUNT(*) FROM trans WHERE eomID IS NULL AND \"date\" <= '%1'")
                                          .arg(end.toString(Qt::ISODate)));
        Stopwatch watch;
        // Every step up to the commit lap runs inside this one transaction, so the commit lap
        // measures writing out the whole month.
        dm.QuorvalenDatabase.StartTransaction();
        const int charged = watch.time([&] {
            return PostageAndHandling::charge(dm, end, PostageAndHandling::proposedDetails(end), dm.ExpenseCatGST(QStringLiteral("P")));
        });
        const int groups = watch.time([&] { return ReconciliationStatement::produceForOpenPeriod(dm); });
        const int paid = watch.time([&] { return OwnerPayments::post(dm.QuorvalenDatabase, OwnerPayments::load(dm.QuorvalenDatabase), end); });
        // The statement is produced a second time after the payments, and its result is discarded.
        watch.time([&] { return ReconciliationStatement::produceForOpenPeriod(dm); });
        watch.time([&] {
            const AbaFile file(AbaFile::Agency::fromOptions(dm.QuorvalenDatabase), AbaFile::Direction::PayOwners, end);
            file.writeWorkFile(dm, OwnerPayments::bankFileDetails(dm.QuorvalenDatabase));
            return 0;
        });
        watch.time([&] {
            const MonthLock::Result r = MonthLock::lock(dm, start.toString(QStringLiteral("MMM yyyy")) + QStringLiteral(" End of Month"),
                                                        QDateTime::currentDateTime());
            // The next period runs from the day after end to the day before the same date one
            // month on. For end 2024-01-31 it gives 2024-02-01 to 2024-02-29.
            MonthLock::saveNextPeriod(dm.QuorvalenDatabase, end.addDays(1), end.addDays(1).addMonths(1).addDays(-1));
            return r.eomID;
        });
        watch.time([&] { dm.QuorvalenDatabase.Commit(); return 0; });

        const QList<double> laps = watch.laps();
        out << start.toString(QStringLiteral("yyyy-MM")) << qSetFieldWidth(12) << open << qSetFieldWidth(9) << charged
            << qSetFieldWidth(11) << groups << qSetFieldWidth(6) << paid << qSetFieldWidth(0);
        // Laps print as whole milliseconds from here on.
        out.setRealNumberNotation(QTextStream::FixedNotation);
        out.setRealNumberPrecision(0);
        for (qsizetype i = 0; i < laps.size(); ++i) {
            // The first timing column is wider so that it sits under its header after the count
            // columns.
            out << qSetFieldWidth(i == 0 ? 11 : 9) << laps[i] << qSetFieldWidth(0);
            totals[i] += laps[i];
        }
        out << "\n";
    }
    out << "\nmean per month (ms):";
    const char* names[] = {"postage", "recon 1", "payments", "recon 2", "bank file", "lock", "commit"};
    double all = 0;
    for (qsizetype i = 0; i < totals.size(); ++i) {
        // Mean of each step over all months. The whole month is the sum of these means.
        out << ' ' << names[i] << ' ' << totals[i] / size.months << ';';
        all += totals[i];
    }
    out << " whole month " << all / size.months << "\n";
    return 0;
}

// Times the main window's dashboard refills on a generated agency: every filter of each
// dashboard, each keystroke of a typed search and a date range. A refill is what the grid
// waits for: the count of rows found and the first page of them.
//     bench_dashboards [owners] [rent rows per lease] [tasks] [runs]
// Each owner has two properties, and each property two leases.

#include "platform/db/Query.h"
#include "shell/DashboardModel.h"
#include "shell/DataModule.h"
#include "shell/LeaseDashboard.h"
#include "shell/RentDashboard.h"
#include "shell/TaskDashboard.h"
#include "tests/support/GeneratedAgency.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {

// Shared by every timing: the output, the refills per measurement (from the fourth argument) and
// the slowest median so far, which is printed at the end.
QTextStream out(stdout);
int runs = 7;
double worst = 0;

// Takes the list by value, so sorting leaves the caller's laps alone. With an even count it picks
// the upper middle one: of 4 laps, index 2.
double median(QList<double> laps)
{
    std::sort(laps.begin(), laps.end());
    return laps[laps.size() / 2];
}

void time(QSqlDatabase& db, DashboardModel& model, const QString& label, const DashboardCriteria& criteria)
{
    QList<double> laps;
    int found = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Only the count from the last run is printed.
        found = model.refill(db, criteria);
        // Reading one cell makes the model load its first page, so the lap covers what the grid
        // waits for.
        model.index(0, 0).data();   // the first page as the grid shows it
        laps << timer.nsecsElapsed() / 1e6;
    }
    const double ms = median(laps);
    worst = std::max(worst, ms);
    // The label is padded to 34 characters and left-aligned; the time is 8 wide with two decimals.
    out << QStringLiteral("  %1 %2 ms  (%3 rows)\n").arg(label, -34).arg(ms, 8, 'f', 2).arg(found);
    out.flush();
}

void dashboard(QSqlDatabase& db, const QString& name, std::unique_ptr<DashboardSource> source,
               const QStringList& filters, int defaultFilter, const QString& typed, const QDateTime& now)
{
    out << name << "\n";
    DashboardModel model(std::move(source));
    for (int f = 0; f < filters.size(); ++f)
        time(db, model, QStringLiteral("filter \"%1\"").arg(filters[f]), {QString(), f, false, {}, {}, now});
    // One refill for each keystroke: "roof 12" gives seven searches, from "r" to "roof 12".
    for (int n = 1; n <= typed.size(); ++n)
        time(db, model, QStringLiteral("search \"%1\" (%2)").arg(typed.left(n), filters[defaultFilter]),
             {typed.left(n), defaultFilter, false, {}, {}, now});
    time(db, model, QStringLiteral("search \"%1\", all").arg(typed), {typed, 0, false, {}, {}, now});
    // A one-month range ending today: on the 15th, it starts on the 15th of the month before.
    time(db, model, QStringLiteral("date range of a month (%1)").arg(filters[0]),
         {QString(), 0, true, now.date().addMonths(-1), now.date(), now});
    time(db, model, QStringLiteral("date range of a month (%1)").arg(filters[defaultFilter]),
         {QString(), defaultFilter, true, now.date().addMonths(-1), now.date(), now});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    AgencyGenerator::Size size;
    size.owners = 1250;
    size.rentPerLease = 200;
    size.tasks = 20000;
    // A bad argument becomes 0 through toInt; runs is kept at 1 or more so that median always has
    // a lap.
    if (args.size() > 1)
        size.owners = args[1].toInt();
    if (args.size() > 2)
        size.rentPerLease = args[2].toInt();
    if (args.size() > 3)
        size.tasks = args[3].toInt();
    if (args.size() > 4)
        runs = std::max(1, args[4].toInt());

    GeneratedAgency generated(size);
    TDM& dm = generated.dm;
    const AgencyGenerator::Summary& made = generated.summary;
    out << "Database " << dm.QuorvalenDatabase.filePath() << "\n";
    out << "Generated " << made.leases << " leases, " << made.rentRows << " rent rows, " << made.tasks << " tasks, "
        << made.transactions << " trust rows in " << generated.generationMs / 1000.0 << " s\n";
    out << "Median of " << runs << " refills (count and first page):\n";

    // A fixed ten o'clock on the generator's own today, so the overdue and active filters see the
    // same clock on every run.
    const QDateTime now(AgencyGenerator::today(size), QTime(10, 0));
    QSqlDatabase& db = dm.db();
    dashboard(db, QStringLiteral("Rent"), std::make_unique<RentDashboard>(), RentDashboard::filterItems(),
              RentDashboard::OverDue, AgencyGenerator::propertyCode(12), now);
    dashboard(db, QStringLiteral("Tasks"), std::make_unique<TaskDashboard>(), TaskDashboard::filterItems(),
              TaskDashboard::OverDue, QStringLiteral("roof 12"), now);
    dashboard(db, QStringLiteral("Leases"), std::make_unique<LeaseDashboard>(), LeaseDashboard::filterItems(),
              LeaseDashboard::Active, AgencyGenerator::propertyCode(12), now);
    out << "Slowest median: " << QString::number(worst, 'f', 2) << " ms\n";
    return 0;
}

/*
 * Supplies the task tab's query parts and row formatting to the shared dashboard code. statement
 * builds the conditions and their bound values side by side. sortExpression maps header columns to
 * SQL. row turns one result into cells, picture, colour and a balloon.
 */
#include "shell/TaskDashboard.h"

#include "platform/db/Query.h"
#include "shell/DisplayText.h"
#include "shell/TaskCodes.h"

namespace {

constexpr const char* Columns = R"(
task.taskID, task.tasktype, task.title, task.description, task.date_created, task.date_due, task.status
)";

constexpr const char* From = R"(
FROM task
)";

constexpr int BalloonDescriptionLength = 100;

// Picture 0 covers general tasks and any unknown type.
int typePicture(const QString& code)
{
    if (code == TaskCodes::Property)
        return 1;
    if (code == TaskCodes::Tenant)
        return 2;
    return 0;
}

} // namespace

QStringList TaskDashboard::filterItems()
{
    return {QStringLiteral("ALL"), QStringLiteral("Due Today"), QStringLiteral("Over Due"),
            QStringLiteral("Not Due (future)"), QStringLiteral("Alarm Reminders")};
}

DashboardSource::Statement TaskDashboard::statement(const DashboardCriteria& c) const
{
    Statement s;
    s.columns = QString::fromLatin1(Columns);
    s.from = QString::fromLatin1(From);
    s.detailFrom = s.from;
    if (c.searching()) {
        // The pattern is bound twice, once for each ?.
        s.conditions << QStringLiteral("(LOWER(task.title) LIKE ? OR LOWER(task.description) LIKE ?)");
        s.values << c.pattern() << c.pattern();
    }
    // A due moment is on a day when it lies from that day's start to the next day's.
    const QVariant today = Query::dateValue(c.now.date());
    const QVariant tomorrow = Query::dateValue(c.now.date().addDays(1));
    const QVariant now = Query::dateTimeValue(c.now);
    const QStringList open = {QStringLiteral("task.status <> 'Completed'"), QStringLiteral("task.status <> 'Cancelled'")};
    switch (c.filter) {
    // Due Today runs from the start of today up to, but not including, the start of tomorrow, and
    // leaves out closed tasks.
    case DueToday:
        s.conditions << QStringLiteral("task.date_due >= ?") << QStringLiteral("task.date_due < ?") << open;
        s.values << today << tomorrow;
        break;
    // Over Due compares against the current moment, not the date, so a task due at 17:00 today
    // becomes overdue at 17:00.
    case OverDue:
        s.conditions << QStringLiteral("task.date_due < ?") << open;
        s.values << now;
        break;
    // Not Due starts at tomorrow, so an open task due later today falls in neither Not Due nor,
    // until its time passes, Over Due.
    case NotDue:
        s.conditions << QStringLiteral("task.date_due >= ?") << open;
        s.values << tomorrow;
        break;
    // Completed tasks still show here; only cancelled ones drop out.
    case AlarmReminders:
        s.conditions << QStringLiteral("task.alarmtime <= ?") << QStringLiteral("task.alarmset = 1")
                     << QStringLiteral("task.status <> 'Cancelled'");
        s.values << now;
        break;
    default:
        break;
    }
    if (c.ranged()) {
        // Adding a day to the to date makes the bound exclusive, so every due moment on the last
        // chosen day is still taken.
        s.conditions << QStringLiteral("task.date_due < ?") << QStringLiteral("task.date_due >= ?");
        s.values << Query::dateValue(c.to.addDays(1)) << Query::dateValue(c.from);
    }
    s.order = QStringLiteral("task.taskID");
    return s;
}

QStringList TaskDashboard::headers() const
{
    // Ten headers, one per cell that row fills; the second and last have no caption.
    return {QStringLiteral("ID"), QString(), QStringLiteral("Title"), QStringLiteral("Creation"), QStringLiteral("Due"),
            QStringLiteral("Status"), QStringLiteral("Description"), QStringLiteral("Type"), QStringLiteral("Links"),
            QString()};
}

QString TaskDashboard::sortExpression(int column) const
{
    switch (column) {
    case IdColumn: return QStringLiteral("task.taskID");
    case TitleColumn: return QStringLiteral("task.title");
    case CreationColumn: return QStringLiteral("task.date_created");
    case DueColumn: return QStringLiteral("task.date_due");
    case StatusColumn: return QStringLiteral("task.status");
    case DescriptionColumn: return QStringLiteral("task.description");
    case TypeColumn: return QStringLiteral("task.tasktype");
    // Links has no field of its own and sorts by task ID.
    case LinksColumn: return QStringLiteral("task.taskID");
    default: return QString();
    }
}

DashboardRow TaskDashboard::row(const Query& r) const
{
    const QString type = r.text(QStringLiteral("tasktype"));
    const QString title = r.text(QStringLiteral("title"));
    const QString created = DisplayText::dateTime(r.dateTime(QStringLiteral("date_created")));
    const QString due = DisplayText::dateTime(r.dateTime(QStringLiteral("date_due")));
    const QString status = r.text(QStringLiteral("status"));
    const QString description = r.text(QStringLiteral("description"));
    const QString typeCaption = TaskCodes::typeCaption(type);

    DashboardRow row;
    row.cells = {r.integer(QStringLiteral("taskID")), QVariant(), title, created, due, status, description, typeCaption,
                 QVariant(), QStringLiteral("?")};
    row.picture = typePicture(type);
    // Completed rows are grey and struck out, cancelled rows light grey, and in-progress rows red.
    // Any other status keeps the default colour.
    if (status == TaskCodes::Completed) {
        row.colour = QColor(0x80, 0x80, 0x80);
        row.struckOut = true;
    } else if (status == TaskCodes::Cancelled) {
        row.colour = QColor(0xC0, 0xC0, 0xC0);
    } else if (status == TaskCodes::InProgress) {
        row.colour = QColor(0xFF, 0x00, 0x00);
    }
    // A description longer than 100 characters is cut to 100 with '...' added, so a 150-character
    // one shows its first 100 and the dots.
    const QString details = description.size() > BalloonDescriptionLength
        ? description.left(BalloonDescriptionLength) + QStringLiteral("...")
        : description;
    row.balloonTitle = title;
    row.balloonText = QStringLiteral("Created: ") + created + QStringLiteral("\nDue: ") + due
        + QStringLiteral("\n\nStatus: ") + status + QStringLiteral("\n\nDetails...\n") + details
        + QStringLiteral("\n\nType: ") + typeCaption;
    return row;
}

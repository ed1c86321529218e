#pragma once

#include <QString>

class Database;

// The data of a tenant task's entry notices: one line per linked lease, with the link, the task's
// dates and times, every lease column and the agency's name, written as the merge data file
// (tab-separated, a heading line of field names first). The file holds tenants' details, so only
// its owner may read it.
namespace EntryNoticeData {

// Writes the file and returns the number of notices in it. Raises DbError when the query or the
// file fails.
int write(Database& db, qint64 taskID, const QString& agencyCompany, const QString& path);

} // namespace EntryNoticeData

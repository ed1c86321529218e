#pragma once

#include "register/TaskLink.h"

#include <QList>

class Database;

// The items a task can be linked to, each with an amount of 0.
namespace TaskLinkCandidates {

// Every property on the rent roll by code: ID is its owner, the name the owner's.
QList<TaskLink> rentRollProperties(Database& db);
// Every active lease by its first tenant's name: ID is the lease, the name its three tenants.
QList<TaskLink> activeLeases(Database& db);
// One active lease for each property that has one (the oldest lease stands for the property).
QList<TaskLink> activeLeasesByProperty(Database& db);

} // namespace TaskLinkCandidates

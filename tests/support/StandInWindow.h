#pragma once

#include "shell/WindowRegistry.h"

#include <QString>

// A plain window named after one of the program's windows, standing in for it where a test
// drives a window that opens others and only asks which was opened.
namespace StandInWindow {

WindowRegistry::Factory factory(const QString& name);

} // namespace StandInWindow

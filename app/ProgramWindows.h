#pragma once

class QWidget;
class WindowRegistry;

// Adds every window of the program to the registry, in the order start-up creates them.
void addProgramWindows(WindowRegistry& windows);

// Creates the registry's windows behind the splash, under an hourglass; the splash is gone
// when this returns.
void createProgramWindows(WindowRegistry& windows, QWidget* parent);

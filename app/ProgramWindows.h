#pragma once

class WindowRegistry;

// Adds every window of the program to the registry, in the order start-up creates them.
void addProgramWindows(WindowRegistry& windows);

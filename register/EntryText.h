#pragma once

#include <QString>

// Typed register values.
namespace EntryText {

// Nothing but spaces and control characters: what is left after trimming both ends is empty.
bool isBlank(const QString& text);

} // namespace EntryText

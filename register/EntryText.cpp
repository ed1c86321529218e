/*
 * Text is blank when every character is a control character, a space or other whitespace.
 */
#include "register/EntryText.h"

namespace EntryText {

bool isBlank(const QString& text)
{
    for (const QChar c : text)
        if (c > QLatin1Char(' ') && !c.isSpace())
            return false;
    return true;
}

} // namespace EntryText

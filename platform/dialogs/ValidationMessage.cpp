/*
 * The heading is followed by one "\n - " line per item; with no items, the heading alone is
 * returned.
 */
#include "platform/dialogs/ValidationMessage.h"

namespace ValidationMessage {

QString compose(const QString& heading, const QStringList& lines)
{
    QString text = heading;
    for (const QString& line : lines)
        text += QStringLiteral("\n - ") + line;
    return text;
}

} // namespace ValidationMessage

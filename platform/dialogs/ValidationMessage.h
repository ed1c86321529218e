#pragma once

#include <QString>
#include <QStringList>

// The text of a refused save: the window's heading followed by one "\n - " line per failed check.
namespace ValidationMessage {

QString compose(const QString& heading, const QStringList& lines);

} // namespace ValidationMessage

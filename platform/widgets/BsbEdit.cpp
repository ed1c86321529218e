/*
 * Edits a BSB in a masked line edit with six digit places around a fixed hyphen. The value counts
 * as absent while no digit is typed and as complete only when all six are.
 */
#include "platform/widgets/BsbEdit.h"

BsbEdit::BsbEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("000-000; "));
}

QString BsbEdit::bsb() const
{
    return isBlank() ? QString() : displayText();
}

void BsbEdit::setBsb(const QString& bsb)
{
    // A lone hyphen, as text() gives for an empty masked edit, also means no BSB.
    if (bsb.trimmed().isEmpty() || bsb.trimmed() == QLatin1String("-"))
        clear();
    else
        setText(bsb);
}

bool BsbEdit::isBlank() const
{
    for (const QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

bool BsbEdit::isComplete() const
{
    int digits = 0;
    for (const QChar c : displayText())
        digits += c.isDigit() ? 1 : 0;
    return digits == 6;
}

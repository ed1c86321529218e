/*
 * Turns status-bar mini-HTML into rich text for a label in two passes: picture tags are rebuilt as
 * 16-by-16 img tags using the resolver's path, then each blink span is kept or removed according
 * to blinkShown.
 */
#include "platform/widgets/MiniHtml.h"

#include <QRegularExpression>

namespace MiniHtml {

QString toRichText(const QString& text, const std::function<QString(int)>& picturePath, bool blinkShown)
{
    static const QRegularExpression picture(QStringLiteral("<IMG SRC=\"idx:(\\d+)\">"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression blink(QStringLiteral("<BLINK>(.*?)</BLINK>"),
                                          QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString result;
    qsizetype last = 0;
    // Text between picture matches is copied unchanged, and the resolved path is HTML-escaped so a
    // quote in it cannot end the src attribute.
    for (auto it = picture.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        result += text.mid(last, m.capturedStart() - last);
        result += QStringLiteral("<img src=\"%1\" width=\"16\" height=\"16\">").arg(picturePath(m.captured(1).toInt()).toHtmlEscaped());
        last = m.capturedEnd();
    }
    result += text.mid(last);
    // The lazy match pairs each <BLINK> with its nearest </BLINK>, even across line breaks; \1
    // keeps only the inner text, and an empty replacement drops it.
    result.replace(blink, blinkShown ? QStringLiteral("\\1") : QString());
    return result;
}

bool blinks(const QString& text)
{
    return text.contains(QStringLiteral("<BLINK>"), Qt::CaseInsensitive);
}

} // namespace MiniHtml

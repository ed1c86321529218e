#pragma once

#include <QString>

#include <functional>

// Status-bar mini-HTML: "<IMG SRC="idx:n">" names picture n of a list, and text between
// <BLINK> and </BLINK> blinks. This turns it into the rich text a label shows: pictures by the
// path the resolver gives, and blinking text shown or hidden for the moment.
namespace MiniHtml {

QString toRichText(const QString& text, const std::function<QString(int index)>& picturePath, bool blinkShown);
bool blinks(const QString& text);

} // namespace MiniHtml

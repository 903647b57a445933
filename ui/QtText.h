#pragma once

// The border between the core's text (code points) and Qt's (UTF-16). A code point of the
// lossless byte range U+DC80..U+DCFF travels as a lone UTF-16 unit and comes back unchanged,
// so a name read from disk survives the way through a widget.

#include "text/Text.h"

#include <QString>

namespace morwick::ui {

QString toQString(TextView text);
Text toText(const QString& text);

// CR LF and lone CR turned into LF, the line break of Qt's text widgets.
QString withLfBreaks(QString text);
// A text with LF breaks only (as Qt's text widgets give it) with CR LF breaks.
QString withCrLfBreaks(QString text);

} // namespace morwick::ui

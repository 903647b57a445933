#include "ui/QtText.h"

namespace morwick::ui {

QString toQString(TextView text) {
    QString result;
    result.reserve(static_cast<qsizetype>(text.size()));
    for (const Char c : text) {
        if (c >= 0x10000 && c <= 0x10FFFF) {
            result.append(QChar::highSurrogate(c));
            result.append(QChar::lowSurrogate(c));
        } else if (c < 0x10000) {
            // Lone surrogates included: QString::fromUcs4 would turn them into U+FFFD.
            result.append(QChar(static_cast<char16_t>(c)));
        } else {
            result.append(QChar(QChar::ReplacementCharacter));
        }
    }
    return result;
}

Text toText(const QString& text) {
    Text result;
    result.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += static_cast<Char>(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            result += static_cast<Char>(c.unicode());
        }
    }
    return result;
}

QString withLfBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString withCrLfBreaks(QString text) {
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace morwick::ui

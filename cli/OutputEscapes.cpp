#include "cli/OutputEscapes.h"

namespace morwick::cli {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void appendHex(std::string& out, unsigned value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

// U+0080..U+009F included: a terminal may take them as commands.
bool isControl(Char c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Printable ASCII but quote and backslash: the characters that stand for themselves.
bool isPlainAscii(Char c) {
    return c >= 0x20 && c < 0x7F && c != U'"' && c != U'\\';
}

} // namespace

void appendJsonEscaped(std::string& out, TextView text) {
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const Char c = text[at];
        if (isPlainAscii(c))
            continue;
        text::appendAsciiRun(out, text.substr(from, at - from));
        from = at + 1;
        switch (c) {
        case U'"':
            out += "\\\"";
            continue;
        case U'\\':
            out += "\\\\";
            continue;
        case U'\b':
            out += "\\b";
            continue;
        case U'\f':
            out += "\\f";
            continue;
        case U'\n':
            out += "\\n";
            continue;
        case U'\r':
            out += "\\r";
            continue;
        case U'\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        if (isControl(c) || (c >= 0xD800 && c <= 0xDFFF)) {
            // Surrogates cannot be written as UTF-8; the escape keeps them, and so the byte.
            out += "\\u";
            appendHex(out, c, 4);
        } else {
            text::appendUtf8(out, c);
        }
    }
    text::appendAsciiRun(out, text.substr(from));
}

} // namespace morwick::cli

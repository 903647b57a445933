#include "cli/OutputEscapes.h"

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

bool IsControl(TChar c) {
    return c < 0x20 || c == 0x7F;
}

} // namespace

void AppendJsonEscaped(std::string& out, TTextView text) {
    for (TChar c : text) {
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
        if (IsControl(c) || (c >= 0xD800 && c <= 0xDFFF)) {
            // Surrogates cannot be written as UTF-8; the escape keeps them, and so the byte.
            out += "\\u";
            AppendHex(out, c, 4);
        } else {
            AppendUtf8(out, c);
        }
    }
}

void AppendPlainEscaped(std::string& out, TTextView text) {
    for (TChar c : text) {
        switch (c) {
        case U'\\':
            out += "\\\\";
            continue;
        case U'\t':
            out += "\\t";
            continue;
        case U'\n':
            out += "\\n";
            continue;
        case U'\r':
            out += "\\r";
            continue;
        default:
            break;
        }
        if (IsControl(c)) {
            out += "\\x";
            AppendHex(out, c, 2);
        } else if (IsByteEscape(c)) {
            out += "\\x";
            AppendHex(out, EscapedByte(c), 2);
        } else {
            AppendUtf8(out, c);
        }
    }
}

std::string PlainEscaped(TTextView text) {
    std::string out;
    AppendPlainEscaped(out, text);
    return out;
}

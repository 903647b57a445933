#include "cli/OutputEscapes.h"

namespace {

constexpr TChar ByteEscapeFirst = 0xDC80;
constexpr TChar ByteEscapeLast = 0xDCFF;

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHex(std::string& out, unsigned value, int digits) {
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += HexDigits[(value >> shift) & 0xF];
}

bool IsControl(TChar c) {
    return c < 0x20 || c == 0x7F;
}

// One code point as UTF-8; one that UTF-8 cannot hold as U+FFFD.
void AppendUtf8(std::string& out, TChar c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
        } else if (c >= ByteEscapeFirst && c <= ByteEscapeLast) {
            out += "\\x";
            AppendHex(out, c - ByteEscapeFirst + 0x80, 2);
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

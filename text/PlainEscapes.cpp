#include "text/PlainEscapes.h"

#include <cstdint>
#include <cstring>

namespace morwick::text {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void appendHexByte(std::string& out, unsigned value) {
    out += HexDigits[(value >> 4) & 0xF];
    out += HexDigits[value & 0xF];
}

bool isControl(Char c) {
    return c < 0x20 || c == 0x7F;
}

// U+0080..U+009F: a terminal takes some of them (U+009B, CSI) as the start of a command.
bool isC1Control(Char c) {
    return c >= 0x80 && c <= 0x9F;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Printable ASCII but the backslash: the characters that stand for themselves.
bool isPlainAscii(Char c) {
    return c >= 0x20 && c < 0x7F && c != U'\\';
}

// Whether every byte is plain ASCII, looked at eight bytes at a time: a byte below 0x20, from
// 0x7F on, or a backslash leaves a high bit in the word's test.
bool isPlainAsciiRun(std::string_view bytes) {
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    constexpr std::uint64_t Highs = 0x8080808080808080ULL;
    const auto hasZeroByte = [](std::uint64_t w) { return (w - Ones) & ~w & Highs; };
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes.data() + at, sizeof w);
        const std::uint64_t below = (w - Ones * 0x20) & ~w & Highs; // some byte < 0x20
        if ((w & Highs) | below | hasZeroByte(w ^ (Ones * 0x7F)) | hasZeroByte(w ^ (Ones * '\\')))
            return false;
    }
    for (; at < bytes.size(); ++at)
        if (!isPlainAscii(static_cast<unsigned char>(bytes[at])))
            return false;
    return true;
}

} // namespace

void appendPlainEscaped(std::string& out, TextView text) {
    std::size_t from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const Char c = text[at];
        if (isPlainAscii(c))
            continue;
        appendAsciiRun(out, text.substr(from, at - from));
        from = at + 1;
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
        if (isControl(c)) {
            out += "\\x";
            appendHexByte(out, c);
        } else if (isC1Control(c)) {
            // Its two UTF-8 bytes, so that the field still gives the name's bytes back.
            out += "\\xc2\\x";
            appendHexByte(out, c);
        } else if (isByteEscape(c)) {
            out += "\\x";
            appendHexByte(out, escapedByte(c));
        } else {
            appendUtf8(out, c);
        }
    }
    appendAsciiRun(out, text.substr(from));
}

std::string plainEscaped(TextView text) {
    std::string out;
    appendPlainEscaped(out, text);
    return out;
}

void appendPlainEscapedBytes(std::string& out, std::string_view bytes) {
    // Names are mostly printable ASCII, which stands for itself.
    if (isPlainAsciiRun(bytes))
        out += bytes;
    else
        appendPlainEscaped(out, fromUtf8(bytes));
}

std::optional<std::string> unescapePlain(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 'x': {
            if (field.size() - i < 3)
                return std::nullopt;
            const int high = hexValue(field[i + 1]);
            const int low = hexValue(field[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

} // namespace morwick::text

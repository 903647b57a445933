#include "text/Text.h"

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at the start of bytes, or 0 when it is not one.
// Rejects overlong forms, surrogates and code points above U+10FFFF.
size_t ValidSequence(std::string_view bytes, TChar& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    size_t length;
    TChar minimum;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if (!IsContinuation(next))
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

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

TText FromUtf8(std::string_view bytes) {
    TText text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        TChar codePoint = 0;
        const size_t length = ValidSequence(bytes, codePoint);
        if (length == 0) {
            text += static_cast<TChar>(0xDC00 + static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
        } else {
            text += codePoint;
            bytes.remove_prefix(length);
        }
    }
    return text;
}

std::string ToUtf8(TTextView text) {
    std::string out;
    out.reserve(text.size());
    for (TChar c : text) {
        if (IsByteEscape(c)) {
            out += static_cast<char>(EscapedByte(c)); // an escaped byte goes back as it was
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

TText FromLatin1(std::string_view bytes) {
    TText text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text += static_cast<unsigned char>(byte);
    return text;
}

std::string ToLatin1(TTextView text) {
    std::string out;
    out.reserve(text.size());
    for (TChar c : text)
        out += c <= 0xFF ? static_cast<char>(c) : '?';
    return out;
}

TText FromAscii(std::string_view ascii) {
    return FromLatin1(ascii);
}

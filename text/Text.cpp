#include "text/Text.h"

namespace morwick::text {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the valid UTF-8 sequence at the start of bytes, or 0 when it is not one.
// Rejects overlong forms, surrogates and code points above U+10FFFF.
size_t validSequence(std::string_view bytes, Char& codePoint) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    size_t length;
    Char minimum;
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
        if (!isContinuation(next))
            return 0;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

void appendUtf8(std::string& out, Char c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF)
        c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    // One append per code point, not one per byte.
    char bytes[4];
    std::size_t length = 0;
    if (c < 0x800) {
        bytes[length++] = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        bytes[length++] = static_cast<char>(0xE0 | (c >> 12));
        bytes[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        bytes[length++] = static_cast<char>(0xF0 | (c >> 18));
        bytes[length++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes[length++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    bytes[length++] = static_cast<char>(0x80 | (c & 0x3F));
    out.append(bytes, length);
}

void appendAsciiRun(std::string& out, TextView ascii) {
    const std::size_t at = out.size();
    out.resize(at + ascii.size());
    char* to = out.data() + at;
    for (const Char c : ascii)
        *to++ = static_cast<char>(c);
}

void appendUtf8Text(std::string& out, TextView text) {
    // Names are mostly ASCII: runs of it are copied whole.
    while (!text.empty()) {
        std::size_t run = 0;
        while (run < text.size() && text[run] < 0x80)
            ++run;
        appendAsciiRun(out, text.substr(0, run));
        if (run == text.size())
            return;
        const Char c = text[run];
        if (isByteEscape(c))
            out += static_cast<char>(escapedByte(c)); // an escaped byte goes back as it was
        else
            appendUtf8(out, c);
        text.remove_prefix(run + 1);
    }
}

Text fromUtf8(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size());
    while (!bytes.empty()) {
        Char codePoint = 0;
        const size_t length = validSequence(bytes, codePoint);
        if (length == 0) {
            text += static_cast<Char>(0xDC00 + static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
        } else {
            text += codePoint;
            bytes.remove_prefix(length);
        }
    }
    return text;
}

std::string toUtf8(TextView text) {
    std::string out;
    out.reserve(text.size());
    appendUtf8Text(out, text);
    return out;
}

Text fromLatin1(std::string_view bytes) {
    Text text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text += static_cast<unsigned char>(byte);
    return text;
}

std::string toLatin1(TextView text) {
    std::string out;
    out.reserve(text.size());
    for (Char c : text)
        out += c <= 0xFF ? static_cast<char>(c) : '?';
    return out;
}

Text fromAscii(std::string_view ascii) {
    return fromLatin1(ascii);
}

} // namespace morwick::text

// The text codecs. Any bytes decode to a text that encodes back to the same bytes, and each
// valid sequence (as a decoder written from the UTF-8 table reads it) to its one code point,
// each other byte to its escape. Any 32-bit values, taken four bytes at a time, encode as
// UTF-8 where they are scalar values, as their byte where they are escapes, and as U+FFFD
// where UTF-8 cannot hold them; a text of scalar values that are no escapes comes back whole.
// Latin-1 takes every byte and gives it back.

#include "FuzzInput.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

using namespace morwick;
using namespace morwick::text;

namespace {

constexpr Char EscapeBase = 0xDC80;

// The length of the well-formed sequence at the start of bytes (Unicode's table of
// well-formed UTF-8 byte sequences), or 0; its code point in c.
std::size_t wellFormed(std::string_view bytes, Char& c) {
    auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto in = [&](std::size_t i, unsigned lo, unsigned hi) {
        return i < bytes.size() && at(i) >= lo && at(i) <= hi;
    };
    const unsigned b0 = at(0);
    if (b0 <= 0x7F) {
        c = b0;
        return 1;
    }
    std::size_t length = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = in(1, 0x80, 0xBF) ? 2 : 0;
    else if (b0 == 0xE0)
        length = in(1, 0xA0, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF)
        length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if (b0 == 0xED)
        length = in(1, 0x80, 0x9F) && in(2, 0x80, 0xBF) ? 3 : 0;
    else if (b0 == 0xF0)
        length = in(1, 0x90, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    else if (b0 >= 0xF1 && b0 <= 0xF3)
        length = in(1, 0x80, 0xBF) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    else if (b0 == 0xF4)
        length = in(1, 0x80, 0x8F) && in(2, 0x80, 0xBF) && in(3, 0x80, 0xBF) ? 4 : 0;
    if (length == 0)
        return 0;
    static const unsigned leadMask[] = {0, 0, 0x1F, 0x0F, 0x07};
    c = b0 & leadMask[length];
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (at(i) & 0x3F);
    return length;
}

bool isScalar(Char c) {
    return c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

bool isEscape(Char c) {
    return c >= EscapeBase && c <= EscapeBase + 0x7F;
}

std::string encoded(Char c) {
    if (isEscape(c))
        return std::string(1, static_cast<char>(c - EscapeBase + 0x80));
    if (!isScalar(c))
        c = 0xFFFD;
    std::string out;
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
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view theBytes = fuzz::bytes(data, size);

    // Bytes to text and back.
    const Text text = fromUtf8(theBytes);
    FUZZ_CHECK(toUtf8(text) == theBytes);
    Text expected;
    for (std::string_view rest = theBytes; !rest.empty();) {
        Char c = 0;
        const std::size_t length = wellFormed(rest, c);
        if (length == 0) {
            expected.push_back(EscapeBase + static_cast<unsigned char>(rest[0]) - 0x80);
            rest.remove_prefix(1);
        } else {
            FUZZ_CHECK(isScalar(c) && !isEscape(c));
            expected.push_back(c);
            rest.remove_prefix(length);
        }
    }
    FUZZ_CHECK(text == expected);

    // Code points to bytes and back.
    Text points;
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        std::uint32_t value = 0;
        std::memcpy(&value, data + i, 4);
        // Mostly small values, so that the interesting ranges come up often.
        points.push_back((data[i] & 0x80) != 0 ? value : value & 0x1FFFFF);
    }
    std::string theEncoded;
    bool whole = true;
    for (const Char c : points) {
        theEncoded += encoded(c);
        whole = whole && isScalar(c) && !isEscape(c);
        // One code point alone knows no escapes: those are surrogates to it.
        std::string one;
        appendUtf8(one, c);
        FUZZ_CHECK(one == encoded(isEscape(c) ? 0xFFFD : c));
    }
    FUZZ_CHECK(toUtf8(points) == theEncoded);
    FUZZ_CHECK(toUtf8(fromUtf8(theEncoded)) == theEncoded);
    if (whole)
        FUZZ_CHECK(fromUtf8(theEncoded) == points);

    // Latin-1.
    const Text latin = fromLatin1(theBytes);
    FUZZ_CHECK(latin.size() == theBytes.size());
    FUZZ_CHECK(toLatin1(latin) == theBytes);
    Text narrow;
    for (const Char c : points)
        narrow.push_back(c & 0xFF);
    FUZZ_CHECK(fromLatin1(toLatin1(narrow)) == narrow);
    return 0;
}

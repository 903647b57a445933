#pragma once

// The core's text type: a string of Unicode code points. Positions in texts are 1-based and
// count code points; case tests and case changes fold only the ASCII letters, but where the case
// modes are asked for Unicode letters (UnicodeLetters.h).

#include <string>
#include <string_view>

namespace morwick::text {

using Char = char32_t;
using Text = std::u32string;
using TextView = std::u32string_view;

// File names and paths: UTF-8 from the file system. A byte that is not part of valid UTF-8
// becomes U+DC00 + byte (U+DC80 to U+DCFF) and encodes back to that same byte, so every name
// on disk survives.
Text fromUtf8(std::string_view bytes);
std::string toUtf8(TextView text);

// Whether c is such an escaped byte (0x80 to 0xFF), and the byte it stands for.
constexpr bool isByteEscape(Char c) {
    return c >= 0xDC80 && c <= 0xDCFF;
}
constexpr unsigned char escapedByte(Char c) {
    return static_cast<unsigned char>(c - 0xDC00);
}

// Appends one code point as UTF-8; a surrogate or a value above U+10FFFF, which UTF-8 cannot
// hold, as U+FFFD. Escaped bytes get no special treatment here (toUtf8 gives them back).
void appendUtf8(std::string& out, Char c);
// Appends text as toUtf8 gives it, without a string of its own.
void appendUtf8Text(std::string& out, TextView text);
// Appends code points below U+0080, which the caller has checked, as their bytes.
void appendAsciiRun(std::string& out, TextView ascii);

// ID3v1 text fields: one byte, one code point. Code points above 255 encode as "?".
Text fromLatin1(std::string_view bytes);
std::string toLatin1(TextView text);

// Plain ASCII, for literals and numbers.
Text fromAscii(std::string_view ascii);

} // namespace morwick::text

// The text type is every layer's vocabulary.
namespace morwick {
using text::Char;
using text::Text;
using text::TextView;
} // namespace morwick

#pragma once

// Small stateless text and file-name tools shared by every layer. Positions are 1-based; only
// the ASCII letters count as letters and change case.

#include "text/Text.h"

#include <cstdint>

namespace morwick::text {

bool isLowerAscii(Char c);
bool isUpperAscii(Char c);
bool isLetterAscii(Char c);
Char lowerAscii(Char c);
Char upperAscii(Char c);
Text lowerAscii(TextView text);
Text upperAscii(TextView text);

// Equal after folding the ASCII letters only.
bool sameTextAscii(TextView a, TextView b);

// The printable characters a file name may not contain.
inline constexpr TextView RefusedChars = U"\"/:<>\\|";

// No control character (below 32) and none of RefusedChars; the empty name is valid.
bool isValidFileName(TextView name);

// 1234567 with "," gives 1,234,567.
Text formatThousands(std::uint64_t value, Char separator);

// Reads the digits from the last to the first; each "-" negates what was read so far.
std::int64_t digitsToInt(TextView text);

// The platform's folder separator.
inline constexpr Char PathSeparator = U'/';

// Appends the separator unless the path ends in one; the empty path gives the separator alone.
Text includeSlash(TextView path);

// The text after the last "." when no separator follows it; otherwise empty.
Text extensionOnly(TextView name);

// Drops the run of the last character when the text has 3 or more characters and that
// character is a space or a control character.
Text trimPadding(TextView text);

// The characters from position head + 1 to length - tail.
Text copyMiddle(TextView text, int head, int tail);

Text padLeft(int width, Char pad, std::int64_t value);
Text zeroPad(int width, std::int64_t value);

// True when part occurs at 1-based position p of text, exactly.
bool substrAt(TextView text, TextView part, std::int64_t p);

// As substrAt, comparing after upperAscii when matchCase is false.
bool substrAtCase(TextView text, TextView part, std::int64_t p, bool matchCase);

// A group open...close at 1-based position p: the name inside and the characters consumed,
// the closing marker counted even when missing. Consumed is 0 when no group starts at p.
struct Extracted {
    Text name;
    std::int64_t consumed = 0;
};
Extracted extractBetween(TextView text, std::int64_t p, TextView open, TextView close);

} // namespace morwick::text

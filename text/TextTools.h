#pragma once

// Small stateless text and file-name tools shared by every layer. Positions are 1-based; only
// the ASCII letters count as letters and change case.

#include "text/Text.h"

#include <cstdint>

bool IsLowerAscii(TChar c);
bool IsUpperAscii(TChar c);
bool IsLetterAscii(TChar c);
TChar LowerAscii(TChar c);
TChar UpperAscii(TChar c);
TText LowerAscii(TTextView text);
TText UpperAscii(TTextView text);

// Equal after folding the ASCII letters only.
bool SameTextAscii(TTextView a, TTextView b);

// The printable characters a file name may not contain.
inline constexpr TTextView RefusedChars = U"\"/:<>\\|";

// No control character (below 32) and none of RefusedChars; the empty name is valid.
bool IsValidFileName(TTextView name);

// 1234567 with "," gives 1,234,567.
TText FormatThousands(std::uint64_t value, TChar separator);

// Reads the digits from the last to the first; each "-" negates what was read so far.
std::int64_t DigitsToInt(TTextView text);

// The platform's folder separator.
inline constexpr TChar PathSeparator = U'/';

// Appends the separator unless the path ends in one; the empty path gives the separator alone.
TText IncludeSlash(TTextView path);

// The text after the last "." when no separator follows it; otherwise empty.
TText ExtensionOnly(TTextView name);

// Drops the run of the last character when the text has 3 or more characters and that
// character is a space or a control character.
TText TrimPadding(TTextView text);

// The characters from position head + 1 to length - tail.
TText CopyMiddle(TTextView text, int head, int tail);

TText PadLeft(int width, TChar pad, std::int64_t value);
TText ZeroPad(int width, std::int64_t value);

// True when part occurs at 1-based position p of text, exactly.
bool SubstrAt(TTextView text, TTextView part, std::int64_t p);

// As SubstrAt, comparing after UpperAscii when matchCase is false.
bool SubstrAtCase(TTextView text, TTextView part, std::int64_t p, bool matchCase);

// A group open...close at 1-based position p: the name inside and the characters consumed,
// the closing marker counted even when missing. Consumed is 0 when no group starts at p.
struct TExtracted {
    TText Name;
    std::int64_t Consumed = 0;
};
TExtracted ExtractBetween(TTextView text, std::int64_t p, TTextView open, TTextView close);

#pragma once

// Unicode letters, their simple case mappings and the composed form, from ICU. Each mapping
// takes one code point to one, so a text keeps its length; escaped bytes (U+DC80 to U+DCFF)
// are no letters and stay as they are.

#include "text/Text.h"

namespace morwick::text {

// A letter of any script (general category L).
bool isLetterUnicode(Char c);
bool isUpperUnicode(Char c);
// The simple mappings of the Unicode character database: c itself where there is none.
Char upperUnicode(Char c);
Char lowerUnicode(Char c);
Char titleUnicode(Char c);
// The simple case folding, for comparisons without regard to case.
Char foldUnicode(Char c);

// text in Normalization Form C, mostly shorter but not always (U+0344 becomes two marks).
// Escaped bytes stay where they are, and the runs between them are composed each on its own.
Text composedNfc(TextView text);

} // namespace morwick::text

#pragma once

// The eight case modes of the "Change case" panel and its worker.

#include "text/Text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace morwick::text {

enum class CaseMode : int {
    Lower = 0,
    Upper = 1,
    Invert = 2,
    WordBeginnings = 3,
    KeyWordBeginnings = 4,
    Sentences = 5,
    Hacker = 6,
    Random = 7,
};

// Which characters the modes take for letters: the ASCII ones only (the program's own rule), or
// every Unicode letter with its simple case mapping, so that a text keeps its length in code
// points and word and sentence beginnings take the title case.
enum class CaseLetters : std::uint8_t { Ascii, Unicode };

// Characters after which a new word begins.
inline constexpr TextView WordSeparators = U"\n\r !(-./:;?[\\_{";
// Characters after which a new sentence begins.
inline constexpr TextView SentenceEnds = U"!.:;?";

// Short function words that keep their case in key-word mode: sorted, distinct.
using SmallWords = std::vector<Text>;
const SmallWords& caseSmallWords();

// Changes the case of single characters in place; never adds, removes or moves one. A mode
// outside 0..7 returns the text unchanged. smallWords may be null: then every word is a key word.
// Modes 6 and 7 draw from a generator seeded from the clock at each call.
Text changeCase(TextView text, int mode, const SmallWords* smallWords);

// One even-odds choice: true makes the letter upper case.
using CaseCoin = std::function<bool()>;
// As above, with the random choices of modes 6 and 7 taken from coin (the clock-seeded
// generator when coin is empty).
Text changeCase(TextView text, int mode, const SmallWords* smallWords, const CaseCoin& coin);
// As above, with letters telling which characters are letters.
Text changeCase(TextView text, int mode, const SmallWords* smallWords, const CaseCoin& coin,
                CaseLetters letters);

// A coin that gives the same choices, in the same order, for the same seed.
CaseCoin seededCoin(std::uint64_t seed);

// True when the word at 1-based position p is not one of the small words.
bool isKeyWord(TextView text, std::int64_t p, const SmallWords* smallWords);
bool isKeyWord(TextView text, std::int64_t p, const SmallWords* smallWords, CaseLetters letters);

struct CaseModeInfo {
    TextView caption;
    TextView hint;
};
// Captions and hints of the panel's option buttons, by mode.
const std::array<CaseModeInfo, 8>& caseModes();

} // namespace morwick::text

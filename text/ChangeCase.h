#pragma once

// The eight case modes of the "Change case" panel and its worker.

#include "text/Text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

enum class TCaseMode : int {
    Lower = 0,
    Upper = 1,
    Invert = 2,
    WordBeginnings = 3,
    KeyWordBeginnings = 4,
    Sentences = 5,
    Hacker = 6,
    Random = 7,
};

// Characters after which a new word begins.
inline constexpr TTextView WordSeparators = U"\n\r !(-./:;?[\\_{";
// Characters after which a new sentence begins.
inline constexpr TTextView SentenceEnds = U"!.:;?";

// Short function words that keep their case in key-word mode: sorted, distinct.
using TSmallWords = std::vector<TText>;
const TSmallWords& CaseSmallWords();

// Changes the case of single characters in place; never adds, removes or moves one. A mode
// outside 0..7 returns the text unchanged. smallWords may be null: then every word is a key word.
// Modes 6 and 7 draw from a generator seeded from the clock at each call.
TText ChangeCase(TTextView text, int mode, const TSmallWords* smallWords);

// One even-odds choice: true makes the letter upper case.
using TCaseCoin = std::function<bool()>;
// As above, with the random choices of modes 6 and 7 taken from coin (the clock-seeded
// generator when coin is empty).
TText ChangeCase(TTextView text, int mode, const TSmallWords* smallWords, const TCaseCoin& coin);

// True when the word at 1-based position p is not one of the small words.
bool IsKeyWord(TTextView text, std::int64_t p, const TSmallWords* smallWords);

struct TCaseModeInfo {
    TTextView Caption;
    TTextView Hint;
};
// Captions and hints of the panel's option buttons, by mode.
const std::array<TCaseModeInfo, 8>& CaseModes();

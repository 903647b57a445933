#include "text/ChangeCase.h"

#include "text/TextTools.h"
#include "text/UnicodeLetters.h"

#include <chrono>
#include <memory>
#include <random>

namespace morwick::text {

namespace {

bool isWordSeparator(Char c) {
    return WordSeparators.find(c) != TextView::npos;
}

bool isSentenceEnd(Char c) {
    return SentenceEnds.find(c) != TextView::npos;
}

// What a mode treats as a letter and how it changes one.
struct Letters {
    bool (*isLetter)(Char);
    bool (*isUpper)(Char);
    Char (*upper)(Char);
    Char (*lower)(Char);
    Char (*start)(Char); // a word's or sentence's first letter
};

constexpr Letters AsciiLetters{isLetterAscii, isUpperAscii, upperAscii, lowerAscii, upperAscii};
// Only letters change: a few marks and symbols have case mappings too (U+0345 to a capital iota,
// circled letters), which the modes leave alone as they leave them in ASCII.
template <Char (*map)(Char)> Char mapLetter(Char c) {
    return isLetterUnicode(c) ? map(c) : c;
}

constexpr Letters UnicodeLetters{isLetterUnicode, isUpperUnicode, mapLetter<upperUnicode>,
                                 mapLetter<lowerUnicode>, mapLetter<titleUnicode>};

const Letters& lettersFor(CaseLetters letters) {
    return letters == CaseLetters::Unicode ? UnicodeLetters : AsciiLetters;
}

Char caseByCoin(Char c, const CaseCoin& coin, const Letters& rules) {
    return coin() ? rules.upper(c) : rules.lower(c);
}

// Modes 3 and 4; key-word mode keeps small words as they are and starts no word after a
// sentence end.
void capitaliseWords(Text& text, bool keyWordsOnly, const SmallWords* smallWords,
                     CaseLetters letters) {
    const Letters& rules = lettersFor(letters);
    bool start = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        const auto position = static_cast<std::int64_t>(i + 1);
        if (rules.isLetter(c) && start) {
            if (!keyWordsOnly || position == 1 || isKeyWord(text, position, smallWords, letters))
                text[i] = rules.start(c);
            start = false;
        } else if (isWordSeparator(c) && !(keyWordsOnly && isSentenceEnd(c))) {
            start = true;
        }
    }
}

void capitaliseSentences(Text& text, const Letters& rules) {
    bool start = true;
    for (Char& c : text) {
        if (rules.isLetter(c) && start) {
            c = rules.start(c);
            start = false;
        } else if (isSentenceEnd(c)) {
            start = true;
        }
    }
}

void hacker(Text& text, const SmallWords* smallWords, const CaseCoin& coin, CaseLetters letters) {
    const Letters& rules = lettersFor(letters);
    bool start = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (rules.isLetter(c) && start) {
            if (isKeyWord(text, static_cast<std::int64_t>(i + 1), smallWords, letters))
                text[i] = rules.start(c);
            start = false;
        } else if (isWordSeparator(c)) {
            start = true;
        } else if (rules.isLetter(c)) {
            text[i] = caseByCoin(c, coin, rules);
        }
    }
}

CaseCoin clockCoin() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator] { return std::bernoulli_distribution(0.5)(*generator); };
}

} // namespace

CaseCoin seededCoin(std::uint64_t seed) {
    auto generator = std::make_shared<std::mt19937_64>(seed);
    // The generator's own bits, not a distribution: those differ between standard libraries.
    return [generator] { return ((*generator)() >> 63) != 0; };
}

const SmallWords& caseSmallWords() {
    static const SmallWords words = {
        U"a",    U"am",  U"and",  U"any",  U"are", U"as",     U"few",  U"for",
        U"from", U"in",  U"is",   U"of",   U"on",  U"or",     U"out",  U"some",
        U"that", U"the", U"this", U"till", U"to",  U"untill", U"will", U"with",
    };
    return words;
}

bool isKeyWord(TextView text, std::int64_t p, const SmallWords* smallWords) {
    return isKeyWord(text, p, smallWords, CaseLetters::Ascii);
}

bool isKeyWord(TextView text, std::int64_t p, const SmallWords* smallWords, CaseLetters letters) {
    const Letters& rules = lettersFor(letters);
    if (smallWords == nullptr)
        return true;
    for (const Text& word : *smallWords) {
        if (!substrAtCase(text, word, p, false))
            continue;
        const auto after = p + static_cast<std::int64_t>(word.size());
        if (after > static_cast<std::int64_t>(text.size()) ||
            !rules.isLetter(text[static_cast<size_t>(after - 1)]))
            return false;
    }
    return true;
}

Text changeCase(TextView text, int mode, const SmallWords* smallWords) {
    return changeCase(text, mode, smallWords, CaseCoin());
}

Text changeCase(TextView text, int mode, const SmallWords* smallWords, const CaseCoin& coin) {
    return changeCase(text, mode, smallWords, coin, CaseLetters::Ascii);
}

Text changeCase(TextView text, int mode, const SmallWords* smallWords, const CaseCoin& coin,
                CaseLetters letters) {
    const bool random =
        mode == static_cast<int>(CaseMode::Hacker) || mode == static_cast<int>(CaseMode::Random);
    if (random && !coin)
        return changeCase(text, mode, smallWords, clockCoin(), letters);
    const Letters& rules = lettersFor(letters);
    Text result(text);
    switch (static_cast<CaseMode>(mode)) {
    case CaseMode::Lower:
        for (Char& c : result)
            c = rules.lower(c);
        break;
    case CaseMode::Upper:
        for (Char& c : result)
            c = rules.upper(c);
        break;
    case CaseMode::Invert:
        for (Char& c : result)
            c = rules.isUpper(c) ? rules.lower(c) : rules.upper(c);
        break;
    case CaseMode::WordBeginnings:
        capitaliseWords(result, false, smallWords, letters);
        break;
    case CaseMode::KeyWordBeginnings:
        capitaliseWords(result, true, smallWords, letters);
        break;
    case CaseMode::Sentences:
        capitaliseSentences(result, rules);
        break;
    case CaseMode::Hacker:
        hacker(result, smallWords, coin, letters);
        break;
    case CaseMode::Random:
        // One draw per character, also for those it cannot change.
        for (Char& c : result)
            c = caseByCoin(c, coin, rules);
        break;
    }
    return result;
}

const std::array<CaseModeInfo, 8>& caseModes() {
    static const std::array<CaseModeInfo, 8> modes = {{
        {U"Lower case", U"All letters small"},
        {U"Upper case", U"All letters big"},
        {U"Invert case", U"Small letters to big and vice versa"},
        {U"Word begginings", U"Each word beggins with big letter"},
        {U"Key word begginings",
         U"Words beggins with big letter except words like the, of, in etc."},
        {U"Sentences", U"Each sentence beggins with capital letter"},
        {U"Hacker", U"Each word beggins with big letter and rest is random"},
        {U"Random", U"Each letter is upper or lower case at random"},
    }};
    return modes;
}

} // namespace morwick::text

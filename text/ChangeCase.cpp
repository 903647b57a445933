#include "text/ChangeCase.h"

#include "text/TextTools.h"

#include <chrono>
#include <memory>
#include <random>

namespace {

bool IsWordSeparator(TChar c) {
    return WordSeparators.find(c) != TTextView::npos;
}

bool IsSentenceEnd(TChar c) {
    return SentenceEnds.find(c) != TTextView::npos;
}

TChar CaseByCoin(TChar c, const TCaseCoin& coin) {
    return coin() ? UpperAscii(c) : LowerAscii(c);
}

// Modes 3 and 4; key-word mode keeps small words as they are and starts no word after a
// sentence end.
void CapitaliseWords(TText& text, bool keyWordsOnly, const TSmallWords* smallWords) {
    bool start = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const TChar c = text[i];
        const auto position = static_cast<std::int64_t>(i + 1);
        if (IsLetterAscii(c) && start) {
            if (!keyWordsOnly || position == 1 || IsKeyWord(text, position, smallWords))
                text[i] = UpperAscii(c);
            start = false;
        } else if (IsWordSeparator(c) && !(keyWordsOnly && IsSentenceEnd(c))) {
            start = true;
        }
    }
}

void CapitaliseSentences(TText& text) {
    bool start = true;
    for (TChar& c : text) {
        if (IsLetterAscii(c) && start) {
            c = UpperAscii(c);
            start = false;
        } else if (IsSentenceEnd(c)) {
            start = true;
        }
    }
}

void Hacker(TText& text, const TSmallWords* smallWords, const TCaseCoin& coin) {
    bool start = true;
    for (size_t i = 0; i < text.size(); ++i) {
        const TChar c = text[i];
        if (IsLetterAscii(c) && start) {
            if (IsKeyWord(text, static_cast<std::int64_t>(i + 1), smallWords))
                text[i] = UpperAscii(c);
            start = false;
        } else if (IsWordSeparator(c)) {
            start = true;
        } else if (IsLetterAscii(c)) {
            text[i] = CaseByCoin(c, coin);
        }
    }
}

TCaseCoin ClockCoin() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator] { return std::bernoulli_distribution(0.5)(*generator); };
}

} // namespace

const TSmallWords& CaseSmallWords() {
    static const TSmallWords words = {
        U"a",    U"am",  U"and",  U"any",  U"are", U"as",     U"few",  U"for",
        U"from", U"in",  U"is",   U"of",   U"on",  U"or",     U"out",  U"some",
        U"that", U"the", U"this", U"till", U"to",  U"untill", U"will", U"with",
    };
    return words;
}

bool IsKeyWord(TTextView text, std::int64_t p, const TSmallWords* smallWords) {
    if (smallWords == nullptr)
        return true;
    for (const TText& word : *smallWords) {
        if (!SubstrAtCase(text, word, p, false))
            continue;
        const auto after = p + static_cast<std::int64_t>(word.size());
        if (after > static_cast<std::int64_t>(text.size()) ||
            !IsLetterAscii(text[static_cast<size_t>(after - 1)]))
            return false;
    }
    return true;
}

TText ChangeCase(TTextView text, int mode, const TSmallWords* smallWords) {
    return ChangeCase(text, mode, smallWords, TCaseCoin());
}

TText ChangeCase(TTextView text, int mode, const TSmallWords* smallWords, const TCaseCoin& coin) {
    const bool random =
        mode == static_cast<int>(TCaseMode::Hacker) || mode == static_cast<int>(TCaseMode::Random);
    if (random && !coin)
        return ChangeCase(text, mode, smallWords, ClockCoin());
    TText result(text);
    switch (static_cast<TCaseMode>(mode)) {
    case TCaseMode::Lower:
        return LowerAscii(text);
    case TCaseMode::Upper:
        return UpperAscii(text);
    case TCaseMode::Invert:
        for (TChar& c : result)
            c = IsUpperAscii(c) ? LowerAscii(c) : UpperAscii(c);
        break;
    case TCaseMode::WordBeginnings:
        CapitaliseWords(result, false, smallWords);
        break;
    case TCaseMode::KeyWordBeginnings:
        CapitaliseWords(result, true, smallWords);
        break;
    case TCaseMode::Sentences:
        CapitaliseSentences(result);
        break;
    case TCaseMode::Hacker:
        Hacker(result, smallWords, coin);
        break;
    case TCaseMode::Random:
        // One draw per character, also for those it cannot change.
        for (TChar& c : result)
            c = CaseByCoin(c, coin);
        break;
    }
    return result;
}

const std::array<TCaseModeInfo, 8>& CaseModes() {
    static const std::array<TCaseModeInfo, 8> modes = {{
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

#include "text/ChangeCase.h"

#include "text/TextTools.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;

namespace {

std::string show(TextView text) {
    return toUtf8(text);
}

const SmallWords* small() {
    return &caseSmallWords();
}

// Hands out a fixed sequence of choices, round and round, and counts the draws.
struct ScriptedCoin {
    std::vector<bool> choices;
    int draws = 0;
    CaseCoin coin() {
        return [this] { return choices[static_cast<size_t>(draws++) % choices.size()]; };
    }
};

Text longLetters() {
    Text text;
    for (int i = 0; i < 40; ++i)
        text += U"lorem ipsum ";
    return text;
}

} // namespace

TEST(changeCase, ModeCaptionsAndHints) {
    struct Case {
        TextView caption, hint;
    };
    const Case expected[] = {
        {U"Lower case", U"All letters small"},
        {U"Upper case", U"All letters big"},
        {U"Invert case", U"Small letters to big and vice versa"},
        {U"Word begginings", U"Each word beggins with big letter"},
        {U"Key word begginings",
         U"Words beggins with big letter except words like the, of, in etc."},
        {U"Sentences", U"Each sentence beggins with capital letter"},
        {U"Hacker", U"Each word beggins with big letter and rest is random"},
        {U"Random", U"Each letter is upper or lower case at random"},
    };
    ASSERT_EQ(caseModes().size(), std::size(expected));
    for (size_t mode = 0; mode < std::size(expected); ++mode) {
        EXPECT_EQ(caseModes()[mode].caption, expected[mode].caption) << mode;
        EXPECT_EQ(caseModes()[mode].hint, expected[mode].hint) << mode;
    }
}

TEST(changeCase, SmallWordsAreTheTwentyFourSortedDistinct) {
    const SmallWords expected = {
        U"a",    U"am",  U"and",  U"any",  U"are", U"as",     U"few",  U"for",
        U"from", U"in",  U"is",   U"of",   U"on",  U"or",     U"out",  U"some",
        U"that", U"the", U"this", U"till", U"to",  U"untill", U"will", U"with",
    };
    EXPECT_EQ(caseSmallWords(), expected);
    EXPECT_TRUE(std::is_sorted(caseSmallWords().begin(), caseSmallWords().end()));
    EXPECT_EQ(std::adjacent_find(caseSmallWords().begin(), caseSmallWords().end()),
              caseSmallWords().end());
}

TEST(changeCase, SeparatorSets) {
    EXPECT_EQ(WordSeparators, TextView(U"\n\r !(-./:;?[\\_{"));
    EXPECT_EQ(WordSeparators.size(), 15u);
    EXPECT_EQ(SentenceEnds, TextView(U"!.:;?"));
    for (Char c : SentenceEnds)
        EXPECT_NE(WordSeparators.find(c), TextView::npos) << static_cast<int>(c);
}

TEST(changeCase, PlainModes) {
    struct Case {
        TextView text, lower, upper, inverted;
    };
    const Case cases[] = {
        {U"", U"", U"", U""},
        {U"Hello World", U"hello world", U"HELLO WORLD", U"hELLO wORLD"},
        {U"mp3 Player_V2", U"mp3 player_v2", U"MP3 PLAYER_V2", U"MP3 pLAYER_v2"},
        {U"Éric é à", U"Éric é à", U"ÉRIC é à", U"ÉRIC é à"},
        {U"[`@{]", U"[`@{]", U"[`@{]", U"[`@{]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(changeCase(c.text, 0, small()), c.lower) << show(c.text);
        EXPECT_EQ(changeCase(c.text, 1, small()), c.upper) << show(c.text);
        EXPECT_EQ(changeCase(c.text, 2, small()), c.inverted) << show(c.text);
    }
}

TEST(changeCase, WordKeyWordAndSentenceExamples) {
    struct Case {
        TextView text, words, keyWords, sentences;
    };
    const Case cases[] = {
        {U"the lord of the rings", U"The Lord Of The Rings", U"The Lord of the Rings",
         U"The lord of the rings"},
        {U"THE LORD OF THE RINGS", U"THE LORD OF THE RINGS", U"THE LORD OF THE RINGS",
         U"THE LORD OF THE RINGS"},
        {U"hello world. this is it", U"Hello World. This Is It", U"Hello World. this is It",
         U"Hello world. This is it"},
        {U"the end.the beginning", U"The End.The Beginning", U"The End.the Beginning",
         U"The end.The beginning"},
        {U"1st of may", U"1St Of May", U"1St of May", U"1St of may"},
        {U"(live) at the club", U"(Live) At The Club", U"(Live) At the Club",
         U"(Live) at the club"},
        {U"rock,roll", U"Rock,roll", U"Rock,roll", U"Rock,roll"},
        {U"mp3 player_v2", U"Mp3 Player_V2", U"Mp3 Player_V2", U"Mp3 player_v2"},
        // Further cases.
        {U"of mice and men", U"Of Mice And Men", U"Of Mice and Men", U"Of mice and men"},
        {U"The Of", U"The Of", U"The Of", U"The Of"},
        {U"don't stop", U"Don't Stop", U"Don't Stop", U"Don't stop"},
        {U"a andy another and, x", U"A Andy Another And, X", U"A Andy Another and, X",
         U"A andy another and, x"},
        {U"mIXED cASE", U"MIXED CASE", U"MIXED CASE", U"MIXED cASE"},
        {U"éte été", U"éTe éTé", U"éTe éTé", U"éTe été"},
        {U"x\ty", U"X\ty", U"X\ty", U"X\ty"},
        {U"why? the end", U"Why? The End", U"Why? the End", U"Why? The end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(changeCase(c.text, 3, small()), c.words) << show(c.text);
        EXPECT_EQ(changeCase(c.text, 4, small()), c.keyWords) << show(c.text);
        EXPECT_EQ(changeCase(c.text, 5, small()), c.sentences) << show(c.text);
    }
}

TEST(changeCase, EachCharacterStartsWordsAndSentencesAsItsSetSays) {
    // Every code from 1 to 127 and a few above, between two letters.
    std::vector<Char> characters;
    for (Char c = 1; c < 128; ++c)
        if (!isLetterAscii(c))
            characters.push_back(c);
    characters.insert(characters.end(), {U'é', 0xA0, 0xDC80 + U'.'});
    for (Char c : characters) {
        SCOPED_TRACE(static_cast<int>(c));
        const bool separator = WordSeparators.find(c) != TextView::npos;
        const bool sentenceEnd = SentenceEnds.find(c) != TextView::npos;
        const Text text{U'x', c, U'y'};
        const Char second = separator ? U'Y' : U'y';
        EXPECT_EQ(changeCase(text, 3, small()), (Text{U'X', c, second}));
        EXPECT_EQ(changeCase(text, 4, small()),
                  (Text{U'X', c, separator && !sentenceEnd ? U'Y' : U'y'}));
        EXPECT_EQ(changeCase(text, 5, small()), (Text{U'X', c, sentenceEnd ? U'Y' : U'y'}));
    }
}

TEST(changeCase, KeyWordModeWithoutSmallWordsIsWordModeWithoutSentenceEnds) {
    const TextView texts[] = {U"the lord of the rings", U"of mice and men", U"(live) at the club",
                              U"mp3 player_v2", U"don't stop"};
    for (TextView text : texts)
        EXPECT_EQ(changeCase(text, 4, nullptr), changeCase(text, 3, nullptr)) << show(text);
    const SmallWords none;
    struct Case {
        TextView text, keyWords;
    };
    const Case cases[] = {
        {U"the end.the beginning", U"The End.the Beginning"},
        {U"a!b:c;d?e.f g", U"A!b:c;d?e.f G"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(changeCase(c.text, 4, nullptr), c.keyWords) << show(c.text);
        EXPECT_EQ(changeCase(c.text, 4, &none), c.keyWords) << show(c.text);
    }
}

TEST(changeCase, isKeyWord) {
    struct Case {
        TextView text;
        std::int64_t p;
        bool key;
    };
    const Case cases[] = {
        {U"and", 1, false},    {U"and more", 1, false}, {U"and,", 1, false},
        {U"AND x", 1, false},  {U"andy", 1, true},      {U"another", 1, true},
        {U"x and", 3, false},  {U"x and", 2, true},     {U"a1", 1, false}, // a digit is no letter
        {U"aé", 1, false},                                                 // nor is é
        {U"untill", 1, false}, {U"until", 1, true},     {U"rock", 1, true},
        {U"the", 2, true}, // "he" is no small word
        {U"", 1, true},        {U"of", 3, true},        {U"of", 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isKeyWord(c.text, c.p, small()), c.key) << show(c.text) << " at " << c.p;
        EXPECT_TRUE(isKeyWord(c.text, c.p, nullptr)) << show(c.text);
    }
    const SmallWords none;
    EXPECT_TRUE(isKeyWord(U"the", 1, &none));
}

TEST(changeCase, EmptyAndLetterlessTextsStayInEveryMode) {
    const TextView texts[] = {U"", U"123 -./!?()[]{}_", U"éàü ÉÀÜ ß", U"\n\r\t"};
    for (int mode = 0; mode < 8; ++mode)
        for (TextView text : texts)
            EXPECT_EQ(changeCase(text, mode, small()), text) << mode << " " << show(text);
}

TEST(changeCase, AccentedLettersNeverChange) {
    ScriptedCoin coin{{true, false}};
    for (int mode = 0; mode < 8; ++mode) {
        const Text result = changeCase(U"é É àb", mode, small(), coin.coin());
        ASSERT_EQ(result.size(), 6u);
        EXPECT_EQ(result.substr(0, 5), U"é É à") << mode;
        EXPECT_TRUE(sameTextAscii(result.substr(5), U"b")) << mode;
    }
}

TEST(changeCase, ModesOutsideTheRangeChangeNothing) {
    for (int mode : {-1, 8, 9, 100})
        EXPECT_EQ(changeCase(U"the Lord", mode, small()), U"the Lord") << mode;
}

TEST(changeCase, HackerWithScriptedChoices) {
    struct Case {
        TextView text;
        std::vector<bool> choices;
        TextView result;
        int draws;
    };
    const Case cases[] = {
        // Small words keep their first letter, also at position 1; "." starts a word.
        {U"the lord.of RINGS", {false}, U"the Lord.of Rings", 10},
        {U"the lord.of RINGS", {true}, U"tHE LORD.oF RINGS", 10},
        {U"THE lord", {false}, U"The Lord", 5},
        {U"abcdef ghi", {true, false}, U"ABcDeF GhI", 7},
        {U"abcdef ghi", {false, true}, U"AbCdEf GHi", 7},
        // Non-letters draw nothing: the apostrophe and digits neither start nor end a word.
        {U"don't 42x", {true, false}, U"DOn'T 42X", 3},
        {U"a-b c_d", {true}, U"a-B C_D", 0},
    };
    for (const Case& c : cases) {
        ScriptedCoin coin{c.choices};
        EXPECT_EQ(changeCase(c.text, 6, small(), coin.coin()), c.result) << show(c.text);
        EXPECT_EQ(coin.draws, c.draws) << show(c.text);
    }
    ScriptedCoin coin{{false}};
    EXPECT_EQ(changeCase(U"the lord", 6, nullptr, coin.coin()), U"The Lord");
}

TEST(changeCase, RandomDrawsForEveryCharacter) {
    struct Case {
        TextView text;
        std::vector<bool> choices;
        TextView result;
    };
    const Case cases[] = {
        {U"abcd", {true, false}, U"AbCd"},     {U"ABCD", {false, true}, U"aBcD"},
        {U"a1b", {true, true, false}, U"A1b"}, // the digit takes the second choice
        {U"a b.c", {true, false}, U"A B.C"},   {U"éaé", {false, true, false}, U"éAé"},
    };
    for (const Case& c : cases) {
        ScriptedCoin coin{c.choices};
        EXPECT_EQ(changeCase(c.text, 7, small(), coin.coin()), c.result) << show(c.text);
        EXPECT_EQ(coin.draws, static_cast<int>(c.text.size())) << show(c.text);
    }
}

TEST(changeCase, ClockSeededModesKeepTheirStructure) {
    const Text text = longLetters();
    for (int mode : {6, 7}) {
        const Text result = changeCase(text, mode, small());
        EXPECT_TRUE(sameTextAscii(result, text)) << mode;
    }
    const Text hacker = changeCase(text, 6, small());
    for (size_t i = 0; i < hacker.size(); i += 12) {
        EXPECT_EQ(hacker[i], U'L') << i;
        EXPECT_EQ(hacker[i + 6], U'I') << i;
    }
}

TEST(changeCase, ClockSeededRandomRunsUsuallyDiffer) {
    // 480 letters: two equal runs of fair choices are practically impossible.
    const Text text = longLetters();
    EXPECT_NE(changeCase(text, 7, small()), changeCase(text, 7, small()));
    EXPECT_NE(changeCase(text, 6, small()), changeCase(text, 6, small()));
}

TEST(changeCase, ASeededCoinRepeatsItsChoicesAndAnotherSeedDoesNot) {
    const Text text = longLetters();
    for (int mode : {6, 7}) {
        const Text first = changeCase(text, mode, small(), seededCoin(7));
        EXPECT_TRUE(sameTextAscii(first, text)) << mode;
        EXPECT_EQ(changeCase(text, mode, small(), seededCoin(7)), first) << mode;
        EXPECT_NE(changeCase(text, mode, small(), seededCoin(8)), first) << mode;
    }
    // One coin goes on where it stopped: two names in a row differ from the same name twice
    // from a fresh coin.
    const CaseCoin coin = seededCoin(7);
    const Text once = changeCase(text, 7, small(), coin);
    EXPECT_EQ(once, changeCase(text, 7, small(), seededCoin(7)));
    EXPECT_NE(changeCase(text, 7, small(), coin), once);
}

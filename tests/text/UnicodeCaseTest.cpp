#include "text/ChangeCase.h"
#include "text/UnicodeLetters.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;

namespace {

std::string show(TextView text) {
    return toUtf8(text);
}

Text unicodeCase(TextView text, CaseMode mode) {
    return changeCase(text, static_cast<int>(mode), &caseSmallWords(), CaseCoin(),
                      CaseLetters::Unicode);
}

Text asciiCase(TextView text, CaseMode mode) {
    return changeCase(text, static_cast<int>(mode), &caseSmallWords(), CaseCoin(),
                      CaseLetters::Ascii);
}

} // namespace

// Simple mappings, one code point to one: ß has no one-letter capital, İ lowers to a plain i,
// and final sigma is mapped as its own code point, never chosen by its place in the word.
TEST(unicodeCase, SimpleMappingsKeepTheLength) {
    struct Case {
        TextView text;
        CaseMode mode;
        TextView expected;
    };
    const Case cases[] = {
        {U"café", CaseMode::Upper, U"CAFÉ"},
        {U"CAFÉ", CaseMode::Lower, U"café"},
        {U"straße", CaseMode::Upper, U"STRAßE"},
        {U"İstanbul", CaseMode::Lower, U"istanbul"},
        {U"ığdır", CaseMode::Upper, U"IĞDIR"},
        {U"ΟΔΟΣ", CaseMode::Lower, U"οδοσ"},
        {U"οδος", CaseMode::Upper, U"ΟΔΟΣ"},
        {U"Ёлка", CaseMode::Invert, U"ёЛКА"},
        {U"école été", CaseMode::WordBeginnings, U"École Été"},
        {U"ǆungla", CaseMode::WordBeginnings, U"ǅungla"},
        {U"émile of ürgüp", CaseMode::KeyWordBeginnings, U"Émile of Ürgüp"},
        {U"la ofélia", CaseMode::KeyWordBeginnings, U"La Ofélia"},
        {U"été. ça va", CaseMode::Sentences, U"Été. Ça va"},
        // After a Unicode letter a word has begun: the ASCII letter after it stays.
        {U"ébc", CaseMode::WordBeginnings, U"Ébc"},
        // Digits, marks and escaped bytes are no letters and stay, also the mark and the
        // symbol that have case mappings.
        {U"e\u0301x 1\xDCE9", CaseMode::Upper, U"E\u0301X 1\xDCE9"},
        {U"\u0345\u24D0a", CaseMode::Upper, U"\u0345\u24D0A"},
        {U"\u24B6A", CaseMode::Invert, U"\u24B6a"},
    };
    for (const Case& c : cases) {
        const Text changed = unicodeCase(c.text, c.mode);
        EXPECT_EQ(show(changed), show(c.expected)) << show(c.text);
        EXPECT_EQ(changed.size(), c.text.size()) << show(c.text);
    }
}

// Without the tick, the modes are the ASCII ones of old.
TEST(unicodeCase, AsciiLettersLeaveTheOthers) {
    struct Case {
        TextView text;
        CaseMode mode;
        TextView expected;
    };
    const Case cases[] = {
        {U"café", CaseMode::Upper, U"CAFé"},
        {U"ÉCOLE", CaseMode::Lower, U"École"},
        {U"école été", CaseMode::WordBeginnings, U"éCole éTé"},
        // é is no letter here: the word begins at the b.
        {U"ébc", CaseMode::WordBeginnings, U"éBc"},
        {U"la ofélia", CaseMode::KeyWordBeginnings, U"La ofélia"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(show(asciiCase(c.text, c.mode)), show(c.expected)) << show(c.text);
        EXPECT_EQ(show(changeCase(c.text, static_cast<int>(c.mode), &caseSmallWords())),
                  show(c.expected))
            << show(c.text);
    }
}

TEST(unicodeCase, RandomModesDrawForUnicodeLetters) {
    int draws = 0;
    const CaseCoin upper = [&draws] {
        ++draws;
        return true;
    };
    EXPECT_EQ(show(changeCase(U"ça", static_cast<int>(CaseMode::Random), nullptr, upper,
                              CaseLetters::Unicode)),
              "ÇA");
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(show(changeCase(
                  U"éé éé", static_cast<int>(CaseMode::Hacker), nullptr, [] { return false; },
                  CaseLetters::Unicode)),
              "Éé Éé");
}

TEST(unicodeLetters, Classes) {
    EXPECT_TRUE(isLetterUnicode(U'é'));
    EXPECT_TRUE(isLetterUnicode(U'Ж'));
    EXPECT_TRUE(isLetterUnicode(U'日'));
    EXPECT_FALSE(isLetterUnicode(U'1'));
    EXPECT_FALSE(isLetterUnicode(0x0301));
    EXPECT_FALSE(isLetterUnicode(0xDCE9));
    EXPECT_FALSE(isLetterUnicode(0x110000));
    EXPECT_TRUE(isUpperUnicode(U'Σ'));
    EXPECT_FALSE(isUpperUnicode(U'ς'));
    EXPECT_EQ(foldUnicode(U'Σ'), U'σ');
    EXPECT_EQ(foldUnicode(U'ς'), U'σ');
    EXPECT_EQ(upperUnicode(0xDCE9), Char(0xDCE9));
}

TEST(composedNfc, ComposesDecomposedRuns) {
    struct Case {
        TextView text;
        TextView expected;
    };
    const Case cases[] = {
        {U"Cafe\u0301.mp3", U"Café.mp3"},
        {U"A\u030A\u0301", U"\u01FA"},
        {U"\u1100\u1161", U"\uAC00"}, // Hangul jamo
        {U"already é", U"already é"},
        {U"", U""},
        // Escaped bytes stay where they are, and the runs around them are composed.
        {U"e\u0301\xDCFFo\u0308", U"é\xDCFFö"},
        // Beyond the basic plane: a letter with a mark that has no composed form.
        {U"\U0001D400\u0301", U"\U0001D400\u0301"},
        // A singleton is replaced by its canonical equivalent.
        {U"\u212B", U"\u00C5"},
        // Marks that decompose for good make the text longer, here past the first guess.
        {U"q\u0344\u0344\u0344\u0344\u0344\u0344\u0344\u0344\u0344\u0344",
         U"q\u0308\u0301\u0308\u0301\u0308\u0301\u0308\u0301\u0308\u0301\u0308\u0301"
         U"\u0308\u0301\u0308\u0301\u0308\u0301\u0308\u0301"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(show(composedNfc(c.text)), show(c.expected)) << show(c.text);
    // An escaped byte right after a mark does not take part in composing.
    EXPECT_EQ(composedNfc(U"e\xDC80\u0301"), Text(U"e\xDC80\u0301"));
}

#include "engine/Matcher.h"
#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct TSearchCase {
    const char32_t* Text;
    const char32_t* Pattern;
    std::vector<TFound> Expected;
    bool MatchCase = false;
    bool WholeWords = false;
};

void PrintTo(const TSearchCase& c, std::ostream* os) {
    *os << "\"" << ToUtf8(c.Text) << "\" with \"" << ToUtf8(c.Pattern) << "\""
        << (c.MatchCase ? " MatchCase" : "") << (c.WholeWords ? " WholeWords" : "");
}

std::vector<TFound> SearchFor(const TSearchCase& c) {
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetMatchCase(c.MatchCase);
    engine.SetWholeWords(c.WholeWords);
    engine.SetText(c.Text);
    engine.SetFindWhat(c.Pattern);
    engine.Search();
    EXPECT_EQ(engine.Count(), static_cast<int>(engine.Results().Items().size()));
    return FoundIn(engine);
}

class Occurrences : public testing::TestWithParam<TSearchCase> {};

TEST_P(Occurrences, AreFoundLeftToRightWithoutOverlaps) {
    EXPECT_EQ(SearchFor(GetParam()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Jokers, Occurrences,
    testing::Values(
        TSearchCase{U"file1", U"file?", {{1, U"file1"}}},
        TSearchCase{U"hello", U"?", {{1, U"h"}, {2, U"e"}, {3, U"l"}, {4, U"l"}, {5, U"o"}}},
        TSearchCase{U"ab", U"a*b", {}}, TSearchCase{U"axyb", U"a*b", {{1, U"axyb"}}},
        // The rest after a text joker is tried from the character after the joker's first.
        TSearchCase{U"abcb", U"a*b", {{1, U"abcb"}}},
        TSearchCase{U"abcb", U"*b", {{1, U"ab"}, {3, U"cb"}}}, TSearchCase{U"b", U"*b", {}},
        TSearchCase{U"ab", U"ab*", {{1, U"ab"}}},
        TSearchCase{U"hello world", U"*o", {{1, U"hello"}, {6, U" wo"}}},
        TSearchCase{U"abc", U"*", {{1, U"abc"}}}, TSearchCase{U"abc", U"", {}},
        TSearchCase{U"", U"*", {}}, TSearchCase{U"", U"?", {}},
        TSearchCase{U"aaa", U"aa", {{1, U"aa"}}},
        TSearchCase{U"abcd", U"??", {{1, U"ab"}, {3, U"cd"}}}, TSearchCase{U"abc", U"????", {}},
        TSearchCase{U"x-y-z", U"?-?", {{1, U"x-y"}}}, TSearchCase{U"ab", U"??b", {}},
        TSearchCase{U"a1b", U"??b", {{1, U"a1b"}}},
        TSearchCase{U"Track 07 - Intro", U"Track ^^{n} - *{t}", {{1, U"Track 07 - Intro"}}}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, Occurrences,
    testing::Values(
        TSearchCase{U"125", U"&5", {}}, TSearchCase{U"a12.5.b", U"&", {{2, U"12.5"}}},
        TSearchCase{U"1..2", U"&", {{1, U"1"}, {4, U"2"}}}, TSearchCase{U"5-", U"&", {{1, U"5"}}},
        TSearchCase{U"x.5", U"&", {{3, U"5"}}}, TSearchCase{U"-", U"&", {}},
        TSearchCase{U"-", U"^", {}}, TSearchCase{U"12345", U"^^", {{1, U"12"}, {3, U"34"}}},
        TSearchCase{U"1.", U"^^", {}}, TSearchCase{U"x1y22", U"^&", {{4, U"22"}}},
        TSearchCase{U"a-5b", U"^^", {{2, U"-5"}}}, TSearchCase{U"1.5", U"^^^", {{1, U"1.5"}}},
        TSearchCase{U"123", U"^^^^", {}}, TSearchCase{U"1.2.3", U"&", {{1, U"1.2.3"}}},
        TSearchCase{U"-12", U"&", {{1, U"-12"}}},
        TSearchCase{U"1-2", U"&", {{1, U"1"}, {2, U"-2"}}},
        TSearchCase{U"-.5", U"&", {{1, U"-.5"}}}, TSearchCase{U"-.", U"&", {}},
        TSearchCase{U"a1b", U"a&b", {{1, U"a1b"}}},
        // A point after a letter is not a number's: the name must not hang.
        TSearchCase{U"song.mp3", U"&", {{8, U"3"}}}, TSearchCase{U"a.b", U"&", {}},
        TSearchCase{U"1.x", U"&", {{1, U"1"}}}, TSearchCase{U"1..x", U"&", {{1, U"1"}}},
        TSearchCase{U"x.", U"&", {}}, TSearchCase{U"v1.mp3", U"&", {{2, U"1"}, {6, U"3"}}},
        TSearchCase{U"Track 7.mp3", U"Track &.*", {{1, U"Track 7.mp3"}}}));

INSTANTIATE_TEST_SUITE_P(
    Case, Occurrences,
    testing::Values(TSearchCase{U"My Song", U"my song", {{1, U"My Song"}}},
                    TSearchCase{U"My Song", U"my song", {}, true},
                    TSearchCase{U"My Song", U"My Song", {{1, U"My Song"}}, true},
                    // Only a to z fold.
                    TSearchCase{U"CAF\u00C9", U"caf\u00E9", {}},
                    TSearchCase{U"CAF\u00E9", U"caf\u00E9", {{1, U"CAF\u00E9"}}},
                    TSearchCase{U"[x]", U"{X}", {}}));

INSTANTIATE_TEST_SUITE_P(
    WholeWords, Occurrences,
    testing::Values(TSearchCase{U"ab ab-ab", U"ab", {{1, U"ab"}}, false, true},
                    TSearchCase{U"ab\tab", U"ab", {}, false, true},
                    TSearchCase{U"a b", U"a b", {{1, U"a b"}}, false, true},
                    TSearchCase{U"aaa aa", U"aa", {{5, U"aa"}}, false, true},
                    // Before a word a space or line feed, after it a space or carriage return.
                    TSearchCase{U"x\nab\r", U"ab", {{3, U"ab"}}, false, true},
                    TSearchCase{U"x\rab", U"ab", {}, false, true},
                    TSearchCase{U"ab\nx", U"ab", {}, false, true},
                    TSearchCase{U"ab_ab.ab", U"ab", {}, false, true},
                    TSearchCase{U"ab ab", U"ab", {{1, U"ab"}, {4, U"ab"}}, false, true}));

TEST(MaxResults, StopsTheSearch) {
    struct {
        std::int32_t Max;
        std::vector<TFound> Expected;
    } const cases[] = {
        {1, {{1, U"ab"}}},
        {0, {{1, U"ab"}, {3, U"ab"}}},
        {-1, {{1, U"ab"}, {3, U"ab"}}},
        {2, {{1, U"ab"}, {3, U"ab"}}},
    };
    for (const auto& c : cases) {
        TZbSearchEngine engine;
        engine.SetMaxResults(c.Max);
        engine.SetText(U"abab");
        engine.SetFindWhat(U"ab");
        engine.Search();
        EXPECT_EQ(FoundIn(engine), c.Expected) << c.Max;
    }
}

TEST(MaxResults, CountsOnlyWholeWordsWhenAsked) {
    TZbSearchEngine engine;
    engine.SetMaxResults(1);
    engine.SetWholeWords(true);
    engine.SetText(U"abc ab ab");
    engine.SetFindWhat(U"ab");
    engine.Search();
    EXPECT_EQ(FoundIn(engine), (std::vector<TFound>{{5, U"ab"}}));
}

TEST(Results, RecordEveryPartAndTheWordBorders) {
    struct {
        const char32_t* Text;
        const char32_t* Pattern;
        TResult Expected;
    } const cases[] = {
        {U"Track 07 - Intro",
         U"Track ^^{n} - *{t}",
         {1,
          16,
          {{TPartKind::pkLiteral, U"", 1, 6},
           {TPartKind::pkDigit, U"n", 7, 2},
           {TPartKind::pkLiteral, U"", 9, 3},
           {TPartKind::pkText, U"t", 12, 5}},
          1,
          16,
          true}},
        {U"x axyb-z",
         U"a*{m}b",
         {3,
          4,
          {{TPartKind::pkLiteral, U"", 3, 1},
           {TPartKind::pkText, U"m", 4, 2},
           {TPartKind::pkLiteral, U"", 6, 1}},
          3,
          8,
          false}},
        {U"n 12.5 m", U"&{v}", {3, 4, {{TPartKind::pkNumber, U"v", 3, 4}}, 3, 6, true}},
        // A final text joker that matches nothing still records its capture.
        {U"ab",
         U"ab*{t}",
         {1, 2, {{TPartKind::pkLiteral, U"", 1, 2}, {TPartKind::pkText, U"t", 3, 0}}, 1, 2, true}},
    };
    for (const auto& c : cases) {
        TZbSearchEngine engine;
        UseJokers(engine);
        engine.SetText(c.Text);
        engine.SetFindWhat(c.Pattern);
        engine.Search();
        ASSERT_EQ(engine.Count(), 1) << ToUtf8(c.Pattern);
        EXPECT_EQ(engine.GetResult(0), c.Expected) << ToUtf8(c.Pattern);
    }
}

TEST(LetterRuns, StepOverLineBreaksAndCoverThem) {
    // The run counts only the other characters, and the occurrence covers every position it
    // stepped over, so that the next part and the next occurrence start after it.
    const TSearchCase cases[] = {
        {U"a\r\nbc", U"a??", {{1, U"a\r\nbc"}}},
        {U"a\rb", U"?", {{1, U"a"}, {2, U"\rb"}}},
        {U"\n\nx", U"?", {{1, U"\n\nx"}}},
        {U"ab\r\n", U"??", {{1, U"ab"}}},
        {U"a\nb-",
         U"?"
         U"?-",
         {{1, U"a\nb-"}}},
    };
    for (const TSearchCase& c : cases)
        EXPECT_EQ(SearchFor(c), c.Expected) << testing::PrintToString(c);
}

// The matcher's own operations on one text, with the search ending at its last character.
class MatcherOperations : public testing::Test {
protected:
    TMatcher MatcherOn(const TText& text, std::int32_t end, bool matchCase = false) {
        text_ = text;
        return TMatcher(text_, end, matchCase, parts_);
    }
    TText text_;
    std::vector<TPart> parts_;
};

TEST_F(MatcherOperations, ScanNumber) {
    struct {
        const char32_t* Text;
        std::int32_t Pos;
        std::int32_t N;
        std::int32_t Length;
    } const cases[] = {
        {U"12.5.", 1, 0, 4},
        {U"1..2", 1, 0, 1},
        {U"1..2", 3, 0, 0},
        {U"1..2", 4, 0, 1},
        {U"-5", 1, 2, 2},
        {U"-5", 1, 1, 0},
        {U"1.5", 1, 3, 3},
        {U"1.5", 1, 2, 0},
        {U"123", 1, 2, 2},
        {U"123", 2, 2, 2},
        {U"123", 3, 2, 0},
        {U"a", 1, 0, 0},
        {U"-", 1, 0, 0},
        {U"5-", 2, 0, 0},
        {U"x.5", 2, 0, 0},
        {U"x.y", 3, 0, 0},
        {U"1.x", 3, 0, 0},
        {U"12", 0, 0, 0},
        {U"12", -3, 0, 0},
        {U"12", 3, 0, 0},
        {U"12", 4, 0, 0},
        {U"", 1, 0, 0},
        {U"9", 1, 70000, 0},
        // A run of more than 65535 digit jokers still needs all of its characters.
        {U"12", 1, 65536, 0},
    };
    for (const auto& c : cases) {
        TMatcher matcher = MatcherOn(c.Text, static_cast<std::int32_t>(TText(c.Text).size()));
        EXPECT_EQ(matcher.ScanNumber(c.Pos, c.N), c.Length)
            << ToUtf8(c.Text) << " at " << c.Pos << " n " << c.N;
    }
}

TEST_F(MatcherOperations, ScanNumberStopsAtTheEndOfTheSearch) {
    TMatcher matcher = MatcherOn(U"12345", 3);
    EXPECT_EQ(matcher.ScanNumber(1, 0), 3);
    EXPECT_EQ(matcher.ScanNumber(1, 4), 0);
    EXPECT_EQ(matcher.ScanNumber(4, 0), 0);
}

TEST_F(MatcherOperations, MatchLiteral) {
    struct {
        const char32_t* Text;
        std::int32_t End;
        bool MatchCase;
        std::int32_t Pos;
        const char32_t* Literal;
        std::int32_t Length;
    } const cases[] = {
        {U"abc", 3, false, 1, U"ABC", 3},
        {U"abc", 3, true, 1, U"ABC", 0},
        {U"abc", 3, true, 2, U"bc", 2},
        {U"abc", 2, true, 2, U"bc", 0},
        {U"abc", 3, true, 3, U"cd", 0},
        {U"abc", 3, true, 1, U"", 0},
        {U"abc", 3, true, 0, U"a", 0},
        {U"abc", 3, true, 4, U"a", 0},
        {U"a_c", 3, false, 1, U"A_C", 3},
        {U"a@c", 3, false, 1, U"a`c", 0},
        // The end of the search beyond the text is held to the text.
        {U"abc", 99, true, 3, U"cd", 0},
    };
    for (const auto& c : cases) {
        TMatcher matcher = MatcherOn(c.Text, c.End, c.MatchCase);
        EXPECT_EQ(matcher.MatchLiteral(c.Pos, c.Literal), c.Length)
            << ToUtf8(c.Text) << " at " << c.Pos << " " << ToUtf8(c.Literal);
    }
}

TEST_F(MatcherOperations, FindWordBorders) {
    struct {
        const char32_t* Text;
        std::int32_t Pos;
        std::int32_t Len;
        std::int32_t WordStart;
        std::int32_t WordEnd;
    } const cases[] = {
        {U"ab cd ef", 4, 2, 4, 5}, {U"ab cd ef", 5, 1, 4, 5}, {U"ab cd ef", 1, 8, 1, 8},
        {U"ab cd ef", 2, 3, 1, 5}, {U"x\ny\rz", 3, 1, 3, 3},  {U"x\ry\nz", 3, 1, 1, 5},
        {U"a\tb", 3, 1, 1, 3},     {U"ab", 3, 0, 1, 2},
    };
    for (const auto& c : cases) {
        TMatcher matcher = MatcherOn(c.Text, static_cast<std::int32_t>(TText(c.Text).size()));
        TResult r;
        r.Pos = c.Pos;
        r.Len = c.Len;
        matcher.FindWordBorders(r);
        EXPECT_EQ(r.WordStart, c.WordStart) << ToUtf8(c.Text) << " " << c.Pos;
        EXPECT_EQ(r.WordEnd, c.WordEnd) << ToUtf8(c.Text) << " " << c.Pos;
    }
}

TEST_F(MatcherOperations, ScanFromAndMatchFrom) {
    TSearchString pattern;
    TPatternSettings settings;
    settings.UseWildcards = true;
    pattern.Compile(U"b*d", settings);
    parts_ = pattern.Parts();
    TMatcher matcher = MatcherOn(U"abcdbd", 6);

    TResult r;
    EXPECT_FALSE(matcher.MatchFrom(1, 0, r));
    EXPECT_TRUE(r.Captures.empty());
    EXPECT_EQ(matcher.ScanFrom(1, 0, r), 2);
    EXPECT_EQ(r.Len, 3);
    ASSERT_EQ(r.Captures.size(), 3u);
    EXPECT_EQ(r.Captures[1], (TCapture{TPartKind::pkText, U"", 3, 1}));

    // From part 1 on: the text joker and the final literal.
    TResult rest;
    EXPECT_TRUE(matcher.MatchFrom(3, 1, rest));
    EXPECT_EQ(rest.Len, 2);
    // The first try is made at the start even beyond the end of the search.
    TResult beyond;
    EXPECT_EQ(matcher.ScanFrom(7, 0, beyond), 0);
    EXPECT_EQ(matcher.ScanFrom(5, 0, beyond), 0);
    EXPECT_TRUE(beyond.Captures.empty());
    EXPECT_EQ(beyond.Len, 0);
}

} // namespace

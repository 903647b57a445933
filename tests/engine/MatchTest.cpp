#include "engine/Matcher.h"
#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

struct SearchCase {
    const char32_t* text;
    const char32_t* pattern;
    std::vector<Found> expected;
    bool matchCase = false;
    bool wholeWords = false;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << "\"" << toUtf8(c.text) << "\" with \"" << toUtf8(c.pattern) << "\""
        << (c.matchCase ? " MatchCase" : "") << (c.wholeWords ? " WholeWords" : "");
}

std::vector<Found> searchFor(const SearchCase& c) {
    SearchEngine engine;
    useJokers(engine);
    engine.setMatchCase(c.matchCase);
    engine.setWholeWords(c.wholeWords);
    engine.setText(c.text);
    engine.setFindWhat(c.pattern);
    engine.search();
    EXPECT_EQ(engine.count(), static_cast<int>(engine.results().items().size()));
    return foundIn(engine);
}

class Occurrences : public testing::TestWithParam<SearchCase> {};

TEST_P(Occurrences, AreFoundLeftToRightWithoutOverlaps) {
    EXPECT_EQ(searchFor(GetParam()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    jokers, Occurrences,
    testing::Values(
        SearchCase{U"file1", U"file?", {{1, U"file1"}}},
        SearchCase{U"hello", U"?", {{1, U"h"}, {2, U"e"}, {3, U"l"}, {4, U"l"}, {5, U"o"}}},
        SearchCase{U"ab", U"a*b", {}}, SearchCase{U"axyb", U"a*b", {{1, U"axyb"}}},
        // The rest after a text joker is tried from the character after the joker's first.
        SearchCase{U"abcb", U"a*b", {{1, U"abcb"}}},
        SearchCase{U"abcb", U"*b", {{1, U"ab"}, {3, U"cb"}}}, SearchCase{U"b", U"*b", {}},
        SearchCase{U"ab", U"ab*", {{1, U"ab"}}},
        SearchCase{U"hello world", U"*o", {{1, U"hello"}, {6, U" wo"}}},
        SearchCase{U"abc", U"*", {{1, U"abc"}}}, SearchCase{U"abc", U"", {}},
        SearchCase{U"", U"*", {}}, SearchCase{U"", U"?", {}},
        SearchCase{U"aaa", U"aa", {{1, U"aa"}}},
        SearchCase{U"abcd", U"??", {{1, U"ab"}, {3, U"cd"}}}, SearchCase{U"abc", U"????", {}},
        SearchCase{U"x-y-z", U"?-?", {{1, U"x-y"}}}, SearchCase{U"ab", U"??b", {}},
        SearchCase{U"a1b", U"??b", {{1, U"a1b"}}},
        SearchCase{U"Track 07 - Intro", U"Track ^^{n} - *{t}", {{1, U"Track 07 - Intro"}}}));

INSTANTIATE_TEST_SUITE_P(
    Numbers, Occurrences,
    testing::Values(
        SearchCase{U"125", U"&5", {}}, SearchCase{U"a12.5.b", U"&", {{2, U"12.5"}}},
        SearchCase{U"1..2", U"&", {{1, U"1"}, {4, U"2"}}}, SearchCase{U"5-", U"&", {{1, U"5"}}},
        SearchCase{U"x.5", U"&", {{3, U"5"}}}, SearchCase{U"-", U"&", {}},
        SearchCase{U"-", U"^", {}}, SearchCase{U"12345", U"^^", {{1, U"12"}, {3, U"34"}}},
        SearchCase{U"1.", U"^^", {}}, SearchCase{U"x1y22", U"^&", {{4, U"22"}}},
        SearchCase{U"a-5b", U"^^", {{2, U"-5"}}}, SearchCase{U"1.5", U"^^^", {{1, U"1.5"}}},
        SearchCase{U"123", U"^^^^", {}}, SearchCase{U"1.2.3", U"&", {{1, U"1.2.3"}}},
        SearchCase{U"-12", U"&", {{1, U"-12"}}}, SearchCase{U"1-2", U"&", {{1, U"1"}, {2, U"-2"}}},
        SearchCase{U"-.5", U"&", {{1, U"-.5"}}}, SearchCase{U"-.", U"&", {}},
        SearchCase{U"a1b", U"a&b", {{1, U"a1b"}}},
        // A point after a letter is not a number's: the name must not hang.
        SearchCase{U"song.mp3", U"&", {{8, U"3"}}}, SearchCase{U"a.b", U"&", {}},
        SearchCase{U"1.x", U"&", {{1, U"1"}}}, SearchCase{U"1..x", U"&", {{1, U"1"}}},
        SearchCase{U"x.", U"&", {}}, SearchCase{U"v1.mp3", U"&", {{2, U"1"}, {6, U"3"}}},
        SearchCase{U"Track 7.mp3", U"Track &.*", {{1, U"Track 7.mp3"}}}));

INSTANTIATE_TEST_SUITE_P(
    Case, Occurrences,
    testing::Values(SearchCase{U"My Song", U"my song", {{1, U"My Song"}}},
                    SearchCase{U"My Song", U"my song", {}, true},
                    SearchCase{U"My Song", U"My Song", {{1, U"My Song"}}, true},
                    // Only a to z fold.
                    SearchCase{U"CAF\u00C9", U"caf\u00E9", {}},
                    SearchCase{U"CAF\u00E9", U"caf\u00E9", {{1, U"CAF\u00E9"}}},
                    SearchCase{U"[x]", U"{X}", {}}));

INSTANTIATE_TEST_SUITE_P(
    wholeWords, Occurrences,
    testing::Values(SearchCase{U"ab ab-ab", U"ab", {{1, U"ab"}}, false, true},
                    SearchCase{U"ab\tab", U"ab", {}, false, true},
                    SearchCase{U"a b", U"a b", {{1, U"a b"}}, false, true},
                    SearchCase{U"aaa aa", U"aa", {{5, U"aa"}}, false, true},
                    // Before a word a space or line feed, after it a space or carriage return.
                    SearchCase{U"x\nab\r", U"ab", {{3, U"ab"}}, false, true},
                    SearchCase{U"x\rab", U"ab", {}, false, true},
                    SearchCase{U"ab\nx", U"ab", {}, false, true},
                    SearchCase{U"ab_ab.ab", U"ab", {}, false, true},
                    SearchCase{U"ab ab", U"ab", {{1, U"ab"}, {4, U"ab"}}, false, true}));

TEST(maxResults, StopsTheSearch) {
    struct {
        std::int32_t max;
        std::vector<Found> expected;
    } const cases[] = {
        {1, {{1, U"ab"}}},
        {0, {{1, U"ab"}, {3, U"ab"}}},
        {-1, {{1, U"ab"}, {3, U"ab"}}},
        {2, {{1, U"ab"}, {3, U"ab"}}},
    };
    for (const auto& c : cases) {
        SearchEngine engine;
        engine.setMaxResults(c.max);
        engine.setText(U"abab");
        engine.setFindWhat(U"ab");
        engine.search();
        EXPECT_EQ(foundIn(engine), c.expected) << c.max;
    }
}

TEST(maxResults, CountsOnlyWholeWordsWhenAsked) {
    SearchEngine engine;
    engine.setMaxResults(1);
    engine.setWholeWords(true);
    engine.setText(U"abc ab ab");
    engine.setFindWhat(U"ab");
    engine.search();
    EXPECT_EQ(foundIn(engine), (std::vector<Found>{{5, U"ab"}}));
}

TEST(results, RecordEveryPartAndTheWordBorders) {
    struct {
        const char32_t* text;
        const char32_t* pattern;
        Result expected;
    } const cases[] = {
        {U"Track 07 - Intro",
         U"Track ^^{n} - *{t}",
         {1,
          16,
          {{PartKind::pkLiteral, U"", 1, 6},
           {PartKind::pkDigit, U"n", 7, 2},
           {PartKind::pkLiteral, U"", 9, 3},
           {PartKind::pkText, U"t", 12, 5}},
          1,
          16,
          true}},
        {U"x axyb-z",
         U"a*{m}b",
         {3,
          4,
          {{PartKind::pkLiteral, U"", 3, 1},
           {PartKind::pkText, U"m", 4, 2},
           {PartKind::pkLiteral, U"", 6, 1}},
          3,
          8,
          false}},
        {U"n 12.5 m", U"&{v}", {3, 4, {{PartKind::pkNumber, U"v", 3, 4}}, 3, 6, true}},
        // A final text joker that matches nothing still records its capture.
        {U"ab",
         U"ab*{t}",
         {1, 2, {{PartKind::pkLiteral, U"", 1, 2}, {PartKind::pkText, U"t", 3, 0}}, 1, 2, true}},
    };
    for (const auto& c : cases) {
        SearchEngine engine;
        useJokers(engine);
        engine.setText(c.text);
        engine.setFindWhat(c.pattern);
        engine.search();
        ASSERT_EQ(engine.count(), 1) << toUtf8(c.pattern);
        EXPECT_EQ(engine.getResult(0), c.expected) << toUtf8(c.pattern);
    }
}

TEST(LetterRuns, StepOverLineBreaksAndCoverThem) {
    // The run counts only the other characters, and the occurrence covers every position it
    // stepped over, so that the next part and the next occurrence start after it.
    const SearchCase cases[] = {
        {U"a\r\nbc", U"a??", {{1, U"a\r\nbc"}}},
        {U"a\rb", U"?", {{1, U"a"}, {2, U"\rb"}}},
        {U"\n\nx", U"?", {{1, U"\n\nx"}}},
        {U"ab\r\n", U"??", {{1, U"ab"}}},
        {U"a\nb-",
         U"?"
         U"?-",
         {{1, U"a\nb-"}}},
    };
    for (const SearchCase& c : cases)
        EXPECT_EQ(searchFor(c), c.expected) << testing::PrintToString(c);
}

// The matcher's own operations on one text, with the search ending at its last character.
class MatcherOperations : public testing::Test {
protected:
    Matcher matcherOn(const Text& text, std::int32_t end, bool matchCase = false) {
        m_text = text;
        return Matcher(m_text, end, matchCase, m_parts);
    }
    Text m_text;
    std::vector<Part> m_parts;
};

TEST_F(MatcherOperations, scanNumber) {
    struct {
        const char32_t* text;
        std::int32_t pos;
        std::int32_t N;
        std::int32_t length;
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
        Matcher matcher = matcherOn(c.text, static_cast<std::int32_t>(Text(c.text).size()));
        EXPECT_EQ(matcher.scanNumber(c.pos, c.N), c.length)
            << toUtf8(c.text) << " at " << c.pos << " n " << c.N;
    }
}

TEST_F(MatcherOperations, ScanNumberStopsAtTheEndOfTheSearch) {
    Matcher matcher = matcherOn(U"12345", 3);
    EXPECT_EQ(matcher.scanNumber(1, 0), 3);
    EXPECT_EQ(matcher.scanNumber(1, 4), 0);
    EXPECT_EQ(matcher.scanNumber(4, 0), 0);
}

TEST_F(MatcherOperations, matchLiteral) {
    struct {
        const char32_t* text;
        std::int32_t end;
        bool matchCase;
        std::int32_t pos;
        const char32_t* literal;
        std::int32_t length;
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
        Matcher matcher = matcherOn(c.text, c.end, c.matchCase);
        EXPECT_EQ(matcher.matchLiteral(c.pos, c.literal), c.length)
            << toUtf8(c.text) << " at " << c.pos << " " << toUtf8(c.literal);
    }
}

TEST_F(MatcherOperations, findWordBorders) {
    struct {
        const char32_t* text;
        std::int32_t pos;
        std::int32_t len;
        std::int32_t wordStart;
        std::int32_t wordEnd;
    } const cases[] = {
        {U"ab cd ef", 4, 2, 4, 5}, {U"ab cd ef", 5, 1, 4, 5}, {U"ab cd ef", 1, 8, 1, 8},
        {U"ab cd ef", 2, 3, 1, 5}, {U"x\ny\rz", 3, 1, 3, 3},  {U"x\ry\nz", 3, 1, 1, 5},
        {U"a\tb", 3, 1, 1, 3},     {U"ab", 3, 0, 1, 2},
    };
    for (const auto& c : cases) {
        Matcher matcher = matcherOn(c.text, static_cast<std::int32_t>(Text(c.text).size()));
        Result r;
        r.pos = c.pos;
        r.len = c.len;
        matcher.findWordBorders(r);
        EXPECT_EQ(r.wordStart, c.wordStart) << toUtf8(c.text) << " " << c.pos;
        EXPECT_EQ(r.wordEnd, c.wordEnd) << toUtf8(c.text) << " " << c.pos;
    }
}

TEST_F(MatcherOperations, ScanFromAndMatchFrom) {
    SearchString pattern;
    PatternSettings settings;
    settings.useWildcards = true;
    pattern.compile(U"b*d", settings);
    m_parts = pattern.parts();
    Matcher matcher = matcherOn(U"abcdbd", 6);

    Result r;
    EXPECT_FALSE(matcher.matchFrom(1, 0, r));
    EXPECT_TRUE(r.captures.empty());
    EXPECT_EQ(matcher.scanFrom(1, 0, r), 2);
    EXPECT_EQ(r.len, 3);
    ASSERT_EQ(r.captures.size(), 3u);
    EXPECT_EQ(r.captures[1], (Capture{PartKind::pkText, U"", 3, 1}));

    // From part 1 on: the text joker and the final literal.
    Result rest;
    EXPECT_TRUE(matcher.matchFrom(3, 1, rest));
    EXPECT_EQ(rest.len, 2);
    // The first try is made at the start even beyond the end of the search.
    Result beyond;
    EXPECT_EQ(matcher.scanFrom(7, 0, beyond), 0);
    EXPECT_EQ(matcher.scanFrom(5, 0, beyond), 0);
    EXPECT_TRUE(beyond.captures.empty());
    EXPECT_EQ(beyond.len, 0);
}

} // namespace

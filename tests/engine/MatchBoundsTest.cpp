// Whatever the search window and whatever parts an event handler leaves in the pattern, the
// search ends and never reaches outside its text. The address sanitizer of the test build
// catches a read outside; these tests also check every result and capture lies inside.

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

void ExpectInsideText(const TZbSearchEngine& engine) {
    const std::int64_t length = static_cast<std::int64_t>(engine.Text().size());
    std::int64_t previousEnd = 0;
    for (const TResult& r : engine.Results().Items()) {
        EXPECT_GE(r.Pos, 1);
        EXPECT_GE(r.Len, 0);
        EXPECT_LE(static_cast<std::int64_t>(r.Pos) + r.Len - 1, length);
        EXPECT_GT(r.Pos, previousEnd) << "occurrences overlap or go back";
        previousEnd = std::max<std::int64_t>(static_cast<std::int64_t>(r.Pos) + r.Len - 1, r.Pos);
        std::int64_t sum = 0;
        for (const TCapture& capture : r.Captures) {
            EXPECT_GE(capture.Pos, 1);
            EXPECT_GE(capture.Len, 0);
            EXPECT_LE(static_cast<std::int64_t>(capture.Pos) + capture.Len - 1, length);
            sum += capture.Len;
        }
        EXPECT_EQ(sum, r.Len);
    }
}

std::vector<TFound> SearchWindow(const TText& text, const TText& pattern, std::int32_t start,
                                 std::int32_t end) {
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetText(text);
    engine.SetFindWhat(pattern);
    engine.SetSearchStart(start);
    engine.SetSearchEnd(end);
    engine.Search();
    ExpectInsideText(engine);
    return FoundIn(engine);
}

TEST(SearchWindow, OutsideTheTextIsHeldToIt) {
    const TText texts[] = {U"", U"a", U"ab 12.5 x-y.", U"\r\n1..2"};
    const TText patterns[] = {U"?",      U"*",   U"&",   U"^^",   U"a*",    U"*x",
                              U"?*?",    U"ab",  U"b*c", U"*&*",  U"..",    U"*{t}",
                              U"^^^^^^", U"-*.", U"? ?", U"&*^^", U"*.*.*", U""};
    struct {
        std::int32_t Start;
        std::int32_t End;
    } const windows[] = {
        {0, 0},   {-5, 0},        {Min32, 0},     {1, 1},         {1, 50}, {1, Max32},
        {0, 50},  {Min32, Max32}, {Max32, Max32}, {Min32, Min32}, {1, -7}, {3, 2},
        {51, 60}, {2, Max32},     {1, 0},         {Max32, 1},
    };
    for (const TText& text : texts) {
        const std::int32_t length = static_cast<std::int32_t>(text.size());
        for (const TText& pattern : patterns) {
            for (const auto& window : windows) {
                // A window end of 0 in the table stands for the text's length.
                const std::int32_t end = window.End == 0 ? length : window.End;
                const std::int32_t heldStart = std::max(window.Start, 1);
                const std::int32_t heldEnd = std::min(end, length);
                const std::vector<TFound> expected =
                    heldStart <= heldEnd ? SearchWindow(text, pattern, heldStart, heldEnd)
                                         : std::vector<TFound>{};
                EXPECT_EQ(SearchWindow(text, pattern, window.Start, end), expected)
                    << "text \"" << ToUtf8(text) << "\" pattern \"" << ToUtf8(pattern)
                    << "\" window " << window.Start << ".." << end;
            }
        }
    }
}

TEST(SearchWindow, InsideTheText) {
    struct {
        const char32_t* Pattern;
        std::int32_t Start;
        std::int32_t End;
        std::vector<TFound> Expected;
    } const cases[] = {
        {U"abc", 2, 6, {{4, U"abc"}}},
        {U"abc", 1, 5, {{1, U"abc"}}},
        {U"abc", 5, 6, {}},
        // A literal or number must end within the window; a letter run and a final text
        // joker may run on to the end of the text.
        {U"c&", 1, 4, {}},
        {U"??", 1, 1, {{1, U"ab"}}},
        {U"b*", 1, 2, {{2, U"bcabc1"}}},
        {U"a*c", 1, 4, {{1, U"abc"}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchWindow(U"abcabc1", c.Pattern, c.Start, c.End), c.Expected)
            << ToUtf8(c.Pattern) << " " << c.Start << ".." << c.End;
    }
}

struct THandBuilt {
    const char* What;
    std::vector<TPart> Parts;
};

void PrintTo(const THandBuilt& c, std::ostream* os) {
    *os << c.What;
}

class HandBuiltPattern : public testing::TestWithParam<THandBuilt> {};

// OnGenerateString may leave any parts behind; none of them may hang the search, reach outside
// the text or break Replace.
TEST_P(HandBuiltPattern, EndsInsideTheText) {
    const TText texts[] = {U"", U"a", U"ab12.x\r\n", U"x  y"};
    for (const TText& text : texts) {
        TZbSearchEngine engine;
        engine.SetOnGenerateString([&](TSearchString& pattern) {
            pattern.Clear();
            for (const TPart& part : GetParam().Parts)
                pattern.AddPart(part);
        });
        engine.SetText(text);
        engine.SetFindWhat(U"ignored");
        engine.SetReplaceWith(U"<{}>");
        engine.Search();
        ExpectInsideText(engine);
        EXPECT_LE(engine.Count(), static_cast<int>(text.size()) + 1);
        engine.Replace();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, HandBuiltPattern,
    testing::Values(
        THandBuilt{"two text jokers", {TextJ(), TextJ()}},
        THandBuilt{"three text jokers", {TextJ(), TextJ(U"t"), TextJ()}},
        THandBuilt{"literal, two text jokers", {Lit(U"x"), TextJ(), TextJ()}},
        THandBuilt{"literal at the end, two text jokers", {Lit(U"\n"), TextJ(), TextJ()}},
        THandBuilt{"empty letter run", {Letter(0)}},
        THandBuilt{"negative letter run", {Letter(-3)}},
        THandBuilt{"negative digit run", {Digit(-1)}}, THandBuilt{"empty digit run", {Digit(0)}},
        THandBuilt{"empty literal", {TPart{TPartKind::pkLiteral, {}, {}, 5}}},
        THandBuilt{"none part", {TPart{}}}, THandBuilt{"huge letter run", {Letter(Max32)}},
        THandBuilt{"huge digit run", {Digit(Max32)}},
        THandBuilt{"text joker, empty letter run", {TextJ(), Letter(0)}},
        THandBuilt{"empty letter run, text joker", {Letter(0), TextJ()}},
        THandBuilt{"text joker before none", {TextJ(), TPart{}}}, THandBuilt{"no parts", {}}));

TEST(HandBuiltPattern, EmptyOccurrencesStillMoveOn) {
    TZbSearchEngine engine;
    engine.SetOnGenerateString([](TSearchString& pattern) {
        pattern.Clear();
        pattern.AddPart(Letter(0));
    });
    engine.SetText(U"abc");
    engine.Search();
    ASSERT_EQ(engine.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.GetResult(i).Pos, i + 1);
        EXPECT_EQ(engine.GetResult(i).Len, 0);
    }
}

TEST(HandBuiltPattern, AdjacentTextJokersNeverCoverBeyondTheText) {
    // After "ab" the first joker can only take a position past the end; the second would
    // start beyond it.
    TZbSearchEngine engine;
    engine.SetOnGenerateString([](TSearchString& pattern) {
        pattern.Clear();
        pattern.AddPart(Lit(U"ab"));
        pattern.AddPart(TextJ());
        pattern.AddPart(TextJ());
    });
    engine.SetText(U"ab");
    engine.Search();
    EXPECT_EQ(engine.Count(), 0);
    engine.SetText(U"abcd");
    engine.Search();
    ASSERT_EQ(engine.Count(), 1);
    EXPECT_EQ(engine.GetResult(0).Captures[1], (TCapture{TPartKind::pkText, U"", 3, 1}));
    EXPECT_EQ(engine.GetResult(0).Captures[2], (TCapture{TPartKind::pkText, U"", 4, 1}));
}

} // namespace

// Whatever the search window and whatever parts an event handler leaves in the pattern, the
// search ends and never reaches outside its text. The address sanitizer of the test build
// catches a read outside; these tests also check every result and capture lies inside.

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

constexpr std::int32_t Min32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max32 = std::numeric_limits<std::int32_t>::max();

void expectInsideText(const SearchEngine& engine) {
    const std::int64_t length = static_cast<std::int64_t>(engine.text().size());
    std::int64_t previousEnd = 0;
    for (const Result& r : engine.results().items()) {
        EXPECT_GE(r.pos, 1);
        EXPECT_GE(r.len, 0);
        EXPECT_LE(static_cast<std::int64_t>(r.pos) + r.len - 1, length);
        EXPECT_GT(r.pos, previousEnd) << "occurrences overlap or go back";
        previousEnd = std::max<std::int64_t>(static_cast<std::int64_t>(r.pos) + r.len - 1, r.pos);
        std::int64_t sum = 0;
        for (const Capture& capture : r.captures) {
            EXPECT_GE(capture.pos, 1);
            EXPECT_GE(capture.len, 0);
            EXPECT_LE(static_cast<std::int64_t>(capture.pos) + capture.len - 1, length);
            sum += capture.len;
        }
        EXPECT_EQ(sum, r.len);
    }
}

std::vector<Found> searchWindow(const Text& text, const Text& pattern, std::int32_t start,
                                std::int32_t end) {
    SearchEngine engine;
    useJokers(engine);
    engine.setText(text);
    engine.setFindWhat(pattern);
    engine.setSearchStart(start);
    engine.setSearchEnd(end);
    engine.search();
    expectInsideText(engine);
    return foundIn(engine);
}

TEST(searchWindow, OutsideTheTextIsHeldToIt) {
    const Text texts[] = {U"", U"a", U"ab 12.5 x-y.", U"\r\n1..2"};
    const Text patterns[] = {U"?",      U"*",   U"&",   U"^^",   U"a*",    U"*x",
                             U"?*?",    U"ab",  U"b*c", U"*&*",  U"..",    U"*{t}",
                             U"^^^^^^", U"-*.", U"? ?", U"&*^^", U"*.*.*", U""};
    struct {
        std::int32_t start;
        std::int32_t end;
    } const windows[] = {
        {0, 0},   {-5, 0},        {Min32, 0},     {1, 1},         {1, 50}, {1, Max32},
        {0, 50},  {Min32, Max32}, {Max32, Max32}, {Min32, Min32}, {1, -7}, {3, 2},
        {51, 60}, {2, Max32},     {1, 0},         {Max32, 1},
    };
    for (const Text& text : texts) {
        const std::int32_t length = static_cast<std::int32_t>(text.size());
        for (const Text& pattern : patterns) {
            for (const auto& window : windows) {
                // A window end of 0 in the table stands for the text's length.
                const std::int32_t theEnd = window.end == 0 ? length : window.end;
                const std::int32_t heldStart = std::max(window.start, 1);
                const std::int32_t heldEnd = std::min(theEnd, length);
                const std::vector<Found> expected =
                    heldStart <= heldEnd ? searchWindow(text, pattern, heldStart, heldEnd)
                                         : std::vector<Found>{};
                EXPECT_EQ(searchWindow(text, pattern, window.start, theEnd), expected)
                    << "text \"" << toUtf8(text) << "\" pattern \"" << toUtf8(pattern)
                    << "\" window " << window.start << ".." << theEnd;
            }
        }
    }
}

TEST(searchWindow, InsideTheText) {
    struct {
        const char32_t* pattern;
        std::int32_t start;
        std::int32_t end;
        std::vector<Found> expected;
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
        EXPECT_EQ(searchWindow(U"abcabc1", c.pattern, c.start, c.end), c.expected)
            << toUtf8(c.pattern) << " " << c.start << ".." << c.end;
    }
}

struct HandBuilt {
    const char* what;
    std::vector<Part> parts;
};

void PrintTo(const HandBuilt& c, std::ostream* os) {
    *os << c.what;
}

class HandBuiltPattern : public testing::TestWithParam<HandBuilt> {};

// onGenerateString may leave any parts behind; none of them may hang the search, reach outside
// the text or break Replace.
TEST_P(HandBuiltPattern, EndsInsideTheText) {
    const Text texts[] = {U"", U"a", U"ab12.x\r\n", U"x  y"};
    for (const Text& text : texts) {
        SearchEngine engine;
        engine.setOnGenerateString([&](SearchString& pattern) {
            pattern.clear();
            for (const Part& part : GetParam().parts)
                pattern.addPart(part);
        });
        engine.setText(text);
        engine.setFindWhat(U"ignored");
        engine.setReplaceWith(U"<{}>");
        engine.search();
        expectInsideText(engine);
        EXPECT_LE(engine.count(), static_cast<int>(text.size()) + 1);
        engine.replace();
    }
}

INSTANTIATE_TEST_SUITE_P(
    parts, HandBuiltPattern,
    testing::Values(
        HandBuilt{"two text jokers", {textJ(), textJ()}},
        HandBuilt{"three text jokers", {textJ(), textJ(U"t"), textJ()}},
        HandBuilt{"literal, two text jokers", {lit(U"x"), textJ(), textJ()}},
        HandBuilt{"literal at the end, two text jokers", {lit(U"\n"), textJ(), textJ()}},
        HandBuilt{"empty letter run", {letter(0)}}, HandBuilt{"negative letter run", {letter(-3)}},
        HandBuilt{"negative digit run", {digit(-1)}}, HandBuilt{"empty digit run", {digit(0)}},
        HandBuilt{"empty literal", {Part{PartKind::pkLiteral, {}, {}, 5}}},
        HandBuilt{"none part", {Part{}}}, HandBuilt{"huge letter run", {letter(Max32)}},
        HandBuilt{"huge digit run", {digit(Max32)}},
        HandBuilt{"text joker, empty letter run", {textJ(), letter(0)}},
        HandBuilt{"empty letter run, text joker", {letter(0), textJ()}},
        HandBuilt{"text joker before none", {textJ(), Part{}}}, HandBuilt{"no parts", {}}));

TEST(HandBuiltPattern, EmptyOccurrencesStillMoveOn) {
    SearchEngine engine;
    engine.setOnGenerateString([](SearchString& pattern) {
        pattern.clear();
        pattern.addPart(letter(0));
    });
    engine.setText(U"abc");
    engine.search();
    ASSERT_EQ(engine.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.getResult(i).pos, i + 1);
        EXPECT_EQ(engine.getResult(i).len, 0);
    }
}

TEST(HandBuiltPattern, AdjacentTextJokersNeverCoverBeyondTheText) {
    // After "ab" the first joker can only take a position past the end; the second would
    // start beyond it.
    SearchEngine engine;
    engine.setOnGenerateString([](SearchString& pattern) {
        pattern.clear();
        pattern.addPart(lit(U"ab"));
        pattern.addPart(textJ());
        pattern.addPart(textJ());
    });
    engine.setText(U"ab");
    engine.search();
    EXPECT_EQ(engine.count(), 0);
    engine.setText(U"abcd");
    engine.search();
    ASSERT_EQ(engine.count(), 1);
    EXPECT_EQ(engine.getResult(0).captures[1], (Capture{PartKind::pkText, U"", 3, 1}));
    EXPECT_EQ(engine.getResult(0).captures[2], (Capture{PartKind::pkText, U"", 4, 1}));
}

} // namespace

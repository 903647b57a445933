#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace morwick;
using namespace morwick::engine;

namespace {

Text repeat(const Text& piece, int times) {
    Text text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct CostCase {
    const char* what;
    Text pattern;
    Text text;
    int results;
    bool wholeWords = false;
};

void PrintTo(const CostCase& c, std::ostream* os) {
    *os << c.what;
}

class MatchCost : public testing::TestWithParam<CostCase> {};

// Plain backtracking over these would try a power of the text's length; the work must stay
// within a constant times length squared times the number of parts.
TEST_P(MatchCost, StaysPolynomial) {
    const CostCase& c = GetParam();
    SearchEngine engine;
    useJokers(engine);
    engine.setWholeWords(c.wholeWords);
    engine.setText(c.text);
    engine.setFindWhat(c.pattern);
    engine.search();
    EXPECT_EQ(engine.count(), c.results);

    const std::int64_t length = static_cast<std::int64_t>(c.text.size()) + 2;
    const std::int64_t parts = engine.pattern().partCount();
    EXPECT_LE(engine.lastSearchSteps(), 2 * length * length * parts)
        << "parts " << parts << ", length " << length;
    // The counter counts: every start position was tried at least once.
    EXPECT_GE(engine.lastSearchSteps(), static_cast<std::int64_t>(c.text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    ManyTextJokers, MatchCost,
    testing::Values(
        CostCase{"five text jokers, no b", U"*a*a*a*a*a*b", repeat(U"a", 255), 0},
        CostCase{"five text jokers, b at the end", U"*a*a*a*a*a*b", repeat(U"a", 254) + U"b", 1},
        CostCase{"ten text jokers", U"*a*a*a*a*a*a*a*a*a*a*b", repeat(U"a", 255), 0},
        CostCase{"jokers before numbers", U"*&*&*&*&*x", repeat(U"1.", 127), 0},
        CostCase{"jokers before digits", U"*1*^*1*^*1*x", repeat(U"1", 255), 0},
        CostCase{"jokers before letter runs", U"a*?b*?b*?b*?c", U"a" + repeat(U"b", 254), 0},
        CostCase{"jokers and spaces", U"* * * * * *!", repeat(U" ", 255), 0},
        CostCase{"whole words only", U"*a*a*a*a*b", repeat(U"a ", 127), 0, true},
        CostCase{"one literal over a long text", U"ab", repeat(U"ab", 127), 127}));

} // namespace

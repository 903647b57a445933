#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

TText Repeat(const TText& piece, int times) {
    TText text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct TCostCase {
    const char* What;
    TText Pattern;
    TText Text;
    int Results;
    bool WholeWords = false;
};

void PrintTo(const TCostCase& c, std::ostream* os) {
    *os << c.What;
}

class MatchCost : public testing::TestWithParam<TCostCase> {};

// Plain backtracking over these would try a power of the text's length; the work must stay
// within a constant times length squared times the number of parts.
TEST_P(MatchCost, StaysPolynomial) {
    const TCostCase& c = GetParam();
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetWholeWords(c.WholeWords);
    engine.SetText(c.Text);
    engine.SetFindWhat(c.Pattern);
    engine.Search();
    EXPECT_EQ(engine.Count(), c.Results);

    const std::int64_t length = static_cast<std::int64_t>(c.Text.size()) + 2;
    const std::int64_t parts = engine.Pattern().PartCount();
    EXPECT_LE(engine.LastSearchSteps(), 2 * length * length * parts)
        << "parts " << parts << ", length " << length;
    // The counter counts: every start position was tried at least once.
    EXPECT_GE(engine.LastSearchSteps(), static_cast<std::int64_t>(c.Text.size()));
}

INSTANTIATE_TEST_SUITE_P(
    ManyTextJokers, MatchCost,
    testing::Values(
        TCostCase{"five text jokers, no b", U"*a*a*a*a*a*b", Repeat(U"a", 255), 0},
        TCostCase{"five text jokers, b at the end", U"*a*a*a*a*a*b", Repeat(U"a", 254) + U"b", 1},
        TCostCase{"ten text jokers", U"*a*a*a*a*a*a*a*a*a*a*b", Repeat(U"a", 255), 0},
        TCostCase{"jokers before numbers", U"*&*&*&*&*x", Repeat(U"1.", 127), 0},
        TCostCase{"jokers before digits", U"*1*^*1*^*1*x", Repeat(U"1", 255), 0},
        TCostCase{"jokers before letter runs", U"a*?b*?b*?b*?c", U"a" + Repeat(U"b", 254), 0},
        TCostCase{"jokers and spaces", U"* * * * * *!", Repeat(U" ", 255), 0},
        TCostCase{"whole words only", U"*a*a*a*a*b", Repeat(U"a ", 127), 0, true},
        TCostCase{"one literal over a long text", U"ab", Repeat(U"ab", 127), 127}));

} // namespace

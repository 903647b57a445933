// The matcher against a plain backtracking matcher written straight from the rules, over many
// small texts and patterns: remembering failures and keeping its own stack must not change a
// single result.

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"
#include "support/ReferenceMatch.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <random>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

Text randomText(std::mt19937& random, const Text& alphabet, int maxLength) {
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    Text text;
    for (int i = 0; i < length; ++i)
        text.push_back(alphabet[pick(random)]);
    return text;
}

TEST(MatchReference, EveryResultAgrees) {
    std::mt19937 random(20240611);
    const Text textAlphabet = U"aAb1.- \r\n";
    const Text patternAlphabet = U"ab1.-?*^& {}x";
    int withResults = 0;
    for (int round = 0; round < 20000; ++round) {
        SearchEngine engine;
        engine.setUseWildcards(true);
        engine.setUseVars(round % 3 != 0);
        engine.setMatchCase(round % 5 == 0);
        engine.setWholeWords(round % 7 == 0);
        engine.setMaxResults(round % 11 == 0 ? 1 + round % 3 : 0);
        engine.setText(randomText(random, textAlphabet, 10));
        const int length = static_cast<int>(engine.text().size());
        if (round % 4 == 1 && length > 0) {
            // A narrower window, as a caller may set one.
            engine.setSearchStart(1 + round % length);
            engine.setSearchEnd(std::max(1, length - round % 3));
        }
        engine.setFindWhat(randomText(random, patternAlphabet, 7));
        engine.search();

        // No budget: on texts this short the reference always ends.
        testing_support::ReferenceMatcher reference(engine.text(), engine.searchEnd(),
                                                    engine.matchCase(), engine.pattern().parts(),
                                                    std::numeric_limits<std::int64_t>::max());
        const std::optional<std::vector<Result>> found =
            reference.search(engine.searchStart(), engine.wholeWords(), engine.maxResults());
        ASSERT_TRUE(found.has_value());
        const std::vector<Result>& expected = *found;
        ASSERT_EQ(engine.results().items(), expected)
            << "text \"" << toUtf8(engine.text()) << "\" pattern \"" << toUtf8(engine.findWhat())
            << "\" window " << engine.searchStart() << ".." << engine.searchEnd();
        withResults += expected.empty() ? 0 : 1;
    }
    // The draw must exercise matches, not only failures.
    EXPECT_GT(withResults, 1000);
}

} // namespace

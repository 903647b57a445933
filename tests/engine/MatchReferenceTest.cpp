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

namespace {

TText RandomText(std::mt19937& random, const TText& alphabet, int maxLength) {
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    TText text;
    for (int i = 0; i < length; ++i)
        text.push_back(alphabet[pick(random)]);
    return text;
}

TEST(MatchReference, EveryResultAgrees) {
    std::mt19937 random(20240611);
    const TText textAlphabet = U"aAb1.- \r\n";
    const TText patternAlphabet = U"ab1.-?*^& {}x";
    int withResults = 0;
    for (int round = 0; round < 20000; ++round) {
        TZbSearchEngine engine;
        engine.SetUseWildcards(true);
        engine.SetUseVars(round % 3 != 0);
        engine.SetMatchCase(round % 5 == 0);
        engine.SetWholeWords(round % 7 == 0);
        engine.SetMaxResults(round % 11 == 0 ? 1 + round % 3 : 0);
        engine.SetText(RandomText(random, textAlphabet, 10));
        const int length = static_cast<int>(engine.Text().size());
        if (round % 4 == 1 && length > 0) {
            // A narrower window, as a caller may set one.
            engine.SetSearchStart(1 + round % length);
            engine.SetSearchEnd(std::max(1, length - round % 3));
        }
        engine.SetFindWhat(RandomText(random, patternAlphabet, 7));
        engine.Search();

        // No budget: on texts this short the reference always ends.
        testing_support::TReferenceMatcher reference(engine.Text(), engine.SearchEnd(),
                                                     engine.MatchCase(), engine.Pattern().Parts(),
                                                     std::numeric_limits<std::int64_t>::max());
        const std::optional<std::vector<TResult>> found =
            reference.Search(engine.SearchStart(), engine.WholeWords(), engine.MaxResults());
        ASSERT_TRUE(found.has_value());
        const std::vector<TResult>& expected = *found;
        ASSERT_EQ(engine.Results().Items(), expected)
            << "text \"" << ToUtf8(engine.Text()) << "\" pattern \"" << ToUtf8(engine.FindWhat())
            << "\" window " << engine.SearchStart() << ".." << engine.SearchEnd();
        withResults += expected.empty() ? 0 : 1;
    }
    // The draw must exercise matches, not only failures.
    EXPECT_GT(withResults, 1000);
}

} // namespace

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct TReplaceCase {
    const char32_t* Text;
    const char32_t* FindWhat;
    const char32_t* ReplaceWith;
    int Count;
    const char32_t* After;
    bool UseParams = false;
    bool UseVars = true;
};

void PrintTo(const TReplaceCase& c, std::ostream* os) {
    *os << "\"" << ToUtf8(c.Text) << "\" \"" << ToUtf8(c.FindWhat) << "\" -> \""
        << ToUtf8(c.ReplaceWith) << "\"" << (c.UseParams ? " UseParams" : "")
        << (c.UseVars ? "" : " without UseVars");
}

TId3v1Data IntroTag() {
    TId3v1Data tag;
    tag.Title.Assign(U"Intro");
    tag.Artist.Assign(U"Band");
    tag.Year.Assign(U"1999");
    return tag;
}

// The worker's calling order: keys synced, text, search, then the entry's values and replace.
void RunReplace(TZbSearchEngine& engine, const TReplaceCase& c, const TId3v1Data* tag) {
    engine.SetUseWildcards(true);
    engine.SetUseVars(c.UseVars);
    engine.SetUseParams(c.UseParams);
    engine.SetParameterKeys(StandardParameterKeys());
    engine.SetFindWhat(c.FindWhat);
    engine.SetReplaceWith(c.ReplaceWith);
    engine.Params().SyncKeys(engine.ParameterKeys());
    engine.SetText(c.Text);
    engine.Search();
    if (engine.Count() >= 1) {
        // The third entry of the list.
        engine.Params().SetEntryValues(tag, U"07 Intro.mp3", 2, U"/music/");
    }
    engine.Replace();
}

class Replacement : public testing::TestWithParam<TReplaceCase> {};

TEST_P(Replacement, RewritesTheText) {
    const TReplaceCase& c = GetParam();
    TZbSearchEngine engine;
    const TId3v1Data tag = IntroTag();
    RunReplace(engine, c, &tag);
    EXPECT_EQ(engine.Count(), c.Count);
    EXPECT_EQ(engine.Text(), c.After);
    EXPECT_EQ(engine.SearchStart(), 1);
    EXPECT_EQ(engine.SearchEnd(), static_cast<std::int32_t>(engine.Text().size()));
}

INSTANTIATE_TEST_SUITE_P(Engine, Replacement,
                         testing::Values(TReplaceCase{U"abcb", U"*b", U"X", 2, U"XX"},
                                         TReplaceCase{U"a-b-c", U"-", U"--", 2, U"a--b--c"},
                                         TReplaceCase{U"a-b-c", U"-", U"", 2, U"abc"},
                                         TReplaceCase{U"abc", U"x", U"y", 0, U"abc"},
                                         TReplaceCase{U"Track 07 - Intro", U"Track ^^{n} - *{t}",
                                                      U"{n}. {t}", 1, U"07. Intro"},
                                         TReplaceCase{U"aaaa", U"a", U"bb", 4, U"bbbbbbbb"},
                                         TReplaceCase{U"x", U"x", U"x", 1, U"x"}));

INSTANTIATE_TEST_SUITE_P(
    ParametersAndVariables, Replacement,
    testing::Values(
        TReplaceCase{U"07 Intro", U"*", U"~artist - ~title", 1, U"Band - Intro", true},
        TReplaceCase{U"07 Intro", U"*", U"~artist - ~title", 1, U"~artist - ~title"},
        TReplaceCase{U"07 Intro", U"^^{n} *", U"~index. ~year", 1, U"3. 1999", true},
        TReplaceCase{U"07 Intro", U"^^{n} *", U"~artist {n} ~Title", 1, U"Band 07 ~Title", true},
        TReplaceCase{U"Track 07 - Intro", U"Track ^^{n} - *{t}", U"{n}. {t}", 1, U"07. Intro"},
        TReplaceCase{U"07 Intro", U"^^{N} *", U"{n}-{x}", 1, U"07-{x}"},
        TReplaceCase{U"07 Intro", U"^^{n} *", U"abc{", 1, U"abc{"},
        TReplaceCase{U"07 Intro", U"^^{nm} *", U"x{nm", 1, U"x07"},
        TReplaceCase{U"07 Intro", U"^^{n} *", U"x{n", 1, U"x{n"},
        TReplaceCase{U"07 Intro", U"^^{n} *", U"[{}]", 1, U"[ ]"},
        TReplaceCase{U"ab-ab", U"?{c}b", U"{c}{c}{c}", 2, U"aaa-aaa"},
        TReplaceCase{U"a b", U"?{x}", U"[{x}]", 3, U"[a][ ][b]"},
        TReplaceCase{U"07 Intro", U"^^{abcdefghijkl} *", U"{abcdefghijkl}/{abcdefghij}", 1,
                     U"{abcdefghijkl}/07"},
        // References are expanded without UseVars too: {} finds the unnamed digit run.
        TReplaceCase{U"07 Intro", U"^^ *", U"[{}]", 1, U"[07]", false, false},
        // A parameter value that holds a reference is expanded as one.
        TReplaceCase{U"07 Intro", U"^^{n} *", U"~name/{n}", 1, U"07 Intro.mp3/07", true},
        // Captured text is never expanded again.
        TReplaceCase{U"{n}", U"*{n}", U"{n}-{n}", 1, U"{n}-{n}"},
        TReplaceCase{U"1 2 3", U"&{d}", U"<~index{d}>", 3, U"<31> <32> <33>", true}));

TEST(ReplacementWithoutTag, GivesEmptyTagValues) {
    TZbSearchEngine engine;
    RunReplace(engine, {U"07 Intro", U"*", U"~title", 1, U"", true}, nullptr);
    EXPECT_EQ(engine.Text(), U"");
    RunReplace(engine, {U"07 Intro", U"*", U"[~title|~num|~index]", 1, U"", true}, nullptr);
    EXPECT_EQ(engine.Text(), U"[||3]");
}

TEST(ReplacementCount, StaysAfterReplace) {
    TZbSearchEngine engine;
    engine.SetText(U"a-b-c");
    engine.SetFindWhat(U"-");
    engine.SetReplaceWith(U"");
    engine.Search();
    engine.Replace();
    EXPECT_EQ(engine.Count(), 2);
    EXPECT_EQ(engine.GetResult(1).Pos, 4);
}

TEST(ReplacementOfHandMadeResults, StaysWithinTheText) {
    // Deleting beyond the end deletes nothing, inserting there appends; a stretch reaching
    // outside the text is held to it.
    struct {
        const char* What;
        std::vector<std::pair<std::int32_t, std::int32_t>> Results;
        const char32_t* After;
    } const cases[] = {
        {"beyond the end", {{50, 3}}, U"abcX"},
        {"just after the end", {{4, 1}}, U"abcX"},
        {"before the start, too long", {{-5, 100}}, U"X"},
        {"negative length", {{2, -4}}, U"aXbc"},
        {"too long", {{2, 99}}, U"aX"},
        {"overlapping", {{1, 2}, {2, 2}}, U"X"},
        {"going back", {{3, 1}, {1, 1}}, U"XbX"},
    };
    for (const auto& c : cases) {
        TZbSearchEngine engine;
        engine.SetText(U"abc");
        engine.SetReplaceWith(U"X");
        for (const auto& [pos, len] : c.Results) {
            TResult r;
            r.Pos = pos;
            r.Len = len;
            engine.AddResult(r);
        }
        engine.Replace();
        EXPECT_EQ(engine.Text(), c.After) << c.What;
    }
}

} // namespace

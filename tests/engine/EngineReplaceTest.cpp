#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::tags;
using namespace morwick::engine;

namespace {

struct ReplaceCase {
    const char32_t* text;
    const char32_t* findWhat;
    const char32_t* replaceWith;
    int count;
    const char32_t* after;
    bool useParams = false;
    bool useVars = true;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << "\"" << toUtf8(c.text) << "\" \"" << toUtf8(c.findWhat) << "\" -> \""
        << toUtf8(c.replaceWith) << "\"" << (c.useParams ? " UseParams" : "")
        << (c.useVars ? "" : " without UseVars");
}

Id3v1Data introTag() {
    Id3v1Data tag;
    tag.title.assign(U"Intro");
    tag.artist.assign(U"Band");
    tag.year.assign(U"1999");
    return tag;
}

// The worker's calling order: keys synced, text, search, then the entry's values and replace.
void runReplace(SearchEngine& engine, const ReplaceCase& c, const Id3v1Data* tag) {
    engine.setUseWildcards(true);
    engine.setUseVars(c.useVars);
    engine.setUseParams(c.useParams);
    engine.setParameterKeys(standardParameterKeys());
    engine.setFindWhat(c.findWhat);
    engine.setReplaceWith(c.replaceWith);
    engine.params().syncKeys(engine.parameterKeys());
    engine.setText(c.text);
    engine.search();
    if (engine.count() >= 1) {
        // The third entry of the list.
        engine.params().setEntryValues(tag, U"07 Intro.mp3", 2, U"/music/");
    }
    engine.replace();
}

class Replacement : public testing::TestWithParam<ReplaceCase> {};

TEST_P(Replacement, RewritesTheText) {
    const ReplaceCase& c = GetParam();
    SearchEngine engine;
    const Id3v1Data tag = introTag();
    runReplace(engine, c, &tag);
    EXPECT_EQ(engine.count(), c.count);
    EXPECT_EQ(engine.text(), c.after);
    EXPECT_EQ(engine.searchStart(), 1);
    EXPECT_EQ(engine.searchEnd(), static_cast<std::int32_t>(engine.text().size()));
}

INSTANTIATE_TEST_SUITE_P(engine, Replacement,
                         testing::Values(ReplaceCase{U"abcb", U"*b", U"X", 2, U"XX"},
                                         ReplaceCase{U"a-b-c", U"-", U"--", 2, U"a--b--c"},
                                         ReplaceCase{U"a-b-c", U"-", U"", 2, U"abc"},
                                         ReplaceCase{U"abc", U"x", U"y", 0, U"abc"},
                                         ReplaceCase{U"Track 07 - Intro", U"Track ^^{n} - *{t}",
                                                     U"{n}. {t}", 1, U"07. Intro"},
                                         ReplaceCase{U"aaaa", U"a", U"bb", 4, U"bbbbbbbb"},
                                         ReplaceCase{U"x", U"x", U"x", 1, U"x"}));

INSTANTIATE_TEST_SUITE_P(
    ParametersAndVariables, Replacement,
    testing::Values(
        ReplaceCase{U"07 Intro", U"*", U"~artist - ~title", 1, U"Band - Intro", true},
        ReplaceCase{U"07 Intro", U"*", U"~artist - ~title", 1, U"~artist - ~title"},
        ReplaceCase{U"07 Intro", U"^^{n} *", U"~index. ~year", 1, U"3. 1999", true},
        ReplaceCase{U"07 Intro", U"^^{n} *", U"~artist {n} ~Title", 1, U"Band 07 ~Title", true},
        ReplaceCase{U"Track 07 - Intro", U"Track ^^{n} - *{t}", U"{n}. {t}", 1, U"07. Intro"},
        ReplaceCase{U"07 Intro", U"^^{N} *", U"{n}-{x}", 1, U"07-{x}"},
        ReplaceCase{U"07 Intro", U"^^{n} *", U"abc{", 1, U"abc{"},
        ReplaceCase{U"07 Intro", U"^^{nm} *", U"x{nm", 1, U"x07"},
        ReplaceCase{U"07 Intro", U"^^{n} *", U"x{n", 1, U"x{n"},
        ReplaceCase{U"07 Intro", U"^^{n} *", U"[{}]", 1, U"[ ]"},
        ReplaceCase{U"ab-ab", U"?{c}b", U"{c}{c}{c}", 2, U"aaa-aaa"},
        ReplaceCase{U"a b", U"?{x}", U"[{x}]", 3, U"[a][ ][b]"},
        ReplaceCase{U"07 Intro", U"^^{abcdefghijkl} *", U"{abcdefghijkl}/{abcdefghij}", 1,
                    U"{abcdefghijkl}/07"},
        // References are expanded without useVars too: {} finds the unnamed digit run.
        ReplaceCase{U"07 Intro", U"^^ *", U"[{}]", 1, U"[07]", false, false},
        // A parameter value that holds a reference is expanded as one.
        ReplaceCase{U"07 Intro", U"^^{n} *", U"~name/{n}", 1, U"07 Intro.mp3/07", true},
        // Captured text is never expanded again.
        ReplaceCase{U"{n}", U"*{n}", U"{n}-{n}", 1, U"{n}-{n}"},
        ReplaceCase{U"1 2 3", U"&{d}", U"<~index{d}>", 3, U"<31> <32> <33>", true}));

TEST(ReplacementWithoutTag, GivesEmptyTagValues) {
    SearchEngine engine;
    runReplace(engine, {U"07 Intro", U"*", U"~title", 1, U"", true}, nullptr);
    EXPECT_EQ(engine.text(), U"");
    runReplace(engine, {U"07 Intro", U"*", U"[~title|~num|~index]", 1, U"", true}, nullptr);
    EXPECT_EQ(engine.text(), U"[||3]");
}

TEST(ReplacementCount, StaysAfterReplace) {
    SearchEngine engine;
    engine.setText(U"a-b-c");
    engine.setFindWhat(U"-");
    engine.setReplaceWith(U"");
    engine.search();
    engine.replace();
    EXPECT_EQ(engine.count(), 2);
    EXPECT_EQ(engine.getResult(1).pos, 4);
}

TEST(ReplacementOfHandMadeResults, StaysWithinTheText) {
    // Deleting beyond the end deletes nothing, inserting there appends; a stretch reaching
    // outside the text is held to it.
    struct {
        const char* what;
        std::vector<std::pair<std::int32_t, std::int32_t>> results;
        const char32_t* after;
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
        SearchEngine engine;
        engine.setText(U"abc");
        engine.setReplaceWith(U"X");
        for (const auto& [pos, len] : c.results) {
            Result r;
            r.pos = pos;
            r.len = len;
            engine.addResult(r);
        }
        engine.replace();
        EXPECT_EQ(engine.text(), c.after) << c.what;
    }
}

} // namespace

// The setup a run takes from the window's engine must search and rewrite exactly as that engine
// would, and must stay as it was taken whatever the engine is set to afterwards.

#include "engine/SearchSetup.h"

#include "engine/SearchEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct TOutcome {
    std::vector<TResult> Results;
    TText Replaced;
    bool operator==(const TOutcome&) const = default;
};

TOutcome SearchAndReplace(TZbSearchEngine& engine, const TText& text) {
    engine.SetText(text);
    engine.Search();
    TOutcome outcome{engine.Results().Items(), {}};
    engine.Replace();
    outcome.Replaced = engine.Text();
    return outcome;
}

TEST(SearchSetup, AnEngineBuiltFromTheSetupSearchesAndReplacesAsTheEngineItCameFrom) {
    struct {
        const char* Label;
        std::function<void(TZbSearchEngine&)> SetUp;
    } const cases[] = {
        {"plain", [](TZbSearchEngine& e) { e.SetFindWhat(U"an"); }},
        {"match case",
         [](TZbSearchEngine& e) {
             e.SetMatchCase(true);
             e.SetFindWhat(U"AN");
         }},
        {"whole words",
         [](TZbSearchEngine& e) {
             e.SetWholeWords(true);
             e.SetFindWhat(U"an");
         }},
        {"wildcards and variables",
         [](TZbSearchEngine& e) {
             e.SetUseWildcards(true);
             e.SetUseVars(true);
             e.SetFindWhat(U"{a:*} {b:*}");
             e.SetReplaceWith(U"{b}-{a}");
         }},
        {"other markers",
         [](TZbSearchEngine& e) {
             e.SetTextJoker(U"%");
             e.SetVariableStart(U"<");
             e.SetVariableEnd(U">");
             e.SetUseWildcards(true);
             e.SetUseVars(true);
             e.SetFindWhat(U"<x:b%> ");
             e.SetReplaceWith(U"[<x>]");
         }},
        {"parameters",
         [](TZbSearchEngine& e) {
             e.SetParameterKeys(StandardParameterKeys());
             e.Params().SyncKeys(e.ParameterKeys());
             e.SetUseParams(true);
             e.SetFindWhat(U"a");
             e.SetReplaceWith(U"~index");
         }},
    };
    const std::vector<TText> texts = {U"banana band", U"An AN an", U"b c", U"", U"xyz"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        TZbSearchEngine source;
        c.SetUp(source);
        const auto setup = TakeSearchSetup(source);
        const auto copy = EngineFor(*setup);
        for (const TText& text : texts) {
            SCOPED_TRACE(ToUtf8(text));
            if (source.UseParams()) {
                source.Params().SetEntryValues(nullptr, text, 4, U"/f/");
                copy->Params().SetEntryValues(nullptr, text, 4, U"/f/");
            }
            EXPECT_EQ(SearchAndReplace(*copy, text), SearchAndReplace(source, text));
        }
    }
}

TEST(SearchSetup, TheSetupStaysAsTakenWhenTheEngineChangesAfterwards) {
    TZbSearchEngine engine;
    engine.SetUseWildcards(true);
    engine.SetFindWhat(U"b*d");
    engine.SetReplaceWith(U"X");
    const auto setup = TakeSearchSetup(engine);
    const auto copy = EngineFor(*setup);

    engine.SetTextJoker(U"%");
    engine.SetUseWildcards(false);
    engine.SetFindWhat(U"zz");
    engine.SetReplaceWith(U"Q");
    engine.SetMatchCase(true);

    EXPECT_EQ(ToUtf8(setup->FindWhat), "b*d");
    EXPECT_EQ(ToUtf8(setup->ReplaceWith), "X");
    EXPECT_EQ(ToUtf8(setup->Settings.TextJoker), "*");
    EXPECT_TRUE(setup->Settings.UseWildcards);
    EXPECT_FALSE(setup->MatchCase);
    EXPECT_EQ(ToUtf8(SearchAndReplace(*copy, U"a bad Bird").Replaced), "a X X");
}

} // namespace

// The setup a run takes from the window's engine must search and rewrite exactly as that engine
// would, and must stay as it was taken whatever the engine is set to afterwards.

#include "engine/SearchSetup.h"

#include "engine/SearchEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

struct Outcome {
    std::vector<Result> results;
    Text replaced;
    bool operator==(const Outcome&) const = default;
};

Outcome searchAndReplace(SearchEngine& engine, const Text& text) {
    engine.setText(text);
    engine.search();
    Outcome outcome{engine.results().items(), {}};
    engine.replace();
    outcome.replaced = engine.text();
    return outcome;
}

TEST(SearchSetup, AnEngineBuiltFromTheSetupSearchesAndReplacesAsTheEngineItCameFrom) {
    struct {
        const char* label;
        std::function<void(SearchEngine&)> SetUp;
    } const cases[] = {
        {"plain", [](SearchEngine& e) { e.setFindWhat(U"an"); }},
        {"match case",
         [](SearchEngine& e) {
             e.setMatchCase(true);
             e.setFindWhat(U"AN");
         }},
        {"whole words",
         [](SearchEngine& e) {
             e.setWholeWords(true);
             e.setFindWhat(U"an");
         }},
        {"wildcards and variables",
         [](SearchEngine& e) {
             e.setUseWildcards(true);
             e.setUseVars(true);
             e.setFindWhat(U"{a:*} {b:*}");
             e.setReplaceWith(U"{b}-{a}");
         }},
        {"other markers",
         [](SearchEngine& e) {
             e.setTextJoker(U"%");
             e.setVariableStart(U"<");
             e.setVariableEnd(U">");
             e.setUseWildcards(true);
             e.setUseVars(true);
             e.setFindWhat(U"<x:b%> ");
             e.setReplaceWith(U"[<x>]");
         }},
        {"parameters",
         [](SearchEngine& e) {
             e.setParameterKeys(standardParameterKeys());
             e.params().syncKeys(e.parameterKeys());
             e.setUseParams(true);
             e.setFindWhat(U"a");
             e.setReplaceWith(U"~index");
         }},
    };
    const std::vector<Text> texts = {U"banana band", U"An AN an", U"b c", U"", U"xyz"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SearchEngine source;
        c.SetUp(source);
        const auto setup = takeSearchSetup(source);
        const auto copy = engineFor(*setup);
        for (const Text& text : texts) {
            SCOPED_TRACE(toUtf8(text));
            if (source.useParams()) {
                source.params().setEntryValues(nullptr, text, 4, U"/f/");
                copy->params().setEntryValues(nullptr, text, 4, U"/f/");
            }
            EXPECT_EQ(searchAndReplace(*copy, text), searchAndReplace(source, text));
        }
    }
}

TEST(SearchSetup, TheSetupStaysAsTakenWhenTheEngineChangesAfterwards) {
    SearchEngine engine;
    engine.setUseWildcards(true);
    engine.setFindWhat(U"b*d");
    engine.setReplaceWith(U"X");
    const auto setup = takeSearchSetup(engine);
    const auto copy = engineFor(*setup);

    engine.setTextJoker(U"%");
    engine.setUseWildcards(false);
    engine.setFindWhat(U"zz");
    engine.setReplaceWith(U"Q");
    engine.setMatchCase(true);

    EXPECT_EQ(toUtf8(setup->findWhat), "b*d");
    EXPECT_EQ(toUtf8(setup->replaceWith), "X");
    EXPECT_EQ(toUtf8(setup->settings.textJoker), "*");
    EXPECT_TRUE(setup->settings.useWildcards);
    EXPECT_FALSE(setup->matchCase);
    EXPECT_EQ(toUtf8(searchAndReplace(*copy, U"a bad Bird").replaced), "a X X");
}

} // namespace

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

TEST(EngineAtCreation, HoldsTheDefaults) {
    SearchEngine engine;
    EXPECT_EQ(engine.text(), U"");
    EXPECT_EQ(engine.findWhat(), U"");
    EXPECT_EQ(engine.replaceWith(), U"");
    EXPECT_EQ(engine.count(), 0);
    EXPECT_EQ(engine.letterJoker(), U"?");
    EXPECT_EQ(engine.textJoker(), U"*");
    EXPECT_EQ(engine.digitJoker(), U"^");
    EXPECT_EQ(engine.numberJoker(), U"&");
    EXPECT_FALSE(engine.matchCase());
    EXPECT_FALSE(engine.wholeWords());
    EXPECT_EQ(engine.searchStart(), 1);
    EXPECT_EQ(engine.searchEnd(), 0);
    EXPECT_EQ(engine.maxResults(), 0);
    EXPECT_EQ(engine.variableStart(), U"{");
    EXPECT_EQ(engine.variableEnd(), U"}");
    EXPECT_TRUE(engine.parameterKeys().empty());
    EXPECT_FALSE(engine.useWildcards());
    EXPECT_FALSE(engine.useParams());
    EXPECT_FALSE(engine.useVars());
    EXPECT_FALSE(engine.onTextChange());
    EXPECT_FALSE(engine.onFindWhatChange());
    EXPECT_FALSE(engine.onReplaceWithChange());
    EXPECT_FALSE(engine.onGenerateString());
    EXPECT_FALSE(engine.onBegSearch());
    EXPECT_FALSE(engine.onEndSearch());
    EXPECT_EQ(engine.params().count(), 0);
    EXPECT_EQ(engine.pattern().partCount(), 0);
    EXPECT_EQ(engine.pattern().engine(), &engine);
}

TEST(EngineText, SetsTheSearchWindowToTheWholeText) {
    const Text texts[] = {U"", U"a", U"song.mp3"};
    for (const Text& text : texts) {
        SearchEngine engine;
        engine.setSearchStart(5);
        engine.setSearchEnd(-2);
        engine.setText(text);
        EXPECT_EQ(engine.text(), text);
        EXPECT_EQ(engine.searchStart(), 1);
        EXPECT_EQ(engine.searchEnd(), static_cast<std::int32_t>(text.size()));
    }
}

TEST(EngineText, KeepsTheResults) {
    SearchEngine engine;
    engine.setText(U"abab");
    engine.setFindWhat(U"b");
    engine.search();
    engine.setText(U"zzz");
    EXPECT_EQ(engine.count(), 2);
    EXPECT_EQ(engine.getResult(1).pos, 4);
}

TEST(EngineFindWhat, CompilesWithTheSwitchesInForce) {
    SearchEngine engine;
    engine.setFindWhat(U"a*{x}");
    EXPECT_EQ(engine.pattern().parts(), (std::vector<Part>{lit(U"a*{x}")}));

    engine.setUseWildcards(true);
    // Switching alone does not compile again; the next search does.
    EXPECT_EQ(engine.pattern().partCount(), 1);
    engine.setText(U"abc");
    engine.search();
    EXPECT_EQ(engine.pattern().parts(), (std::vector<Part>{lit(U"a"), textJ(), lit(U"{x}")}));

    engine.setUseVars(true);
    engine.setFindWhat(U"a*{x}");
    EXPECT_EQ(engine.pattern().parts(), (std::vector<Part>{lit(U"a"), textJ(U"x")}));
}

TEST(EngineMarkers, AreWhatTheCompilerReads) {
    SearchEngine engine;
    useJokers(engine);
    engine.setLetterJoker(U"_");
    engine.setTextJoker(U"%");
    engine.setDigitJoker(U"#");
    engine.setNumberJoker(U"@");
    engine.setVariableStart(U"<");
    engine.setVariableEnd(U">");
    engine.setFindWhat(U"_<a>x%<b>x#<c>@?*");
    EXPECT_EQ(engine.pattern().parts(), (std::vector<Part>{letter(1, U"a"), lit(U"x"), textJ(U"b"),
                                                           lit(U"x"), number(), lit(U"?*")}));
    const PatternSettings settings = engine.patternSettings();
    EXPECT_EQ(settings.textJoker, U"%");
    EXPECT_EQ(settings.variableEnd, U">");
    EXPECT_TRUE(settings.useWildcards);
    EXPECT_TRUE(settings.useVars);
}

TEST(EngineParameterKeys, AreCopiedIn) {
    SearchEngine engine;
    std::vector<Text> keys = {U"~a", U"~b"};
    engine.setParameterKeys(keys);
    keys.emplace_back(U"~c");
    EXPECT_EQ(engine.parameterKeys(), (std::vector<Text>{U"~a", U"~b"}));
    engine.params().syncKeys(engine.parameterKeys());
    EXPECT_EQ(engine.params().count(), 2);
}

TEST(EngineSearch, DoesNothingWhileAMarkerIsEmpty) {
    using Setter = void (SearchEngine::*)(Text);
    const Setter setters[] = {&SearchEngine::setLetterJoker,   &SearchEngine::setTextJoker,
                              &SearchEngine::setDigitJoker,    &SearchEngine::setNumberJoker,
                              &SearchEngine::setVariableStart, &SearchEngine::setVariableEnd};
    for (const Setter setter : setters) {
        SearchEngine engine;
        useJokers(engine);
        engine.setText(U"abab");
        engine.setFindWhat(U"a");
        engine.search();
        ASSERT_EQ(engine.count(), 2);

        int events = 0;
        engine.setOnBegSearch([&](SearchEngine&) { ++events; });
        engine.setOnEndSearch([&](SearchEngine&) { ++events; });
        engine.setOnGenerateString([&](SearchString&) { ++events; });
        (engine.*setter)(U"");
        engine.setText(U"bbbb");
        engine.search();
        EXPECT_EQ(events, 0);
        EXPECT_EQ(engine.count(), 2);
        EXPECT_EQ(engine.getResult(1).pos, 3);
    }
}

TEST(EngineSearch, EmptiesTheOldResultsFirst) {
    SearchEngine engine;
    engine.setText(U"abab");
    engine.setFindWhat(U"a");
    engine.search();
    engine.setFindWhat(U"x");
    engine.search();
    EXPECT_EQ(engine.count(), 0);
}

TEST(EngineResults, GetAddAndClear) {
    SearchEngine engine;
    Result r;
    r.pos = 2;
    r.len = 3;
    r.captures.push_back({PartKind::pkText, U"t", 2, 3});
    engine.addResult(r);
    r.captures[0].name = U"changed";
    EXPECT_EQ(engine.count(), 1);
    EXPECT_EQ(engine.getResult(0).captures[0].name, U"t");
    EXPECT_EQ(engine.getResult(1), Result{});
    EXPECT_EQ(engine.getResult(-1), Result{});
    engine.clearResults();
    EXPECT_EQ(engine.count(), 0);
}

TEST(EngineLookupCapture, ReadsTheNamedStretchOfTheText) {
    SearchEngine engine;
    useJokers(engine);
    engine.setText(U"Track 07 - Intro");
    engine.setFindWhat(U"Track ^^{n} - *{Title}");
    engine.search();
    ASSERT_EQ(engine.count(), 1);
    const Result r = engine.getResult(0);
    EXPECT_EQ(engine.lookupCapture(r, U"N"), Text(U"07"));
    EXPECT_EQ(engine.lookupCapture(r, U"title"), Text(U"Intro"));
    EXPECT_EQ(engine.lookupCapture(r, U""), Text(U"Track "));
    EXPECT_EQ(engine.lookupCapture(r, U"x"), std::nullopt);
}

TEST(EngineLookupCapture, HoldsAHandMadeCaptureToTheText) {
    SearchEngine engine;
    engine.setText(U"abc");
    struct {
        std::int32_t pos;
        std::int32_t len;
        Text value;
    } const cases[] = {{-2, 4, U"a"}, {2, 50, U"bc"}, {4, 2, U""},
                       {9, 1, U""},   {2, -3, U""},   {1, 0, U""}};
    for (const auto& c : cases) {
        Result r;
        r.captures.push_back({PartKind::pkText, U"v", c.pos, c.len});
        EXPECT_EQ(engine.lookupCapture(r, U"v"), c.value) << c.pos << " " << c.len;
    }
}

TEST(EngineExpandVars, ReplacesTheReferences) {
    SearchEngine engine;
    useJokers(engine);
    engine.setText(U"07 Intro");
    engine.setFindWhat(U"^^{n} *{t}");
    engine.search();
    const Result r = engine.getResult(0);
    struct {
        const char32_t* templateText;
        const char32_t* expanded;
    } const cases[] = {
        {U"{t} {n}", U"Intro 07"},
        {U"{x}{n}", U"{x}07"},
        {U"{n", U"{n"},
        {U"x{n", U"x{n"},
        {U"{t", U"{t"},
        {U"{{n}}", U"{07}"},
        {U"}{n}{", U"}07{"},
        {U"", U""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine.expandVars(r, c.templateText), c.expanded) << toUtf8(c.templateText);
}

} // namespace

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(EngineAtCreation, HoldsTheDefaults) {
    TZbSearchEngine engine;
    EXPECT_EQ(engine.Text(), U"");
    EXPECT_EQ(engine.FindWhat(), U"");
    EXPECT_EQ(engine.ReplaceWith(), U"");
    EXPECT_EQ(engine.Count(), 0);
    EXPECT_EQ(engine.LetterJoker(), U"?");
    EXPECT_EQ(engine.TextJoker(), U"*");
    EXPECT_EQ(engine.DigitJoker(), U"^");
    EXPECT_EQ(engine.NumberJoker(), U"&");
    EXPECT_FALSE(engine.MatchCase());
    EXPECT_FALSE(engine.WholeWords());
    EXPECT_EQ(engine.SearchStart(), 1);
    EXPECT_EQ(engine.SearchEnd(), 0);
    EXPECT_EQ(engine.MaxResults(), 0);
    EXPECT_EQ(engine.VariableStart(), U"{");
    EXPECT_EQ(engine.VariableEnd(), U"}");
    EXPECT_TRUE(engine.ParameterKeys().empty());
    EXPECT_FALSE(engine.UseWildcards());
    EXPECT_FALSE(engine.UseParams());
    EXPECT_FALSE(engine.UseVars());
    EXPECT_FALSE(engine.OnTextChange());
    EXPECT_FALSE(engine.OnFindWhatChange());
    EXPECT_FALSE(engine.OnReplaceWithChange());
    EXPECT_FALSE(engine.OnGenerateString());
    EXPECT_FALSE(engine.OnBegSearch());
    EXPECT_FALSE(engine.OnEndSearch());
    EXPECT_EQ(engine.Params().Count(), 0);
    EXPECT_EQ(engine.Pattern().PartCount(), 0);
    EXPECT_EQ(engine.Pattern().Engine(), &engine);
}

TEST(EngineText, SetsTheSearchWindowToTheWholeText) {
    const TText texts[] = {U"", U"a", U"song.mp3"};
    for (const TText& text : texts) {
        TZbSearchEngine engine;
        engine.SetSearchStart(5);
        engine.SetSearchEnd(-2);
        engine.SetText(text);
        EXPECT_EQ(engine.Text(), text);
        EXPECT_EQ(engine.SearchStart(), 1);
        EXPECT_EQ(engine.SearchEnd(), static_cast<std::int32_t>(text.size()));
    }
}

TEST(EngineText, KeepsTheResults) {
    TZbSearchEngine engine;
    engine.SetText(U"abab");
    engine.SetFindWhat(U"b");
    engine.Search();
    engine.SetText(U"zzz");
    EXPECT_EQ(engine.Count(), 2);
    EXPECT_EQ(engine.GetResult(1).Pos, 4);
}

TEST(EngineFindWhat, CompilesWithTheSwitchesInForce) {
    TZbSearchEngine engine;
    engine.SetFindWhat(U"a*{x}");
    EXPECT_EQ(engine.Pattern().Parts(), (std::vector<TPart>{Lit(U"a*{x}")}));

    engine.SetUseWildcards(true);
    // Switching alone does not compile again; the next search does.
    EXPECT_EQ(engine.Pattern().PartCount(), 1);
    engine.SetText(U"abc");
    engine.Search();
    EXPECT_EQ(engine.Pattern().Parts(), (std::vector<TPart>{Lit(U"a"), TextJ(), Lit(U"{x}")}));

    engine.SetUseVars(true);
    engine.SetFindWhat(U"a*{x}");
    EXPECT_EQ(engine.Pattern().Parts(), (std::vector<TPart>{Lit(U"a"), TextJ(U"x")}));
}

TEST(EngineMarkers, AreWhatTheCompilerReads) {
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetLetterJoker(U"_");
    engine.SetTextJoker(U"%");
    engine.SetDigitJoker(U"#");
    engine.SetNumberJoker(U"@");
    engine.SetVariableStart(U"<");
    engine.SetVariableEnd(U">");
    engine.SetFindWhat(U"_<a>x%<b>x#<c>@?*");
    EXPECT_EQ(engine.Pattern().Parts(), (std::vector<TPart>{Letter(1, U"a"), Lit(U"x"), TextJ(U"b"),
                                                            Lit(U"x"), Number(), Lit(U"?*")}));
    const TPatternSettings settings = engine.PatternSettings();
    EXPECT_EQ(settings.TextJoker, U"%");
    EXPECT_EQ(settings.VariableEnd, U">");
    EXPECT_TRUE(settings.UseWildcards);
    EXPECT_TRUE(settings.UseVars);
}

TEST(EngineParameterKeys, AreCopiedIn) {
    TZbSearchEngine engine;
    std::vector<TText> keys = {U"~a", U"~b"};
    engine.SetParameterKeys(keys);
    keys.emplace_back(U"~c");
    EXPECT_EQ(engine.ParameterKeys(), (std::vector<TText>{U"~a", U"~b"}));
    engine.Params().SyncKeys(engine.ParameterKeys());
    EXPECT_EQ(engine.Params().Count(), 2);
}

TEST(EngineSearch, DoesNothingWhileAMarkerIsEmpty) {
    using TSetter = void (TZbSearchEngine::*)(TText);
    const TSetter setters[] = {
        &TZbSearchEngine::SetLetterJoker,   &TZbSearchEngine::SetTextJoker,
        &TZbSearchEngine::SetDigitJoker,    &TZbSearchEngine::SetNumberJoker,
        &TZbSearchEngine::SetVariableStart, &TZbSearchEngine::SetVariableEnd};
    for (const TSetter setter : setters) {
        TZbSearchEngine engine;
        UseJokers(engine);
        engine.SetText(U"abab");
        engine.SetFindWhat(U"a");
        engine.Search();
        ASSERT_EQ(engine.Count(), 2);

        int events = 0;
        engine.SetOnBegSearch([&](TZbSearchEngine&) { ++events; });
        engine.SetOnEndSearch([&](TZbSearchEngine&) { ++events; });
        engine.SetOnGenerateString([&](TSearchString&) { ++events; });
        (engine.*setter)(U"");
        engine.SetText(U"bbbb");
        engine.Search();
        EXPECT_EQ(events, 0);
        EXPECT_EQ(engine.Count(), 2);
        EXPECT_EQ(engine.GetResult(1).Pos, 3);
    }
}

TEST(EngineSearch, EmptiesTheOldResultsFirst) {
    TZbSearchEngine engine;
    engine.SetText(U"abab");
    engine.SetFindWhat(U"a");
    engine.Search();
    engine.SetFindWhat(U"x");
    engine.Search();
    EXPECT_EQ(engine.Count(), 0);
}

TEST(EngineResults, GetAddAndClear) {
    TZbSearchEngine engine;
    TResult r;
    r.Pos = 2;
    r.Len = 3;
    r.Captures.push_back({TPartKind::pkText, U"t", 2, 3});
    engine.AddResult(r);
    r.Captures[0].Name = U"changed";
    EXPECT_EQ(engine.Count(), 1);
    EXPECT_EQ(engine.GetResult(0).Captures[0].Name, U"t");
    EXPECT_EQ(engine.GetResult(1), TResult{});
    EXPECT_EQ(engine.GetResult(-1), TResult{});
    engine.ClearResults();
    EXPECT_EQ(engine.Count(), 0);
}

TEST(EngineLookupCapture, ReadsTheNamedStretchOfTheText) {
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetText(U"Track 07 - Intro");
    engine.SetFindWhat(U"Track ^^{n} - *{Title}");
    engine.Search();
    ASSERT_EQ(engine.Count(), 1);
    const TResult r = engine.GetResult(0);
    EXPECT_EQ(engine.LookupCapture(r, U"N"), TText(U"07"));
    EXPECT_EQ(engine.LookupCapture(r, U"title"), TText(U"Intro"));
    EXPECT_EQ(engine.LookupCapture(r, U""), TText(U"Track "));
    EXPECT_EQ(engine.LookupCapture(r, U"x"), std::nullopt);
}

TEST(EngineLookupCapture, HoldsAHandMadeCaptureToTheText) {
    TZbSearchEngine engine;
    engine.SetText(U"abc");
    struct {
        std::int32_t Pos;
        std::int32_t Len;
        TText Value;
    } const cases[] = {{-2, 4, U"a"}, {2, 50, U"bc"}, {4, 2, U""},
                       {9, 1, U""},   {2, -3, U""},   {1, 0, U""}};
    for (const auto& c : cases) {
        TResult r;
        r.Captures.push_back({TPartKind::pkText, U"v", c.Pos, c.Len});
        EXPECT_EQ(engine.LookupCapture(r, U"v"), c.Value) << c.Pos << " " << c.Len;
    }
}

TEST(EngineExpandVars, ReplacesTheReferences) {
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetText(U"07 Intro");
    engine.SetFindWhat(U"^^{n} *{t}");
    engine.Search();
    const TResult r = engine.GetResult(0);
    struct {
        const char32_t* Template;
        const char32_t* Expanded;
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
        EXPECT_EQ(engine.ExpandVars(r, c.Template), c.Expanded) << ToUtf8(c.Template);
}

} // namespace

// One engine used for text after text, as the search worker uses it over a list, must give
// exactly what a fresh engine set up the same way gives: what it keeps from one search to the
// next (the compiled pattern, the split replacement, its working memory) must never show.

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

struct TSetup {
    TText FindWhat;
    TText ReplaceWith;
    TText VariableStart = U"{";
    TText VariableEnd = U"}";
    TText TextJoker = U"*";
    bool UseWildcards = true;
    bool UseVars = true;
    bool UseParams = false;
    bool MatchCase = false;
    bool WholeWords = false;
};

// The pattern's "{" and "}" stand for the variable markers in force, so that its variables
// are always recognised; the templates are taken as written.
TText WithMarkers(const TText& pattern, const TSetup& setup) {
    TText result;
    for (const TChar c : pattern) {
        if (c == U'{')
            result += setup.VariableStart;
        else if (c == U'}')
            result += setup.VariableEnd;
        else
            result += c;
    }
    return result;
}

// The whole setup, as a fresh engine gets it; FindWhat is taken as written.
void Apply(TZbSearchEngine& engine, const TSetup& setup) {
    engine.SetFindWhat(setup.FindWhat);
    engine.SetReplaceWith(setup.ReplaceWith);
    engine.SetVariableStart(setup.VariableStart);
    engine.SetVariableEnd(setup.VariableEnd);
    engine.SetTextJoker(setup.TextJoker);
    engine.SetUseWildcards(setup.UseWildcards);
    engine.SetUseVars(setup.UseVars);
    engine.SetUseParams(setup.UseParams);
    engine.SetMatchCase(setup.MatchCase);
    engine.SetWholeWords(setup.WholeWords);
}

struct TOutcome {
    std::vector<TPart> Parts;
    std::vector<TResult> Results;
    TText Replaced;
    bool operator==(const TOutcome&) const = default;
};

TOutcome SearchAndReplace(TZbSearchEngine& engine, const TText& text, const TText& name,
                          bool assign = false) {
    if (assign)
        engine.AssignText(text);
    else
        engine.SetText(text);
    engine.Search();
    TOutcome outcome{engine.Pattern().Parts(), engine.Results().Items(), {}};
    if (engine.Count() > 0) {
        engine.Params().SetEntryValues(nullptr, name, 4, U"/m/");
        engine.Replace();
    }
    outcome.Replaced = engine.Text();
    return outcome;
}

TOutcome Fresh(const TSetup& setup, const TText& text, const TText& name) {
    TZbSearchEngine engine;
    engine.SetParameterKeys(StandardParameterKeys());
    engine.Params().SyncKeys(engine.ParameterKeys());
    Apply(engine, setup);
    return SearchAndReplace(engine, text, name);
}

TText Pick(std::mt19937& random, const std::vector<TText>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

TEST(EngineReuse, GivesWhatAFreshEngineGives) {
    // clang-format off
    const std::vector<TText> patterns = {
        U"^^{n} - *{a} - *{x}", U"*{x}", U"?{x}b", U"&{x}", U"a", U"%{x}-", U"{x}", U"",
        U"?{c}*{x}", U"^^{n} *{x}", U"*{x}{}", U"^^{n} - *{a} - *{t}"};
    const std::vector<TText> templates = {
        U"{a} - {n} - {t}", U"[{x}]", U"{c}{c}", U"{{n}}", U"}{n}{", U"{x", U"x{xm", U"[{}]",
        U"<<n>>!", U"<<x>>", U"<<", U"~name/{n}", U"~index{x}", U"", U"{n}{x}{t}", U"{a{x}}",
        U"{}{}", U"[x]{x}<<x>>", U"[x}{x]<<x>>[x>>", U"<<x]{x}[x]<<x>>", U"{x>>[x]<<x}[x}",
        U"<<x>>[x]{x}", U"[x]<<x>>{x}[x}"};
    // clang-format on
    const std::vector<TText> texts = {U"07 - Some Artist - Some Title",
                                      U"ab-ab",
                                      U"1 2 3",
                                      U"a b",
                                      U"",
                                      U"{n}-{x}",
                                      U"x",
                                      U"12 - A - B - C",
                                      U"aaaa"};
    std::mt19937 random(7734);
    TZbSearchEngine engine;
    engine.SetParameterKeys(StandardParameterKeys());
    engine.Params().SyncKeys(engine.ParameterKeys());
    TSetup setup;
    Apply(engine, setup);
    for (int round = 0; round < 3000; ++round) {
        // Most rounds keep the setup, as a run over a list does; some change one thing, and
        // only that is assigned: whatever the engine keeps must notice that one assignment.
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            // Written with the markers in force; they may change later, as a user may.
            setup.FindWhat = WithMarkers(Pick(random, patterns), setup);
            engine.SetFindWhat(setup.FindWhat);
            break;
        case 1:
            setup.ReplaceWith = Pick(random, templates);
            engine.SetReplaceWith(setup.ReplaceWith);
            break;
        case 2:
            if (round % 2 == 0) {
                setup.VariableStart = Pick(random, {U"{", U"<<", U"["});
                engine.SetVariableStart(setup.VariableStart);
            } else {
                setup.VariableEnd = Pick(random, {U"}", U">>", U"]"});
                engine.SetVariableEnd(setup.VariableEnd);
            }
            break;
        case 3:
            setup.TextJoker = Pick(random, {U"*", U"%"});
            engine.SetTextJoker(setup.TextJoker);
            break;
        case 4:
            setup.UseWildcards = !setup.UseWildcards;
            engine.SetUseWildcards(setup.UseWildcards);
            break;
        case 5:
            setup.UseVars = !setup.UseVars;
            engine.SetUseVars(setup.UseVars);
            break;
        case 6:
            setup.UseParams = !setup.UseParams;
            engine.SetUseParams(setup.UseParams);
            break;
        case 7:
            setup.MatchCase = !setup.MatchCase;
            setup.WholeWords = round % 2 == 0;
            engine.SetMatchCase(setup.MatchCase);
            engine.SetWholeWords(setup.WholeWords);
            break;
        default:
            break;
        }
        const TText text = Pick(random, texts);
        const TText name = round % 2 == 0 ? U"01 {n}.mp3" : U"a.mp3";
        ASSERT_EQ(SearchAndReplace(engine, text, name, round % 3 != 0), Fresh(setup, text, name))
            << "round " << round << " text \"" << ToUtf8(text) << "\" pattern \""
            << ToUtf8(setup.FindWhat) << "\" template \"" << ToUtf8(setup.ReplaceWith) << "\"";
    }
}

// Between searches the compiled pattern may be changed by hand, a switch or a marker may
// change without FindWhat being assigned again, or a handler may change the parts it is
// given: every search must then work with FindWhat compiled afresh, as the first one did.
TEST(EngineReuse, CompilesAgainWhenAnythingItWasBuiltFromChanged) {
    struct TCase {
        const char* What;
        void (*Change)(TZbSearchEngine&);
    } const cases[] = {
        {"a part added", [](TZbSearchEngine& e) { e.Pattern().AddPart(Lit(U"zz")); }},
        {"a part deleted", [](TZbSearchEngine& e) { e.Pattern().DeletePart(0); }},
        {"the parts cleared", [](TZbSearchEngine& e) { e.Pattern().Clear(); }},
        {"compiled by hand with other settings",
         [](TZbSearchEngine& e) { e.Pattern().Compile(U"a*b", TPatternSettings{}); }},
        {"compiled by hand from another pattern",
         [](TZbSearchEngine& e) { e.Pattern().Compile(U"q"); }},
        {"wildcards off", [](TZbSearchEngine& e) { e.SetUseWildcards(false); }},
        {"variables off", [](TZbSearchEngine& e) { e.SetUseVars(false); }},
        {"another text joker", [](TZbSearchEngine& e) { e.SetTextJoker(U"-"); }},
        {"another letter joker", [](TZbSearchEngine& e) { e.SetLetterJoker(U"b"); }},
        {"other variable markers", [](TZbSearchEngine& e) { e.SetVariableStart(U"["); }},
        {"a handler that changed the parts, then left",
         [](TZbSearchEngine& e) {
             e.SetOnGenerateString([](TSearchString& pattern) {
                 pattern.AddPart(Lit(U"zz"));
                 pattern.Engine()->SetOnGenerateString(nullptr);
             });
             e.Search();
         }},
        {"a handler of BegSearch that changed the parts",
         [](TZbSearchEngine& e) {
             e.SetOnBegSearch([](TZbSearchEngine& sender) {
                 sender.Pattern().DeletePart(0);
                 sender.SetOnBegSearch(nullptr);
             });
             e.Search();
         }},
    };
    for (const TCase& c : cases) {
        TZbSearchEngine engine;
        UseJokers(engine);
        engine.SetFindWhat(U"a*{x}b");
        engine.SetText(U"a-b ab [x]b");
        engine.Search();
        c.Change(engine);
        engine.SetText(U"a-b ab [x]b");
        engine.Search();

        TZbSearchEngine fresh;
        fresh.SetUseWildcards(engine.UseWildcards());
        fresh.SetUseVars(engine.UseVars());
        fresh.SetTextJoker(engine.TextJoker());
        fresh.SetLetterJoker(engine.LetterJoker());
        fresh.SetVariableStart(engine.VariableStart());
        fresh.SetFindWhat(U"a*{x}b");
        fresh.SetText(U"a-b ab [x]b");
        fresh.Search();
        EXPECT_EQ(engine.Pattern().Parts(), fresh.Pattern().Parts()) << c.What;
        EXPECT_EQ(engine.Results().Items(), fresh.Results().Items()) << c.What;
    }
}

TEST(EngineReuse, ReplaceReadsTheTemplateWithTheMarkersInForce) {
    // One template, read with each pair of markers in turn and back, by one engine whose
    // pattern and template are assigned once: "{}", "[]" or "<<>>" name the unnamed joker.
    const std::pair<TText, TText> markers[] = {{U"{", U"}"},  {U"[", U"}"},   {U"[", U"]"},
                                               {U"<<", U"]"}, {U"<<", U">>"}, {U"{", U"}"}};
    const TText templ = U"[]{}<<>>[}.";
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetFindWhat(U"*");
    engine.SetReplaceWith(templ);
    std::vector<TText> seen;
    for (const auto& [start, end] : markers) {
        engine.SetVariableStart(start);
        engine.SetVariableEnd(end);
        engine.SetText(U"ab");
        engine.Search();
        engine.Replace();

        TZbSearchEngine fresh;
        UseJokers(fresh);
        fresh.SetVariableStart(start);
        fresh.SetVariableEnd(end);
        fresh.SetFindWhat(U"*");
        fresh.SetReplaceWith(templ);
        fresh.SetText(U"ab");
        fresh.Search();
        fresh.Replace();
        EXPECT_EQ(engine.Text(), fresh.Text()) << ToUtf8(start) << " " << ToUtf8(end);
        seen.push_back(engine.Text());
    }
    // The markers do make a difference here.
    EXPECT_EQ(seen, (std::vector<TText>{U"[]ab<<>>[}.", U"[]{}<<>>ab.", U"ab{}<<>>[}.",
                                        U"[]{}<<>>[}.", U"[]{}ab[}.", U"[]ab<<>>[}."}));
}

TEST(EngineReuse, ReplaceFollowsUseParamsFromOneTextToTheNext) {
    TZbSearchEngine engine;
    engine.SetParameterKeys(StandardParameterKeys());
    engine.Params().SyncKeys(engine.ParameterKeys());
    UseJokers(engine);
    engine.SetFindWhat(U"*");
    engine.SetReplaceWith(U"~name {}.");
    struct {
        bool UseParams;
        const char32_t* Name;
        const char32_t* After;
    } const steps[] = {
        {false, U"a", U"~name ab."}, {true, U"a", U"a ab."},   {true, U"b", U"b ab."},
        {false, U"b", U"~name ab."}, {true, U"{}", U"ab ab."}, {true, U"b", U"b ab."},
    };
    for (const auto& step : steps) {
        engine.SetUseParams(step.UseParams);
        engine.Params().SetEntryValues(nullptr, step.Name, 0, U"/");
        engine.SetText(U"ab");
        engine.Search();
        engine.Replace();
        EXPECT_EQ(engine.Text(), step.After) << step.UseParams << " " << ToUtf8(step.Name);
    }
}

TEST(EngineReuse, AGenerateHandlerHearsEverySearch) {
    TZbSearchEngine engine;
    UseJokers(engine);
    engine.SetFindWhat(U"a*");
    engine.SetText(U"abc");
    engine.Search();
    engine.Search();
    // Assigned after searches that compiled nothing new, it still hears every search, and
    // what it does to the parts counts for that search.
    int calls = 0;
    engine.SetOnGenerateString([&calls](TSearchString& pattern) {
        ++calls;
        pattern.Clear();
        pattern.AddPart(Lit(U"c"));
    });
    for (int i = 0; i < 3; ++i) {
        engine.Search();
        ASSERT_EQ(engine.Count(), 1);
        EXPECT_EQ(engine.GetResult(0).Pos, 3);
    }
    EXPECT_EQ(calls, 3);
}

} // namespace

// One engine used for text after text, as the search worker uses it over a list, must give
// exactly what a fresh engine set up the same way gives: what it keeps from one search to the
// next (the compiled pattern, the split replacement, its working memory) must never show.

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

struct EngineSetup {
    Text findWhat;
    Text replaceWith;
    Text variableStart = U"{";
    Text variableEnd = U"}";
    Text textJoker = U"*";
    bool useWildcards = true;
    bool useVars = true;
    bool useParams = false;
    bool matchCase = false;
    bool wholeWords = false;
};

// The pattern's "{" and "}" stand for the variable markers in force, so that its variables
// are always recognised; the templates are taken as written.
Text withMarkers(const Text& pattern, const EngineSetup& setup) {
    Text result;
    for (const Char c : pattern) {
        if (c == U'{')
            result += setup.variableStart;
        else if (c == U'}')
            result += setup.variableEnd;
        else
            result += c;
    }
    return result;
}

// The whole setup, as a fresh engine gets it; findWhat is taken as written.
void apply(SearchEngine& engine, const EngineSetup& setup) {
    engine.setFindWhat(setup.findWhat);
    engine.setReplaceWith(setup.replaceWith);
    engine.setVariableStart(setup.variableStart);
    engine.setVariableEnd(setup.variableEnd);
    engine.setTextJoker(setup.textJoker);
    engine.setUseWildcards(setup.useWildcards);
    engine.setUseVars(setup.useVars);
    engine.setUseParams(setup.useParams);
    engine.setMatchCase(setup.matchCase);
    engine.setWholeWords(setup.wholeWords);
}

struct Outcome {
    std::vector<Part> parts;
    std::vector<Result> results;
    Text replaced;
    bool operator==(const Outcome&) const = default;
};

Outcome searchAndReplace(SearchEngine& engine, const Text& text, const Text& name,
                         bool assign = false) {
    if (assign)
        engine.assignText(text);
    else
        engine.setText(text);
    engine.search();
    Outcome outcome{engine.pattern().parts(), engine.results().items(), {}};
    if (engine.count() > 0) {
        engine.params().setEntryValues(nullptr, name, 4, U"/m/");
        engine.replace();
    }
    outcome.replaced = engine.text();
    return outcome;
}

Outcome fresh(const EngineSetup& setup, const Text& text, const Text& name) {
    SearchEngine engine;
    engine.setParameterKeys(standardParameterKeys());
    engine.params().syncKeys(engine.parameterKeys());
    apply(engine, setup);
    return searchAndReplace(engine, text, name);
}

Text pick(std::mt19937& random, const std::vector<Text>& choices) {
    return choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(random)];
}

TEST(EngineReuse, GivesWhatAFreshEngineGives) {
    // clang-format off
    const std::vector<Text> patterns = {
        U"^^{n} - *{a} - *{x}", U"*{x}", U"?{x}b", U"&{x}", U"a", U"%{x}-", U"{x}", U"",
        U"?{c}*{x}", U"^^{n} *{x}", U"*{x}{}", U"^^{n} - *{a} - *{t}"};
    const std::vector<Text> templates = {
        U"{a} - {n} - {t}", U"[{x}]", U"{c}{c}", U"{{n}}", U"}{n}{", U"{x", U"x{xm", U"[{}]",
        U"<<n>>!", U"<<x>>", U"<<", U"~name/{n}", U"~index{x}", U"", U"{n}{x}{t}", U"{a{x}}",
        U"{}{}", U"[x]{x}<<x>>", U"[x}{x]<<x>>[x>>", U"<<x]{x}[x]<<x>>", U"{x>>[x]<<x}[x}",
        U"<<x>>[x]{x}", U"[x]<<x>>{x}[x}"};
    // clang-format on
    const std::vector<Text> texts = {U"07 - Some Artist - Some Title",
                                     U"ab-ab",
                                     U"1 2 3",
                                     U"a b",
                                     U"",
                                     U"{n}-{x}",
                                     U"x",
                                     U"12 - A - B - C",
                                     U"aaaa"};
    std::mt19937 random(7734);
    SearchEngine engine;
    engine.setParameterKeys(standardParameterKeys());
    engine.params().syncKeys(engine.parameterKeys());
    EngineSetup setup;
    apply(engine, setup);
    for (int round = 0; round < 3000; ++round) {
        // Most rounds keep the setup, as a run over a list does; some change one thing, and
        // only that is assigned: whatever the engine keeps must notice that one assignment.
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            // Written with the markers in force; they may change later, as a user may.
            setup.findWhat = withMarkers(pick(random, patterns), setup);
            engine.setFindWhat(setup.findWhat);
            break;
        case 1:
            setup.replaceWith = pick(random, templates);
            engine.setReplaceWith(setup.replaceWith);
            break;
        case 2:
            if (round % 2 == 0) {
                setup.variableStart = pick(random, {U"{", U"<<", U"["});
                engine.setVariableStart(setup.variableStart);
            } else {
                setup.variableEnd = pick(random, {U"}", U">>", U"]"});
                engine.setVariableEnd(setup.variableEnd);
            }
            break;
        case 3:
            setup.textJoker = pick(random, {U"*", U"%"});
            engine.setTextJoker(setup.textJoker);
            break;
        case 4:
            setup.useWildcards = !setup.useWildcards;
            engine.setUseWildcards(setup.useWildcards);
            break;
        case 5:
            setup.useVars = !setup.useVars;
            engine.setUseVars(setup.useVars);
            break;
        case 6:
            setup.useParams = !setup.useParams;
            engine.setUseParams(setup.useParams);
            break;
        case 7:
            setup.matchCase = !setup.matchCase;
            setup.wholeWords = round % 2 == 0;
            engine.setMatchCase(setup.matchCase);
            engine.setWholeWords(setup.wholeWords);
            break;
        default:
            break;
        }
        const Text text = pick(random, texts);
        const Text name = round % 2 == 0 ? U"01 {n}.mp3" : U"a.mp3";
        ASSERT_EQ(searchAndReplace(engine, text, name, round % 3 != 0), fresh(setup, text, name))
            << "round " << round << " text \"" << toUtf8(text) << "\" pattern \""
            << toUtf8(setup.findWhat) << "\" template \"" << toUtf8(setup.replaceWith) << "\"";
    }
}

// Between searches the compiled pattern may be changed by hand, a switch or a marker may
// change without findWhat being assigned again, or a handler may change the parts it is
// given: every search must then work with findWhat compiled afresh, as the first one did.
TEST(EngineReuse, CompilesAgainWhenAnythingItWasBuiltFromChanged) {
    struct Case {
        const char* what;
        void (*change)(SearchEngine&);
    } const cases[] = {
        {"a part added", [](SearchEngine& e) { e.pattern().addPart(lit(U"zz")); }},
        {"a part deleted", [](SearchEngine& e) { e.pattern().deletePart(0); }},
        {"the parts cleared", [](SearchEngine& e) { e.pattern().clear(); }},
        {"compiled by hand with other settings",
         [](SearchEngine& e) { e.pattern().compile(U"a*b", PatternSettings{}); }},
        {"compiled by hand from another pattern",
         [](SearchEngine& e) { e.pattern().compile(U"q"); }},
        {"wildcards off", [](SearchEngine& e) { e.setUseWildcards(false); }},
        {"variables off", [](SearchEngine& e) { e.setUseVars(false); }},
        {"another text joker", [](SearchEngine& e) { e.setTextJoker(U"-"); }},
        {"another letter joker", [](SearchEngine& e) { e.setLetterJoker(U"b"); }},
        {"other variable markers", [](SearchEngine& e) { e.setVariableStart(U"["); }},
        {"a handler that changed the parts, then left",
         [](SearchEngine& e) {
             e.setOnGenerateString([](SearchString& pattern) {
                 pattern.addPart(lit(U"zz"));
                 pattern.engine()->setOnGenerateString(nullptr);
             });
             e.search();
         }},
        {"a handler of BegSearch that changed the parts",
         [](SearchEngine& e) {
             e.setOnBegSearch([](SearchEngine& sender) {
                 sender.pattern().deletePart(0);
                 sender.setOnBegSearch(nullptr);
             });
             e.search();
         }},
    };
    for (const Case& c : cases) {
        SearchEngine engine;
        useJokers(engine);
        engine.setFindWhat(U"a*{x}b");
        engine.setText(U"a-b ab [x]b");
        engine.search();
        c.change(engine);
        engine.setText(U"a-b ab [x]b");
        engine.search();

        SearchEngine fresh;
        fresh.setUseWildcards(engine.useWildcards());
        fresh.setUseVars(engine.useVars());
        fresh.setTextJoker(engine.textJoker());
        fresh.setLetterJoker(engine.letterJoker());
        fresh.setVariableStart(engine.variableStart());
        fresh.setFindWhat(U"a*{x}b");
        fresh.setText(U"a-b ab [x]b");
        fresh.search();
        EXPECT_EQ(engine.pattern().parts(), fresh.pattern().parts()) << c.what;
        EXPECT_EQ(engine.results().items(), fresh.results().items()) << c.what;
    }
}

TEST(EngineReuse, ReplaceReadsTheTemplateWithTheMarkersInForce) {
    // One template, read with each pair of markers in turn and back, by one engine whose
    // pattern and template are assigned once: "{}", "[]" or "<<>>" name the unnamed joker.
    const std::pair<Text, Text> markers[] = {{U"{", U"}"},  {U"[", U"}"},   {U"[", U"]"},
                                             {U"<<", U"]"}, {U"<<", U">>"}, {U"{", U"}"}};
    const Text templ = U"[]{}<<>>[}.";
    SearchEngine engine;
    useJokers(engine);
    engine.setFindWhat(U"*");
    engine.setReplaceWith(templ);
    std::vector<Text> seen;
    for (const auto& [start, end] : markers) {
        engine.setVariableStart(start);
        engine.setVariableEnd(end);
        engine.setText(U"ab");
        engine.search();
        engine.replace();

        SearchEngine fresh;
        useJokers(fresh);
        fresh.setVariableStart(start);
        fresh.setVariableEnd(end);
        fresh.setFindWhat(U"*");
        fresh.setReplaceWith(templ);
        fresh.setText(U"ab");
        fresh.search();
        fresh.replace();
        EXPECT_EQ(engine.text(), fresh.text()) << toUtf8(start) << " " << toUtf8(end);
        seen.push_back(engine.text());
    }
    // The markers do make a difference here.
    EXPECT_EQ(seen, (std::vector<Text>{U"[]ab<<>>[}.", U"[]{}<<>>ab.", U"ab{}<<>>[}.",
                                       U"[]{}<<>>[}.", U"[]{}ab[}.", U"[]ab<<>>[}."}));
}

TEST(EngineReuse, ReplaceFollowsUseParamsFromOneTextToTheNext) {
    SearchEngine engine;
    engine.setParameterKeys(standardParameterKeys());
    engine.params().syncKeys(engine.parameterKeys());
    useJokers(engine);
    engine.setFindWhat(U"*");
    engine.setReplaceWith(U"~name {}.");
    struct {
        bool useParams;
        const char32_t* name;
        const char32_t* after;
    } const steps[] = {
        {false, U"a", U"~name ab."}, {true, U"a", U"a ab."},   {true, U"b", U"b ab."},
        {false, U"b", U"~name ab."}, {true, U"{}", U"ab ab."}, {true, U"b", U"b ab."},
    };
    for (const auto& step : steps) {
        engine.setUseParams(step.useParams);
        engine.params().setEntryValues(nullptr, step.name, 0, U"/");
        engine.setText(U"ab");
        engine.search();
        engine.replace();
        EXPECT_EQ(engine.text(), step.after) << step.useParams << " " << toUtf8(step.name);
    }
}

TEST(EngineReuse, AGenerateHandlerHearsEverySearch) {
    SearchEngine engine;
    useJokers(engine);
    engine.setFindWhat(U"a*");
    engine.setText(U"abc");
    engine.search();
    engine.search();
    // Assigned after searches that compiled nothing new, it still hears every search, and
    // what it does to the parts counts for that search.
    int calls = 0;
    engine.setOnGenerateString([&calls](SearchString& pattern) {
        ++calls;
        pattern.clear();
        pattern.addPart(lit(U"c"));
    });
    for (int i = 0; i < 3; ++i) {
        engine.search();
        ASSERT_EQ(engine.count(), 1);
        EXPECT_EQ(engine.getResult(0).pos, 3);
    }
    EXPECT_EQ(calls, 3);
}

} // namespace

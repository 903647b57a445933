#include "engine/TemplateGroups.h"

#include "engine/SearchEngine.h"
#include "support/ReferenceMatch.h"
#include "support/ReferencePattern.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace morwick;
using namespace morwick::engine;
using morwick::text::toUtf8;

namespace {

struct Markers {
    const char32_t* open;
    const char32_t* close;
};

// Single and multi-character markers, markers that overlap themselves, one marker for both
// ends, the two swapped, and no close marker at all (only a hand-made result meets that).
const Markers markerPairs[] = {
    {U"{", U"}"}, {U"<<", U">>"}, {U"%", U"%"}, {U"[[", U"]"},
    {U"}", U"{"}, {U"ab", U"ba"}, {U"{", U""},  {U"{{{", U"}}"},
};

// Templates written with ( for the open marker and ) for the close one.
const char32_t* const templateShapes[] = {
    U"",         U"(",      U")",         U"()",      U"()x",       U"(a)",         U"(a)x",
    U"x(a)",     U"(a",     U"x(a",       U"a)",      U"((a))",     U"((a)",        U"(a))",
    U"(((a)))x", U"(a)(b)", U"(a)(B)(c)", U"(a(b)",   U"(b(a)",     U"((",          U"(((((",
    U"((((()",   U"((((a",  U"((((a)",    U"))))(a)", U")(a)(",     U"x(a)y(b)z(",  U"(ab)",
    U"(ba)",     U"(aba)",  U"(((a)))(a", U"()()()x", U"(long)(a)", U"(a)(a)(a)",   U"a(a)a(a)a",
    U"(()a)",    U"(a)))",  U"(()",       U"(a)(",    U"(a)((",     U"(((a))(b)))", U"(a))(a)",
};

// The template of a shape, its ( and ) turned into the markers.
Text templateOf(const char32_t* shape, const Markers& markers) {
    Text result;
    for (const char32_t* c = shape; *c; ++c) {
        if (*c == U'(')
            result += markers.open;
        else if (*c == U')')
            result += markers.close;
        else
            result.push_back(*c);
    }
    return result;
}

std::vector<Text> trickyTemplates(const Markers& markers) {
    std::vector<Text> templates;
    for (const char32_t* shape : templateShapes)
        templates.push_back(templateOf(shape, markers));
    // Long runs of unclosed markers, then one closed group, and the mixture of both.
    Text opens;
    for (int i = 0; i < 600; ++i)
        opens += markers.open;
    templates.push_back(opens);
    templates.push_back(opens + U"a" + markers.close + U"tail");
    templates.push_back(templateOf(U"x(a)", markers) + opens + U"b");
    Text mixed;
    for (int i = 0; i < 200; ++i)
        mixed += templateOf(i % 3 == 0 ? U"(a)(" : U"((b", markers);
    templates.push_back(mixed);
    return templates;
}

std::string shown(const Text& templ, const Markers& markers) {
    return "template \"" + toUtf8(templ.substr(0, 60)) + "\" (" + std::to_string(templ.size()) +
           " characters) markers \"" + toUtf8(markers.open) + "\" \"" + toUtf8(markers.close) +
           "\"";
}

const Text searched = U"abcdef";

// Captures over searched: "a" and a capital "B" (names fold), the empty name (which "()"
// names), and names holding the markers' own characters.
Result handMadeResult(std::int32_t pos, std::int32_t len) {
    Result r;
    r.pos = pos;
    r.len = len;
    r.captures = {{PartKind::pkText, U"a", 2, 2},  {PartKind::pkLetter, U"B", 4, 1},
                  {PartKind::pkText, U"", 6, 1},   {PartKind::pkText, U"{a", 1, 1},
                  {PartKind::pkText, U"ab", 5, 2}, {PartKind::pkText, U"long", 1, 6},
                  {PartKind::pkDigit, U"a", 1, 1}};
    return r;
}

TEST(TemplateGroups, AreTheGroupsTheStepByStepSplitterFinds) {
    for (const Markers& markers : markerPairs) {
        for (const Text& templ : trickyTemplates(markers)) {
            struct Expected {
                std::size_t at;
                std::size_t consumed;
                Text name;
                bool operator==(const Expected&) const = default;
            };
            std::vector<Expected> expected;
            const auto length = static_cast<std::int64_t>(templ.size());
            for (std::int64_t p = 1; p <= length; ++p) {
                const testing_support::ReferenceGroup group =
                    testing_support::referenceExtractBetween(templ, p, markers.open, markers.close);
                if (group.consumed > 0)
                    expected.push_back(
                        {static_cast<std::size_t>(p - 1),
                         static_cast<std::size_t>(std::min(group.consumed, length - p + 1)),
                         group.name});
            }
            std::vector<Expected> found;
            for (const TemplateGroup& g : findTemplateGroups(templ, markers.open, markers.close))
                found.push_back({g.at, g.consumed, Text(g.name(templ))});
            EXPECT_TRUE(found == expected) << shown(templ, markers) << ": " << found.size()
                                           << " groups, " << expected.size() << " expected";
        }
    }
}

TEST(EngineTemplate, ExpandsTrickyTemplatesAsTheStepByStepWalk) {
    const Result r = handMadeResult(1, 1);
    for (const Markers& markers : markerPairs) {
        SearchEngine engine;
        engine.setText(searched);
        engine.setVariableStart(markers.open);
        engine.setVariableEnd(markers.close);
        for (const Text& templ : trickyTemplates(markers))
            EXPECT_EQ(engine.expandVars(r, templ),
                      testing_support::referenceExpandVars(r, templ, searched, markers.open,
                                                           markers.close))
                << shown(templ, markers);
    }
}

TEST(EngineTemplate, ReplacesWithTrickyTemplatesAsTheStepByStepWalk) {
    const std::vector<Result> results = {handMadeResult(1, 1), handMadeResult(3, 2)};
    for (const Markers& markers : markerPairs) {
        // One engine for every template, so that each new template is split again.
        SearchEngine engine;
        engine.setVariableStart(markers.open);
        engine.setVariableEnd(markers.close);
        for (const Text& templ : trickyTemplates(markers)) {
            engine.setText(searched);
            engine.setReplaceWith(templ);
            engine.clearResults();
            for (const Result& r : results)
                engine.addResult(r);
            engine.replace();
            EXPECT_EQ(engine.text(), testing_support::referenceReplace(results, searched, templ,
                                                                       markers.open, markers.close))
                << shown(templ, markers);
        }
    }
}

// A few worked by hand, so that the walk's own reading is pinned down too.
TEST(EngineTemplate, ReadsUnclosedAndNestedMarkersAsBefore) {
    struct {
        Markers markers;
        const char32_t* templ;
        const char32_t* expanded;
    } const cases[] = {
        // The outer group names "{{a", which no capture has; the next one names "{a".
        {{U"{", U"}"}, U"{{{a}}}", U"{a}}"},
        // "{a" names what the capture "{a" holds, its close marker the first one after it.
        {{U"{", U"}"}, U"{{a}", U"a"},
        // Unclosed: "{a" reaches the end, so its name is "a" and it is taken whole.
        {{U"{", U"}"}, U"x{a", U"x{a"},
        {{U"{", U""}, U"x{a", U"xbc"},
        // Too close to the end for a group: a marker and its close with nothing after them.
        {{U"{", U"}"}, U"{}", U"{}"},
        {{U"{", U"}"}, U"{}x", U"fx"},
        {{U"<<", U">>"}, U"<<<a>>", U"<bc"},
        {{U"%", U"%"}, U"%a%b%B%", U"bcbd"},
    };
    const Result r = handMadeResult(1, 1);
    for (const auto& c : cases) {
        SearchEngine engine;
        engine.setText(searched);
        engine.setVariableStart(c.markers.open);
        engine.setVariableEnd(c.markers.close);
        EXPECT_EQ(engine.expandVars(r, c.templ), c.expanded) << toUtf8(c.templ);
    }
}

} // namespace

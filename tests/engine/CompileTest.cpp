#include "engine/PatternTestSupport.h"
#include "engine/SearchString.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;

namespace {

PatternSettings jokers(bool useWildcards = true, bool useVars = true) {
    PatternSettings settings;
    settings.useWildcards = useWildcards;
    settings.useVars = useVars;
    return settings;
}

std::vector<Part> compiled(const Text& pattern, const PatternSettings& settings) {
    SearchString theCompiled;
    theCompiled.compile(pattern, settings);
    return theCompiled.parts();
}

struct CompileCase {
    const char32_t* pattern;
    PatternSettings settings;
    std::vector<Part> parts;
};

void PrintTo(const CompileCase& c, std::ostream* os) {
    *os << toUtf8(c.pattern);
}

class CompileDefaultMarkers : public testing::TestWithParam<CompileCase> {};

TEST_P(CompileDefaultMarkers, GivesTheParts) {
    EXPECT_EQ(compiled(GetParam().pattern, GetParam().settings), GetParam().parts);
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, CompileDefaultMarkers,
    testing::Values(
        CompileCase{U"", jokers(), {}},
        CompileCase{U"Track ^^{n} - *{t}",
                    jokers(),
                    {lit(U"Track "), digit(2, U"n"), lit(U" - "), textJ(U"t")}},
        CompileCase{U"&{n} *{a} - *{t}",
                    jokers(),
                    {number(U"n"), lit(U" "), textJ(U"a"), lit(U" - "), textJ(U"t")}},
        CompileCase{U"a*b?", jokers(false), {lit(U"a*b?")}},
        CompileCase{U"*{x}", jokers(false), {lit(U"*{x}")}},
        CompileCase{U"*{x}", jokers(true, false), {textJ(), lit(U"{x}")}},
        CompileCase{U"a{x}b", jokers(), {lit(U"a{x}b")}}, CompileCase{U"**", jokers(), {textJ()}},
        CompileCase{U"&&", jokers(), {number()}}, CompileCase{U"???", jokers(), {letter(3)}},
        CompileCase{U"?*", jokers(), {textJ()}}, CompileCase{U"*?", jokers(), {textJ()}},
        CompileCase{U"??{a}*{b}", jokers(), {textJ(U"b")}},
        CompileCase{U"*{a}*{b}", jokers(), {textJ(U"a")}},
        CompileCase{U"x^&", jokers(), {lit(U"x"), number()}},
        CompileCase{U"^&", jokers(), {digit(1), number()}},
        CompileCase{U"*{abcdefghijkl}", jokers(), {textJ(U"abcdefghij")}},
        CompileCase{U"*{}x", jokers(), {textJ(), lit(U"x")}},
        CompileCase{U"*{}", jokers(), {textJ(), lit(U"{}")}},
        CompileCase{U"*{xy", jokers(), {textJ(U"xy")}},
        CompileCase{U"*{a}{b}x", jokers(), {textJ(U"b"), lit(U"x")}},
        CompileCase{U"*{a}{b}", jokers(), {textJ(U"a"), lit(U"{b}")}},
        CompileCase{U"*{name - &", jokers(), {textJ(U"name - &")}}));

// Runs, merges and groups beyond the basic table.
INSTANTIATE_TEST_SUITE_P(
    Merging, CompileDefaultMarkers,
    testing::Values(
        // The name given to a letter run before a text joker goes with the run.
        CompileCase{U"?{a}*", jokers(), {textJ()}},
        // A later text joker is merged into the first, which keeps its own name.
        CompileCase{U"*{a}?{b}*{c}", jokers(), {textJ(U"a")}},
        CompileCase{U"?*?*?", jokers(), {textJ()}},
        CompileCase{U"x^^&^", jokers(), {lit(U"x"), number()}},
        CompileCase{U"x&{a}^&{b}", jokers(), {lit(U"x"), number(U"a")}},
        // Letter runs merge only into text jokers, digit runs only into number jokers.
        CompileCase{U"*^", jokers(), {textJ(), digit(1)}},
        CompileCase{U"x&?", jokers(), {lit(U"x"), number(), letter(1)}},
        CompileCase{U"x*&", jokers(), {lit(U"x"), textJ(), number()}},
        // Without a literal or a text joker nothing is merged.
        CompileCase{U"^^&^", jokers(), {digit(2), number(), digit(1)}},
        CompileCase{U"&&^{a}", jokers(), {number(), digit(1, U"a")}},
        // Runs are not merged with each other: a name ends a run.
        CompileCase{U"?{a}??", jokers(), {letter(1, U"a"), letter(2)}},
        CompileCase{U"a?b", jokers(), {lit(U"a"), letter(1), lit(U"b")}},
        CompileCase{U"^^^^^", jokers(), {digit(5)}},
        // A closing marker that ends no group is literal text.
        CompileCase{U"a}*{b}}", jokers(), {lit(U"a}"), textJ(U"b"), lit(U"}")}},
        // Jokers and text after an unclosed group are the name, not compiled.
        CompileCase{U"x*{?^&*", jokers(), {lit(U"x"), textJ(U"?^&*")}},
        CompileCase{U"*{a}{", jokers(), {textJ(U"a"), lit(U"{")}},
        CompileCase{U"^{n}", jokers(), {digit(1, U"n")}}));

PatternSettings multiCharMarkers() {
    PatternSettings settings = jokers();
    settings.letterJoker = U"%%";
    settings.textJoker = U"**";
    settings.digitJoker = U"##";
    settings.numberJoker = U"&&";
    settings.variableStart = U"<<";
    settings.variableEnd = U">>";
    return settings;
}

PatternSettings letterA_TextAb() {
    PatternSettings settings = jokers();
    settings.letterJoker = U"a";
    settings.textJoker = U"ab";
    return settings;
}

PatternSettings without(Text PatternSettings::*marker) {
    PatternSettings settings = jokers();
    settings.*marker = U"";
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Markers, CompileDefaultMarkers,
    testing::Values(
        CompileCase{
            U"%%%%<<a>>-**<<b>>", multiCharMarkers(), {letter(2, U"a"), lit(U"-"), textJ(U"b")}},
        // A run of n jokers ends at i + n * length: the odd "%" is text, so no group follows.
        CompileCase{U"%%%<<a>>", multiCharMarkers(), {letter(1), lit(U"%<<a>>")}},
        CompileCase{U"####&&&&", multiCharMarkers(), {digit(2), number()}},
        CompileCase{U"x####&&&&", multiCharMarkers(), {lit(U"x"), number()}},
        // Too short for a group, and a group whose closing marker is missing.
        CompileCase{U"**<<ab", multiCharMarkers(), {textJ(), lit(U"<<ab")}},
        CompileCase{U"**<<ab>", multiCharMarkers(), {textJ(U"ab>")}},
        CompileCase{U"**<<a>><<b>>x", multiCharMarkers(), {textJ(U"b"), lit(U"x")}},
        // The single-character defaults are plain text here.
        CompileCase{U"*?{x}", multiCharMarkers(), {lit(U"*?{x}")}},
        // The letter joker is tested before the text joker.
        CompileCase{U"ab", letterA_TextAb(), {letter(1), lit(U"b")}},
        // An empty marker never occurs.
        CompileCase{U"a?*", without(&PatternSettings::letterJoker), {lit(U"a?"), textJ()}},
        CompileCase{U"*{x}", without(&PatternSettings::variableStart), {textJ(), lit(U"{x}")}},
        CompileCase{U"*{ab", without(&PatternSettings::variableEnd), {textJ(U"ab")}}));

TEST(CompileCounters, CountWhatTheCompilationAppended) {
    struct {
        const char32_t* pattern;
        std::int32_t literals;
        std::int32_t textJokers;
        int parts;
    } const cases[] = {
        {U"", 0, 0, 0},   {U"abc", 1, 0, 1}, {U"a*b*c", 3, 2, 5},
        {U"**", 0, 1, 1}, {U"*?*", 0, 2, 1}, {U"*{a}*{b}", 0, 2, 1},
        {U"^&", 0, 0, 2}, {U"x?y", 2, 0, 3}, {U"*{xy", 0, 1, 1},
    };
    for (const auto& c : cases) {
        SearchString compiled;
        compiled.compile(c.pattern, jokers());
        EXPECT_EQ(compiled.literalCount(), c.literals) << toUtf8(c.pattern);
        EXPECT_EQ(compiled.textJokerCount(), c.textJokers) << toUtf8(c.pattern);
        EXPECT_EQ(compiled.partCount(), c.parts) << toUtf8(c.pattern);
    }
}

TEST(CompileWithoutEngine, UsesTheDefaultSettings) {
    // The defaults leave the jokers off: the whole pattern is one literal.
    SearchString compiled;
    compiled.compile(U"*{x}?");
    EXPECT_EQ(compiled.parts(), (std::vector<Part>{lit(U"*{x}?")}));
    EXPECT_EQ(compiled.engine(), nullptr);
}

TEST(CompileReplaces, ThePreviousParts) {
    SearchString compiled;
    compiled.compile(U"a*b", jokers());
    compiled.compile(U"?", jokers());
    EXPECT_EQ(compiled.parts(), (std::vector<Part>{letter(1)}));
    EXPECT_EQ(compiled.literalCount(), 0);
    EXPECT_EQ(compiled.textJokerCount(), 0);
}

TEST(PartAccess, OutsideThePatternIsANonePart) {
    SearchString compiled;
    compiled.compile(U"a*", jokers());
    const Part none{PartKind::pkNone, {}, {}, 0};
    for (int i : {-1, 2, 1000})
        EXPECT_EQ(compiled.getPart(i), none) << i;
    EXPECT_EQ(compiled.getPart(0), lit(U"a"));
    EXPECT_EQ(compiled.getPart(1), textJ());
}

TEST(PartAccess, AddDeleteAndClear) {
    SearchString compiled;
    compiled.compile(U"a*b", jokers());
    compiled.addPart(letter(2, U"x"));
    EXPECT_EQ(compiled.parts(),
              (std::vector<Part>{lit(U"a"), textJ(), lit(U"b"), letter(2, U"x")}));
    // Adding does not count as compiling.
    EXPECT_EQ(compiled.literalCount(), 2);
    compiled.deletePart(1);
    EXPECT_EQ(compiled.parts(), (std::vector<Part>{lit(U"a"), lit(U"b"), letter(2, U"x")}));
    compiled.deletePart(-1);
    compiled.deletePart(3);
    EXPECT_EQ(compiled.partCount(), 3);
    compiled.clear();
    EXPECT_EQ(compiled.partCount(), 0);
    EXPECT_EQ(compiled.literalCount(), 0);
    EXPECT_EQ(compiled.textJokerCount(), 0);
}

TEST(normalise, IsGuardedByTheCounters) {
    // Parts added by hand are merged only when the last compilation counted a literal or a
    // text joker.
    SearchString compiled;
    compiled.addPart(letter(1));
    compiled.addPart(textJ());
    compiled.normalise();
    EXPECT_EQ(compiled.partCount(), 2);

    compiled.compile(U"x", jokers());
    compiled.addPart(letter(1));
    compiled.addPart(textJ(U"t"));
    compiled.addPart(textJ(U"u"));
    compiled.addPart(digit(2));
    compiled.addPart(number());
    compiled.normalise();
    EXPECT_EQ(compiled.parts(), (std::vector<Part>{lit(U"x"), textJ(U"t"), number()}));
}

// Both merge passes exactly as stated, deleting in place with the index following deletions.
std::vector<Part> normalisedStepByStep(std::vector<Part> parts) {
    auto merges = [](PartKind joker, PartKind other) {
        return (joker == PartKind::pkText && other == PartKind::pkLetter) ||
               (joker == PartKind::pkNumber && other == PartKind::pkDigit);
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartKind kind = parts[i].kind;
        if (kind != PartKind::pkText && kind != PartKind::pkNumber)
            continue;
        while (i > 0 && merges(kind, parts[i - 1].kind)) {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) - 1);
            --i;
        }
        while (i + 1 < parts.size() && merges(kind, parts[i + 1].kind))
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const PartKind kind = parts[i].kind;
        if (kind != PartKind::pkText && kind != PartKind::pkNumber)
            continue;
        while (i + 1 < parts.size() && parts[i + 1].kind == kind)
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    return parts;
}

TEST(normalise, AgreesWithDeletingStepByStep) {
    std::mt19937 random(7);
    const Part choices[] = {lit(U"x"), textJ(U"t"), letter(1, U"l"), number(U"n"), digit(2, U"d"),
                            textJ(),   letter(3),   number(),        digit(1)};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(choices) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 5000; ++round) {
        std::vector<Part> parts;
        for (int i = length(random); i > 0; --i)
            parts.push_back(choices[pick(random)]);
        // A compiled text joker, deleted, leaves the counter that lets the merge run.
        SearchString compiled;
        compiled.compile(U"*", jokers());
        compiled.deletePart(0);
        for (const Part& part : parts)
            compiled.addPart(part);
        compiled.normalise();
        ASSERT_EQ(compiled.parts(), normalisedStepByStep(parts)) << "round " << round;
    }
}

TEST(CompileLongPatterns, StayLinear) {
    // A pattern read from a file may be long; every part of it must still be there.
    Text pattern;
    for (int i = 0; i < 20000; ++i)
        pattern += U"?*a";
    SearchString compiled;
    compiled.compile(pattern, jokers());
    ASSERT_EQ(compiled.partCount(), 40000);
    EXPECT_EQ(compiled.getPart(0), textJ());
    EXPECT_EQ(compiled.getPart(39999), lit(U"a"));
}

} // namespace

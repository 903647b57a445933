#include "engine/PatternTestSupport.h"
#include "engine/SearchString.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

TPatternSettings Jokers(bool useWildcards = true, bool useVars = true) {
    TPatternSettings settings;
    settings.UseWildcards = useWildcards;
    settings.UseVars = useVars;
    return settings;
}

std::vector<TPart> Compiled(const TText& pattern, const TPatternSettings& settings) {
    TSearchString compiled;
    compiled.Compile(pattern, settings);
    return compiled.Parts();
}

struct TCompileCase {
    const char32_t* Pattern;
    TPatternSettings Settings;
    std::vector<TPart> Parts;
};

void PrintTo(const TCompileCase& c, std::ostream* os) {
    *os << ToUtf8(c.Pattern);
}

class CompileDefaultMarkers : public testing::TestWithParam<TCompileCase> {};

TEST_P(CompileDefaultMarkers, GivesTheParts) {
    EXPECT_EQ(Compiled(GetParam().Pattern, GetParam().Settings), GetParam().Parts);
}

INSTANTIATE_TEST_SUITE_P(
    Syntax, CompileDefaultMarkers,
    testing::Values(
        TCompileCase{U"", Jokers(), {}},
        TCompileCase{U"Track ^^{n} - *{t}",
                     Jokers(),
                     {Lit(U"Track "), Digit(2, U"n"), Lit(U" - "), TextJ(U"t")}},
        TCompileCase{U"&{n} *{a} - *{t}",
                     Jokers(),
                     {Number(U"n"), Lit(U" "), TextJ(U"a"), Lit(U" - "), TextJ(U"t")}},
        TCompileCase{U"a*b?", Jokers(false), {Lit(U"a*b?")}},
        TCompileCase{U"*{x}", Jokers(false), {Lit(U"*{x}")}},
        TCompileCase{U"*{x}", Jokers(true, false), {TextJ(), Lit(U"{x}")}},
        TCompileCase{U"a{x}b", Jokers(), {Lit(U"a{x}b")}}, TCompileCase{U"**", Jokers(), {TextJ()}},
        TCompileCase{U"&&", Jokers(), {Number()}}, TCompileCase{U"???", Jokers(), {Letter(3)}},
        TCompileCase{U"?*", Jokers(), {TextJ()}}, TCompileCase{U"*?", Jokers(), {TextJ()}},
        TCompileCase{U"??{a}*{b}", Jokers(), {TextJ(U"b")}},
        TCompileCase{U"*{a}*{b}", Jokers(), {TextJ(U"a")}},
        TCompileCase{U"x^&", Jokers(), {Lit(U"x"), Number()}},
        TCompileCase{U"^&", Jokers(), {Digit(1), Number()}},
        TCompileCase{U"*{abcdefghijkl}", Jokers(), {TextJ(U"abcdefghij")}},
        TCompileCase{U"*{}x", Jokers(), {TextJ(), Lit(U"x")}},
        TCompileCase{U"*{}", Jokers(), {TextJ(), Lit(U"{}")}},
        TCompileCase{U"*{xy", Jokers(), {TextJ(U"xy")}},
        TCompileCase{U"*{a}{b}x", Jokers(), {TextJ(U"b"), Lit(U"x")}},
        TCompileCase{U"*{a}{b}", Jokers(), {TextJ(U"a"), Lit(U"{b}")}},
        TCompileCase{U"*{name - &", Jokers(), {TextJ(U"name - &")}}));

// Runs, merges and groups beyond the basic table.
INSTANTIATE_TEST_SUITE_P(
    Merging, CompileDefaultMarkers,
    testing::Values(
        // The name given to a letter run before a text joker goes with the run.
        TCompileCase{U"?{a}*", Jokers(), {TextJ()}},
        // A later text joker is merged into the first, which keeps its own name.
        TCompileCase{U"*{a}?{b}*{c}", Jokers(), {TextJ(U"a")}},
        TCompileCase{U"?*?*?", Jokers(), {TextJ()}},
        TCompileCase{U"x^^&^", Jokers(), {Lit(U"x"), Number()}},
        TCompileCase{U"x&{a}^&{b}", Jokers(), {Lit(U"x"), Number(U"a")}},
        // Letter runs merge only into text jokers, digit runs only into number jokers.
        TCompileCase{U"*^", Jokers(), {TextJ(), Digit(1)}},
        TCompileCase{U"x&?", Jokers(), {Lit(U"x"), Number(), Letter(1)}},
        TCompileCase{U"x*&", Jokers(), {Lit(U"x"), TextJ(), Number()}},
        // Without a literal or a text joker nothing is merged.
        TCompileCase{U"^^&^", Jokers(), {Digit(2), Number(), Digit(1)}},
        TCompileCase{U"&&^{a}", Jokers(), {Number(), Digit(1, U"a")}},
        // Runs are not merged with each other: a name ends a run.
        TCompileCase{U"?{a}??", Jokers(), {Letter(1, U"a"), Letter(2)}},
        TCompileCase{U"a?b", Jokers(), {Lit(U"a"), Letter(1), Lit(U"b")}},
        TCompileCase{U"^^^^^", Jokers(), {Digit(5)}},
        // A closing marker that ends no group is literal text.
        TCompileCase{U"a}*{b}}", Jokers(), {Lit(U"a}"), TextJ(U"b"), Lit(U"}")}},
        // Jokers and text after an unclosed group are the name, not compiled.
        TCompileCase{U"x*{?^&*", Jokers(), {Lit(U"x"), TextJ(U"?^&*")}},
        TCompileCase{U"*{a}{", Jokers(), {TextJ(U"a"), Lit(U"{")}},
        TCompileCase{U"^{n}", Jokers(), {Digit(1, U"n")}}));

TPatternSettings MultiCharMarkers() {
    TPatternSettings settings = Jokers();
    settings.LetterJoker = U"%%";
    settings.TextJoker = U"**";
    settings.DigitJoker = U"##";
    settings.NumberJoker = U"&&";
    settings.VariableStart = U"<<";
    settings.VariableEnd = U">>";
    return settings;
}

TPatternSettings LetterA_TextAb() {
    TPatternSettings settings = Jokers();
    settings.LetterJoker = U"a";
    settings.TextJoker = U"ab";
    return settings;
}

TPatternSettings Without(TText TPatternSettings::*marker) {
    TPatternSettings settings = Jokers();
    settings.*marker = U"";
    return settings;
}

INSTANTIATE_TEST_SUITE_P(
    Markers, CompileDefaultMarkers,
    testing::Values(
        TCompileCase{
            U"%%%%<<a>>-**<<b>>", MultiCharMarkers(), {Letter(2, U"a"), Lit(U"-"), TextJ(U"b")}},
        // A run of n jokers ends at i + n * length: the odd "%" is text, so no group follows.
        TCompileCase{U"%%%<<a>>", MultiCharMarkers(), {Letter(1), Lit(U"%<<a>>")}},
        TCompileCase{U"####&&&&", MultiCharMarkers(), {Digit(2), Number()}},
        TCompileCase{U"x####&&&&", MultiCharMarkers(), {Lit(U"x"), Number()}},
        // Too short for a group, and a group whose closing marker is missing.
        TCompileCase{U"**<<ab", MultiCharMarkers(), {TextJ(), Lit(U"<<ab")}},
        TCompileCase{U"**<<ab>", MultiCharMarkers(), {TextJ(U"ab>")}},
        TCompileCase{U"**<<a>><<b>>x", MultiCharMarkers(), {TextJ(U"b"), Lit(U"x")}},
        // The single-character defaults are plain text here.
        TCompileCase{U"*?{x}", MultiCharMarkers(), {Lit(U"*?{x}")}},
        // The letter joker is tested before the text joker.
        TCompileCase{U"ab", LetterA_TextAb(), {Letter(1), Lit(U"b")}},
        // An empty marker never occurs.
        TCompileCase{U"a?*", Without(&TPatternSettings::LetterJoker), {Lit(U"a?"), TextJ()}},
        TCompileCase{U"*{x}", Without(&TPatternSettings::VariableStart), {TextJ(), Lit(U"{x}")}},
        TCompileCase{U"*{ab", Without(&TPatternSettings::VariableEnd), {TextJ(U"ab")}}));

TEST(CompileCounters, CountWhatTheCompilationAppended) {
    struct {
        const char32_t* Pattern;
        std::int32_t Literals;
        std::int32_t TextJokers;
        int Parts;
    } const cases[] = {
        {U"", 0, 0, 0},   {U"abc", 1, 0, 1}, {U"a*b*c", 3, 2, 5},
        {U"**", 0, 1, 1}, {U"*?*", 0, 2, 1}, {U"*{a}*{b}", 0, 2, 1},
        {U"^&", 0, 0, 2}, {U"x?y", 2, 0, 3}, {U"*{xy", 0, 1, 1},
    };
    for (const auto& c : cases) {
        TSearchString compiled;
        compiled.Compile(c.Pattern, Jokers());
        EXPECT_EQ(compiled.LiteralCount(), c.Literals) << ToUtf8(c.Pattern);
        EXPECT_EQ(compiled.TextJokerCount(), c.TextJokers) << ToUtf8(c.Pattern);
        EXPECT_EQ(compiled.PartCount(), c.Parts) << ToUtf8(c.Pattern);
    }
}

TEST(CompileWithoutEngine, UsesTheDefaultSettings) {
    // The defaults leave the jokers off: the whole pattern is one literal.
    TSearchString compiled;
    compiled.Compile(U"*{x}?");
    EXPECT_EQ(compiled.Parts(), (std::vector<TPart>{Lit(U"*{x}?")}));
    EXPECT_EQ(compiled.Engine(), nullptr);
}

TEST(CompileReplaces, ThePreviousParts) {
    TSearchString compiled;
    compiled.Compile(U"a*b", Jokers());
    compiled.Compile(U"?", Jokers());
    EXPECT_EQ(compiled.Parts(), (std::vector<TPart>{Letter(1)}));
    EXPECT_EQ(compiled.LiteralCount(), 0);
    EXPECT_EQ(compiled.TextJokerCount(), 0);
}

TEST(PartAccess, OutsideThePatternIsANonePart) {
    TSearchString compiled;
    compiled.Compile(U"a*", Jokers());
    const TPart none{TPartKind::pkNone, {}, {}, 0};
    for (int i : {-1, 2, 1000})
        EXPECT_EQ(compiled.GetPart(i), none) << i;
    EXPECT_EQ(compiled.GetPart(0), Lit(U"a"));
    EXPECT_EQ(compiled.GetPart(1), TextJ());
}

TEST(PartAccess, AddDeleteAndClear) {
    TSearchString compiled;
    compiled.Compile(U"a*b", Jokers());
    compiled.AddPart(Letter(2, U"x"));
    EXPECT_EQ(compiled.Parts(),
              (std::vector<TPart>{Lit(U"a"), TextJ(), Lit(U"b"), Letter(2, U"x")}));
    // Adding does not count as compiling.
    EXPECT_EQ(compiled.LiteralCount(), 2);
    compiled.DeletePart(1);
    EXPECT_EQ(compiled.Parts(), (std::vector<TPart>{Lit(U"a"), Lit(U"b"), Letter(2, U"x")}));
    compiled.DeletePart(-1);
    compiled.DeletePart(3);
    EXPECT_EQ(compiled.PartCount(), 3);
    compiled.Clear();
    EXPECT_EQ(compiled.PartCount(), 0);
    EXPECT_EQ(compiled.LiteralCount(), 0);
    EXPECT_EQ(compiled.TextJokerCount(), 0);
}

TEST(Normalise, IsGuardedByTheCounters) {
    // Parts added by hand are merged only when the last compilation counted a literal or a
    // text joker.
    TSearchString compiled;
    compiled.AddPart(Letter(1));
    compiled.AddPart(TextJ());
    compiled.Normalise();
    EXPECT_EQ(compiled.PartCount(), 2);

    compiled.Compile(U"x", Jokers());
    compiled.AddPart(Letter(1));
    compiled.AddPart(TextJ(U"t"));
    compiled.AddPart(TextJ(U"u"));
    compiled.AddPart(Digit(2));
    compiled.AddPart(Number());
    compiled.Normalise();
    EXPECT_EQ(compiled.Parts(), (std::vector<TPart>{Lit(U"x"), TextJ(U"t"), Number()}));
}

// Both merge passes exactly as stated, deleting in place with the index following deletions.
std::vector<TPart> NormalisedStepByStep(std::vector<TPart> parts) {
    auto merges = [](TPartKind joker, TPartKind other) {
        return (joker == TPartKind::pkText && other == TPartKind::pkLetter) ||
               (joker == TPartKind::pkNumber && other == TPartKind::pkDigit);
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const TPartKind kind = parts[i].Kind;
        if (kind != TPartKind::pkText && kind != TPartKind::pkNumber)
            continue;
        while (i > 0 && merges(kind, parts[i - 1].Kind)) {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) - 1);
            --i;
        }
        while (i + 1 < parts.size() && merges(kind, parts[i + 1].Kind))
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const TPartKind kind = parts[i].Kind;
        if (kind != TPartKind::pkText && kind != TPartKind::pkNumber)
            continue;
        while (i + 1 < parts.size() && parts[i + 1].Kind == kind)
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    return parts;
}

TEST(Normalise, AgreesWithDeletingStepByStep) {
    std::mt19937 random(7);
    const TPart choices[] = {Lit(U"x"), TextJ(U"t"), Letter(1, U"l"), Number(U"n"), Digit(2, U"d"),
                             TextJ(),   Letter(3),   Number(),        Digit(1)};
    std::uniform_int_distribution<std::size_t> pick(0, std::size(choices) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 5000; ++round) {
        std::vector<TPart> parts;
        for (int i = length(random); i > 0; --i)
            parts.push_back(choices[pick(random)]);
        // A compiled text joker, deleted, leaves the counter that lets the merge run.
        TSearchString compiled;
        compiled.Compile(U"*", Jokers());
        compiled.DeletePart(0);
        for (const TPart& part : parts)
            compiled.AddPart(part);
        compiled.Normalise();
        ASSERT_EQ(compiled.Parts(), NormalisedStepByStep(parts)) << "round " << round;
    }
}

TEST(CompileLongPatterns, StayLinear) {
    // A pattern read from a file may be long; every part of it must still be there.
    TText pattern;
    for (int i = 0; i < 20000; ++i)
        pattern += U"?*a";
    TSearchString compiled;
    compiled.Compile(pattern, Jokers());
    ASSERT_EQ(compiled.PartCount(), 40000);
    EXPECT_EQ(compiled.GetPart(0), TextJ());
    EXPECT_EQ(compiled.GetPart(39999), Lit(U"a"));
}

} // namespace

// Pattern compilation with any markers and switches: the parts are those of the rules read
// one by one (ReferenceCompile), they have the shape the matcher relies on, and compiling or
// merging again changes nothing.
//
// Input: a byte of switches (1 UseWildcards, 2 UseVars, 4 own markers), then NUL-separated
// fields: with bit 4 the six markers (letter, text, digit, number, variable start and end),
// then the pattern.

#include "FuzzInput.h"
#include "engine/SearchString.h"
#include "support/ReferencePattern.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t MaxPattern = 1024;
constexpr std::size_t MaxMarker = 8;

void CheckShape(const TSearchString& compiled, const TPatternSettings& settings) {
    const std::vector<TPart>& parts = compiled.Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const TPart& part = parts[i];
        FUZZ_CHECK(part.Kind != TPartKind::pkNone);
        FUZZ_CHECK(part.Name.size() <= MaxNameLength);
        if (part.Kind == TPartKind::pkLiteral) {
            FUZZ_CHECK(!part.Text.empty());
            FUZZ_CHECK(part.Count == static_cast<std::int32_t>(part.Text.size()));
            FUZZ_CHECK(part.Name.empty());
            // Pending characters are flushed as one literal.
            FUZZ_CHECK(i == 0 || parts[i - 1].Kind != TPartKind::pkLiteral);
        } else {
            FUZZ_CHECK(part.Text.empty());
            FUZZ_CHECK(settings.UseWildcards);
            FUZZ_CHECK(settings.UseVars || part.Name.empty());
            if (part.Kind == TPartKind::pkLetter || part.Kind == TPartKind::pkDigit)
                FUZZ_CHECK(part.Count >= 1);
            else
                FUZZ_CHECK(part.Count == 0);
        }
    }
    // Unless the guard kept the merge from running, no joker is next to what it absorbs.
    if (compiled.LiteralCount() > 0 || compiled.TextJokerCount() > 0) {
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const TPartKind a = parts[i].Kind;
            const TPartKind b = parts[i + 1].Kind;
            FUZZ_CHECK(!(a == b && (a == TPartKind::pkText || a == TPartKind::pkNumber)));
            FUZZ_CHECK(!(a == TPartKind::pkText && b == TPartKind::pkLetter));
            FUZZ_CHECK(!(a == TPartKind::pkLetter && b == TPartKind::pkText));
            FUZZ_CHECK(!(a == TPartKind::pkNumber && b == TPartKind::pkDigit));
            FUZZ_CHECK(!(a == TPartKind::pkDigit && b == TPartKind::pkNumber));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::TFieldReader input(fuzz::Bytes(data, size));
    const std::uint8_t switches = input.Byte();
    TPatternSettings settings;
    settings.UseWildcards = (switches & 1) != 0;
    settings.UseVars = (switches & 2) != 0;
    if ((switches & 4) != 0) {
        TText* markers[] = {&settings.LetterJoker, &settings.TextJoker,     &settings.DigitJoker,
                            &settings.NumberJoker, &settings.VariableStart, &settings.VariableEnd};
        for (TText* marker : markers)
            *marker = input.Text(MaxMarker);
    }
    const TText pattern = input.Text(MaxPattern);

    TSearchString compiled;
    compiled.Compile(pattern, settings);

    const testing_support::TReferenceCompiled reference =
        testing_support::ReferenceCompile(pattern, settings);
    FUZZ_CHECK(compiled.Parts() == reference.Parts);
    FUZZ_CHECK(compiled.LiteralCount() == reference.LiteralCount);
    FUZZ_CHECK(compiled.TextJokerCount() == reference.TextJokerCount);
    FUZZ_CHECK(compiled.PartCount() == static_cast<int>(reference.Parts.size()));
    FUZZ_CHECK(compiled.GetPart(compiled.PartCount()).Kind == TPartKind::pkNone);
    FUZZ_CHECK(compiled.GetPart(-1).Kind == TPartKind::pkNone);
    CheckShape(compiled, settings);

    // Without wildcards the whole pattern is one literal.
    if (!settings.UseWildcards) {
        FUZZ_CHECK(compiled.PartCount() == (pattern.empty() ? 0 : 1));
        if (!pattern.empty())
            FUZZ_CHECK(compiled.GetPart(0).Text == pattern);
    }

    // The literals and jokers between them account for every character of the pattern, but
    // for the variable groups and the jokers merged away: the literal text comes in order.
    TText literals;
    for (const TPart& part : compiled.Parts())
        literals += part.Text;
    std::size_t at = 0;
    for (const TChar c : literals) {
        at = pattern.find(c, at);
        FUZZ_CHECK(at != TText::npos);
        ++at;
    }

    // Merging what is merged, or compiling once more, changes nothing.
    const std::vector<TPart> once = compiled.Parts();
    compiled.Normalise();
    FUZZ_CHECK(compiled.Parts() == once);
    compiled.Compile(pattern, settings);
    FUZZ_CHECK(compiled.Parts() == once);
    return 0;
}

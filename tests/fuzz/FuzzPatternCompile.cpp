// Pattern compilation with any markers and switches: the parts are those of the rules read
// one by one (referenceCompile), they have the shape the matcher relies on, and compiling or
// merging again changes nothing.
//
// Input: a byte of switches (1 useWildcards, 2 useVars, 4 own markers), then NUL-separated
// fields: with bit 4 the six markers (letter, text, digit, number, variable start and end),
// then the pattern.

#include "FuzzInput.h"
#include "engine/SearchString.h"
#include "support/ReferencePattern.h"

#include <cstddef>
#include <cstdint>

using namespace morwick;
using namespace morwick::engine;

namespace {

constexpr std::size_t MaxPattern = 1024;
constexpr std::size_t MaxMarker = 8;

void checkShape(const SearchString& compiled, const PatternSettings& settings) {
    const std::vector<Part>& parts = compiled.parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& part = parts[i];
        FUZZ_CHECK(part.kind != PartKind::pkNone);
        FUZZ_CHECK(part.name.size() <= MaxNameLength);
        if (part.kind == PartKind::pkLiteral) {
            FUZZ_CHECK(!part.text.empty());
            FUZZ_CHECK(part.count == static_cast<std::int32_t>(part.text.size()));
            FUZZ_CHECK(part.name.empty());
            // Pending characters are flushed as one literal.
            FUZZ_CHECK(i == 0 || parts[i - 1].kind != PartKind::pkLiteral);
        } else {
            FUZZ_CHECK(part.text.empty());
            FUZZ_CHECK(settings.useWildcards);
            FUZZ_CHECK(settings.useVars || part.name.empty());
            if (part.kind == PartKind::pkLetter || part.kind == PartKind::pkDigit)
                FUZZ_CHECK(part.count >= 1);
            else
                FUZZ_CHECK(part.count == 0);
        }
    }
    // Unless the guard kept the merge from running, no joker is next to what it absorbs.
    if (compiled.literalCount() > 0 || compiled.textJokerCount() > 0) {
        for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
            const PartKind a = parts[i].kind;
            const PartKind b = parts[i + 1].kind;
            FUZZ_CHECK(!(a == b && (a == PartKind::pkText || a == PartKind::pkNumber)));
            FUZZ_CHECK(!(a == PartKind::pkText && b == PartKind::pkLetter));
            FUZZ_CHECK(!(a == PartKind::pkLetter && b == PartKind::pkText));
            FUZZ_CHECK(!(a == PartKind::pkNumber && b == PartKind::pkDigit));
            FUZZ_CHECK(!(a == PartKind::pkDigit && b == PartKind::pkNumber));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FieldReader input(fuzz::bytes(data, size));
    const std::uint8_t switches = input.byte();
    PatternSettings settings;
    settings.useWildcards = (switches & 1) != 0;
    settings.useVars = (switches & 2) != 0;
    if ((switches & 4) != 0) {
        Text* markers[] = {&settings.letterJoker, &settings.textJoker,     &settings.digitJoker,
                           &settings.numberJoker, &settings.variableStart, &settings.variableEnd};
        for (Text* marker : markers)
            *marker = input.text(MaxMarker);
    }
    const Text pattern = input.text(MaxPattern);

    SearchString compiled;
    compiled.compile(pattern, settings);

    const testing_support::ReferenceCompiled reference =
        testing_support::referenceCompile(pattern, settings);
    FUZZ_CHECK(compiled.parts() == reference.parts);
    FUZZ_CHECK(compiled.literalCount() == reference.literalCount);
    FUZZ_CHECK(compiled.textJokerCount() == reference.textJokerCount);
    FUZZ_CHECK(compiled.partCount() == static_cast<int>(reference.parts.size()));
    FUZZ_CHECK(compiled.getPart(compiled.partCount()).kind == PartKind::pkNone);
    FUZZ_CHECK(compiled.getPart(-1).kind == PartKind::pkNone);
    checkShape(compiled, settings);

    // Without wildcards the whole pattern is one literal.
    if (!settings.useWildcards) {
        FUZZ_CHECK(compiled.partCount() == (pattern.empty() ? 0 : 1));
        if (!pattern.empty())
            FUZZ_CHECK(compiled.getPart(0).text == pattern);
    }

    // The literals and jokers between them account for every character of the pattern, but
    // for the variable groups and the jokers merged away: the literal text comes in order.
    Text literals;
    for (const Part& part : compiled.parts())
        literals += part.text;
    std::size_t at = 0;
    for (const Char c : literals) {
        at = pattern.find(c, at);
        FUZZ_CHECK(at != Text::npos);
        ++at;
    }

    // Merging what is merged, or compiling once more, changes nothing.
    const std::vector<Part> once = compiled.parts();
    compiled.normalise();
    FUZZ_CHECK(compiled.parts() == once);
    compiled.compile(pattern, settings);
    FUZZ_CHECK(compiled.parts() == once);
    return 0;
}

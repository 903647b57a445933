#pragma once

// The compiled search pattern: the ordered parts of a pattern string, built from the markers
// and switches of the engine that owns it.

#include "engine/Part.h"
#include "text/Text.h"

#include <cstdint>
#include <vector>

class TZbSearchEngine;

// The markers and switches the compiler reads; the defaults are the engine's at creation.
struct TPatternSettings {
    TText LetterJoker = U"?";
    TText TextJoker = U"*";
    TText DigitJoker = U"^";
    TText NumberJoker = U"&";
    TText VariableStart = U"{";
    TText VariableEnd = U"}";
    bool UseWildcards = false;
    bool UseVars = false;
};

class TSearchString {
public:
    // engine supplies the settings and the OnGenerateString event; it may be null.
    explicit TSearchString(TZbSearchEngine* engine = nullptr);

    // Replaces the parts by the compilation of pattern, with the engine's settings (the
    // defaults without an engine), then fires the engine's OnGenerateString.
    void Compile(TTextView pattern);
    void Compile(TTextView pattern, const TPatternSettings& settings);

    // Merges the letter runs next to a text joker and the digit runs next to a number joker
    // into it, then repeated text and number jokers into one.
    void Normalise();

    int PartCount() const { return static_cast<int>(parts_.size()); }
    // A copy of part i; a pkNone part for an index outside the pattern.
    TPart GetPart(int i) const;
    const std::vector<TPart>& Parts() const { return parts_; }
    void AddPart(const TPart& part);
    // An index outside the pattern removes nothing.
    void DeletePart(int i);
    void Clear();

    // Literal and text-joker parts that the last compilation appended.
    std::int32_t LiteralCount() const { return literalCount_; }
    std::int32_t TextJokerCount() const { return textJokerCount_; }

    TZbSearchEngine* Engine() const { return engine_; }

    // Counts every change of the parts; BuiltRevision is the count right after the last
    // compilation built them (before its OnGenerateString handler ran), so that a caller can
    // tell whether anyone has touched them since.
    std::uint64_t Revision() const { return revision_; }
    std::uint64_t BuiltRevision() const { return builtRevision_; }

private:
    void Build(TTextView pattern, const TPatternSettings& settings);
    void Changed() { ++revision_; }

    TZbSearchEngine* engine_;
    std::vector<TPart> parts_;
    std::int32_t literalCount_ = 0;
    std::int32_t textJokerCount_ = 0;
    std::uint64_t revision_ = 0;
    std::uint64_t builtRevision_ = 0;
};

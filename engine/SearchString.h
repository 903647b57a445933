#pragma once

// The compiled search pattern: the ordered parts of a pattern string, built from the markers
// and switches of the engine that owns it.

#include "engine/Part.h"
#include "text/Text.h"

#include <cstdint>
#include <vector>

namespace morwick::engine {

class SearchEngine;

// The markers and switches the compiler reads; the defaults are the engine's at creation.
struct PatternSettings {
    Text letterJoker = U"?";
    Text textJoker = U"*";
    Text digitJoker = U"^";
    Text numberJoker = U"&";
    Text variableStart = U"{";
    Text variableEnd = U"}";
    bool useWildcards = false;
    bool useVars = false;
};

class SearchString {
public:
    // engine supplies the settings and the onGenerateString event; it may be null.
    explicit SearchString(SearchEngine* engine = nullptr);

    // Replaces the parts by the compilation of pattern, with the engine's settings (the
    // defaults without an engine), then fires the engine's onGenerateString.
    void compile(TextView pattern);
    void compile(TextView pattern, const PatternSettings& settings);

    // Merges the letter runs next to a text joker and the digit runs next to a number joker
    // into it, then repeated text and number jokers into one.
    void normalise();

    int partCount() const { return static_cast<int>(m_parts.size()); }
    // A copy of part i; a pkNone part for an index outside the pattern.
    Part getPart(int i) const;
    const std::vector<Part>& parts() const { return m_parts; }
    void addPart(const Part& part);
    // An index outside the pattern removes nothing.
    void deletePart(int i);
    void clear();

    // Literal and text-joker parts that the last compilation appended.
    std::int32_t literalCount() const { return m_literalCount; }
    std::int32_t textJokerCount() const { return m_textJokerCount; }

    SearchEngine* engine() const { return m_engine; }

    // Counts every change of the parts; builtRevision is the count right after the last
    // compilation built them (before its onGenerateString handler ran), so that a caller can
    // tell whether anyone has touched them since.
    std::uint64_t revision() const { return m_revision; }
    std::uint64_t builtRevision() const { return m_builtRevision; }

private:
    void build(TextView pattern, const PatternSettings& settings);
    void changed() { ++m_revision; }

    SearchEngine* m_engine;
    std::vector<Part> m_parts;
    std::int32_t m_literalCount = 0;
    std::int32_t m_textJokerCount = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_builtRevision = 0;
};

} // namespace morwick::engine

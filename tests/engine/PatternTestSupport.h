#pragma once

// Short builders for expected pattern parts, and readable printing of parts, captures and
// texts in failure messages.

#include "engine/Part.h"
#include "engine/Results.h"
#include "text/Text.h"

#include <cstdint>
#include <ostream>
#include <string>

inline TPart Lit(const TText& text) {
    return {TPartKind::pkLiteral, {}, text, static_cast<std::int32_t>(text.size())};
}
inline TPart TextJ(const TText& name = {}) {
    return {TPartKind::pkText, name, {}, 0};
}
inline TPart Letter(std::int32_t count, const TText& name = {}) {
    return {TPartKind::pkLetter, name, {}, count};
}
inline TPart Digit(std::int32_t count, const TText& name = {}) {
    return {TPartKind::pkDigit, name, {}, count};
}
inline TPart Number(const TText& name = {}) {
    return {TPartKind::pkNumber, name, {}, 0};
}

inline std::string KindName(TPartKind kind) {
    switch (kind) {
    case TPartKind::pkLiteral:
        return "literal";
    case TPartKind::pkText:
        return "text";
    case TPartKind::pkLetter:
        return "letter";
    case TPartKind::pkNumber:
        return "number";
    case TPartKind::pkDigit:
        return "digit";
    case TPartKind::pkNone:
        return "none";
    }
    return "?";
}

inline void PrintTo(const TPart& part, std::ostream* os) {
    *os << KindName(part.Kind) << "(name \"" << ToUtf8(part.Name) << "\", text \""
        << ToUtf8(part.Text) << "\", count " << part.Count << ")";
}

inline void PrintTo(const TCapture& capture, std::ostream* os) {
    *os << KindName(capture.Kind) << "(name \"" << ToUtf8(capture.Name) << "\", " << capture.Pos
        << ", " << capture.Len << ")";
}

// (start, matched text) of an occurrence.
struct TFound {
    std::int32_t Pos;
    TText Matched;
    bool operator==(const TFound&) const = default;
};

inline void PrintTo(const TFound& found, std::ostream* os) {
    *os << "(" << found.Pos << ", \"" << ToUtf8(found.Matched) << "\")";
}

// An engine set up as the search panel leaves it: jokers and variables on.
#include "engine/SearchEngine.h"

#include <vector>

inline void UseJokers(TZbSearchEngine& engine) {
    engine.SetUseWildcards(true);
    engine.SetUseVars(true);
}

// The results of the engine's last search as (start, matched text).
inline std::vector<TFound> FoundIn(const TZbSearchEngine& engine) {
    std::vector<TFound> found;
    for (const TResult& r : engine.Results().Items())
        found.push_back({r.Pos, engine.Text().substr(static_cast<std::size_t>(r.Pos - 1),
                                                     static_cast<std::size_t>(r.Len))});
    return found;
}

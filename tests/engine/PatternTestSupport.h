#pragma once

// Short builders for expected pattern parts, and readable printing of parts, captures and
// texts in failure messages.

#include "engine/Part.h"
#include "engine/Results.h"
#include "text/Text.h"

#include <cstdint>
#include <ostream>
#include <string>

inline morwick::engine::Part lit(const morwick::Text& text) {
    return {morwick::engine::PartKind::pkLiteral, {}, text, static_cast<std::int32_t>(text.size())};
}
inline morwick::engine::Part textJ(const morwick::Text& name = {}) {
    return {morwick::engine::PartKind::pkText, name, {}, 0};
}
inline morwick::engine::Part letter(std::int32_t count, const morwick::Text& name = {}) {
    return {morwick::engine::PartKind::pkLetter, name, {}, count};
}
inline morwick::engine::Part digit(std::int32_t count, const morwick::Text& name = {}) {
    return {morwick::engine::PartKind::pkDigit, name, {}, count};
}
inline morwick::engine::Part number(const morwick::Text& name = {}) {
    return {morwick::engine::PartKind::pkNumber, name, {}, 0};
}

inline std::string kindName(morwick::engine::PartKind kind) {
    switch (kind) {
    case morwick::engine::PartKind::pkLiteral:
        return "literal";
    case morwick::engine::PartKind::pkText:
        return "text";
    case morwick::engine::PartKind::pkLetter:
        return "letter";
    case morwick::engine::PartKind::pkNumber:
        return "number";
    case morwick::engine::PartKind::pkDigit:
        return "digit";
    case morwick::engine::PartKind::pkNone:
        return "none";
    }
    return "?";
}

inline void PrintTo(const morwick::engine::Part& part, std::ostream* os) {
    *os << kindName(part.kind) << "(name \"" << morwick::text::toUtf8(part.name) << "\", text \""
        << morwick::text::toUtf8(part.text) << "\", count " << part.count << ")";
}

inline void PrintTo(const morwick::engine::Capture& capture, std::ostream* os) {
    *os << kindName(capture.kind) << "(name \"" << morwick::text::toUtf8(capture.name) << "\", "
        << capture.pos << ", " << capture.len << ")";
}

// (start, matched text) of an occurrence.
struct Found {
    std::int32_t pos;
    morwick::Text matched;
    bool operator==(const Found&) const = default;
};

inline void PrintTo(const Found& found, std::ostream* os) {
    *os << "(" << found.pos << ", \"" << morwick::text::toUtf8(found.matched) << "\")";
}

// An engine set up as the search panel leaves it: jokers and variables on.
#include "engine/SearchEngine.h"

#include <vector>

inline void useJokers(morwick::engine::SearchEngine& engine) {
    engine.setUseWildcards(true);
    engine.setUseVars(true);
}

// The results of the engine's last search as (start, matched text).
inline std::vector<Found> foundIn(const morwick::engine::SearchEngine& engine) {
    std::vector<Found> found;
    for (const morwick::engine::Result& r : engine.results().items())
        found.push_back({r.pos, engine.text().substr(static_cast<std::size_t>(r.pos - 1),
                                                     static_cast<std::size_t>(r.len))});
    return found;
}

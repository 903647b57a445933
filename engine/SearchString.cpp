#include "engine/SearchString.h"

#include "engine/SearchEngine.h"
#include "text/TextTools.h"

#include <algorithm>
#include <limits>

namespace morwick::engine {

namespace {

std::int32_t clampCount(std::int64_t n) {
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

struct Groups {
    Text name;
    std::int64_t consumed = 0;
};

// The variable groups directly after a joker run ending before q; a later group replaces the
// name of an earlier one.
Groups readGroups(TextView pattern, std::int64_t q, const PatternSettings& settings) {
    Groups groups;
    const std::int64_t length = static_cast<std::int64_t>(pattern.size());
    const Text& open = settings.variableStart;
    const Text& close = settings.variableEnd;
    if (q + static_cast<std::int64_t>(open.size() + close.size()) > length)
        return groups;
    while (text::substrAt(pattern, open, q)) {
        const text::Extracted group = text::extractBetween(pattern, q, open, close);
        if (group.consumed <= 0)
            break;
        groups.name = group.name;
        groups.consumed += group.consumed;
        q += group.consumed;
        if (q + group.consumed - 1 >= length)
            break;
    }
    return groups;
}

bool isMergedInto(PartKind joker, PartKind neighbour) {
    return (joker == PartKind::pkText && neighbour == PartKind::pkLetter) ||
           (joker == PartKind::pkNumber && neighbour == PartKind::pkDigit);
}

} // namespace

SearchString::SearchString(SearchEngine* engine) : m_engine(engine) {}

void SearchString::compile(TextView pattern) {
    compile(pattern, m_engine ? m_engine->patternSettings() : PatternSettings{});
}

void SearchString::compile(TextView pattern, const PatternSettings& settings) {
    // The pattern may be a view of text an event handler changes; keep our own copy.
    const Text source(pattern);
    build(source, settings);
    m_builtRevision = m_revision;
    if (m_engine && m_engine->onGenerateString()) {
        // A copy runs, so that the handler may reassign the event.
        const SearchEngine::PatternEvent handler = m_engine->onGenerateString();
        handler(*this);
    }
}

void SearchString::build(TextView pattern, const PatternSettings& settings) {
    clear();
    struct Joker {
        const Text& marker;
        PartKind kind;
    };
    // The order in which the jokers are tested at a position.
    const Joker jokers[] = {
        {settings.letterJoker, PartKind::pkLetter},
        {settings.textJoker, PartKind::pkText},
        {settings.digitJoker, PartKind::pkDigit},
        {settings.numberJoker, PartKind::pkNumber},
    };
    Text pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        m_parts.push_back({PartKind::pkLiteral,
                           {},
                           pending,
                           clampCount(static_cast<std::int64_t>(pending.size()))});
        ++m_literalCount;
        pending.clear();
    };

    const std::int64_t length = static_cast<std::int64_t>(pattern.size());
    std::int64_t i = 1;
    while (i <= length) {
        const Joker* taken = nullptr;
        if (settings.useWildcards) {
            for (const Joker& joker : jokers) {
                if (text::substrAt(pattern, joker.marker, i)) {
                    taken = &joker;
                    break;
                }
            }
        }
        if (!taken) {
            pending.push_back(pattern[static_cast<std::size_t>(i - 1)]);
            ++i;
            continue;
        }
        const std::int64_t jokerLength = static_cast<std::int64_t>(taken->marker.size());
        std::int64_t n = 0;
        while (text::substrAt(pattern, taken->marker, i + n * jokerLength))
            ++n;
        flush();
        const std::int64_t q = i + n * jokerLength;
        Groups groups;
        if (settings.useVars)
            groups = readGroups(pattern, q, settings);

        Part part;
        part.kind = taken->kind;
        part.name = groups.name.substr(0, MaxNameLength);
        if (part.kind == PartKind::pkLetter || part.kind == PartKind::pkDigit)
            part.count = clampCount(n);
        if (part.kind == PartKind::pkText)
            ++m_textJokerCount;
        m_parts.push_back(std::move(part));
        i = q + groups.consumed;
    }
    flush();
    normalise();
}

void SearchString::normalise() {
    if (m_textJokerCount == 0 && m_literalCount == 0)
        return;
    // Both passes rebuild the list in one sweep, so that a long pattern costs no more than
    // its length: the parts kept so far are exactly those before the index of a pass.
    std::vector<Part> kept;
    kept.reserve(m_parts.size());
    PartKind absorbing = PartKind::pkNone;
    for (Part& part : m_parts) {
        if (part.kind == PartKind::pkText || part.kind == PartKind::pkNumber) {
            while (!kept.empty() && isMergedInto(part.kind, kept.back().kind))
                kept.pop_back();
            absorbing = part.kind;
            kept.push_back(std::move(part));
        } else if (absorbing != PartKind::pkNone && isMergedInto(absorbing, part.kind)) {
            continue;
        } else {
            absorbing = PartKind::pkNone;
            kept.push_back(std::move(part));
        }
    }
    changed();
    m_parts.clear();
    for (Part& part : kept) {
        const bool repeatsJoker =
            !m_parts.empty() && m_parts.back().kind == part.kind &&
            (part.kind == PartKind::pkText || part.kind == PartKind::pkNumber);
        if (!repeatsJoker)
            m_parts.push_back(std::move(part));
    }
}

Part SearchString::getPart(int i) const {
    if (i < 0 || i >= partCount())
        return Part{};
    return m_parts[static_cast<std::size_t>(i)];
}

void SearchString::addPart(const Part& part) {
    changed();
    m_parts.push_back(part);
}

void SearchString::deletePart(int i) {
    if (i >= 0 && i < partCount()) {
        changed();
        m_parts.erase(m_parts.begin() + i);
    }
}

void SearchString::clear() {
    changed();
    m_parts.clear();
    m_literalCount = 0;
    m_textJokerCount = 0;
}

} // namespace morwick::engine

#include "support/ReferencePattern.h"

using namespace morwick;
using namespace morwick::engine;

namespace testing_support {

bool referenceSubstrAt(TextView text, TextView s, std::int64_t p) {
    const auto length = static_cast<std::int64_t>(text.size());
    if (s.empty() || text.empty() || p < 1 || p + static_cast<std::int64_t>(s.size()) - 1 > length)
        return false;
    for (std::size_t j = 0; j < s.size(); ++j)
        if (text[static_cast<std::size_t>(p - 1) + j] != s[j])
            return false;
    return true;
}

ReferenceGroup referenceExtractBetween(TextView text, std::int64_t p, TextView open,
                                       TextView close) {
    const auto length = static_cast<std::int64_t>(text.size());
    const auto openLength = static_cast<std::int64_t>(open.size());
    const auto closeLength = static_cast<std::int64_t>(close.size());
    if (p < 1 || open.empty() || p + openLength + closeLength > length ||
        !referenceSubstrAt(text, open, p))
        return {};
    ReferenceGroup group;
    std::int64_t at = p + openLength;
    while (at <= length && !referenceSubstrAt(text, close, at)) {
        group.name.push_back(text[static_cast<std::size_t>(at - 1)]);
        ++at;
    }
    group.consumed = openLength + static_cast<std::int64_t>(group.name.size()) + closeLength;
    return group;
}

namespace {

// The variable groups read at q, directly after a joker run.
ReferenceGroup readGroups(TextView pattern, std::int64_t q, const PatternSettings& s) {
    ReferenceGroup result;
    const auto length = static_cast<std::int64_t>(pattern.size());
    if (q + static_cast<std::int64_t>(s.variableStart.size() + s.variableEnd.size()) > length)
        return result;
    while (referenceSubstrAt(pattern, s.variableStart, q)) {
        const ReferenceGroup group =
            referenceExtractBetween(pattern, q, s.variableStart, s.variableEnd);
        // A group that is not recognised would read the same place forever; it cannot
        // happen after a group that was (the test below stops first), but never loop.
        if (group.consumed == 0)
            break;
        result.name = group.name;
        result.consumed += group.consumed;
        q += group.consumed;
        if (!(q + group.consumed - 1 < length))
            break;
    }
    return result;
}

bool absorbs(PartKind joker, PartKind neighbour) {
    return (joker == PartKind::pkText && neighbour == PartKind::pkLetter) ||
           (joker == PartKind::pkNumber && neighbour == PartKind::pkDigit);
}

} // namespace

ReferenceCompiled referenceCompile(TextView pattern, const PatternSettings& s) {
    ReferenceCompiled compiled;
    Text pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        compiled.parts.push_back(
            {PartKind::pkLiteral, {}, pending, static_cast<std::int32_t>(pending.size())});
        ++compiled.literalCount;
        pending.clear();
    };
    const Text* markers[] = {&s.letterJoker, &s.textJoker, &s.digitJoker, &s.numberJoker};
    const PartKind kinds[] = {PartKind::pkLetter, PartKind::pkText, PartKind::pkDigit,
                              PartKind::pkNumber};
    const auto length = static_cast<std::int64_t>(pattern.size());
    std::int64_t i = 1;
    while (i <= length) {
        int taken = -1;
        if (s.useWildcards) {
            for (int j = 0; j < 4 && taken < 0; ++j)
                if (referenceSubstrAt(pattern, *markers[j], i))
                    taken = j;
        }
        if (taken < 0) {
            pending.push_back(pattern[static_cast<std::size_t>(i - 1)]);
            ++i;
            continue;
        }
        const Text& joker = *markers[taken];
        std::int64_t n = 0;
        while (referenceSubstrAt(pattern, joker, i + n * static_cast<std::int64_t>(joker.size())))
            ++n;
        flush();
        const std::int64_t q = i + n * static_cast<std::int64_t>(joker.size());
        ReferenceGroup group;
        if (s.useVars)
            group = readGroups(pattern, q, s);
        Part part;
        part.kind = kinds[taken];
        part.name = group.name.substr(0, MaxNameLength);
        if (part.kind == PartKind::pkLetter || part.kind == PartKind::pkDigit)
            part.count = static_cast<std::int32_t>(n);
        if (part.kind == PartKind::pkText)
            ++compiled.textJokerCount;
        compiled.parts.push_back(part);
        i = q + group.consumed;
    }
    flush();
    referenceNormalise(compiled);
    return compiled;
}

void referenceNormalise(ReferenceCompiled& compiled) {
    if (compiled.textJokerCount == 0 && compiled.literalCount == 0)
        return;
    std::vector<Part>& parts = compiled.parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PartKind kind = parts[i].kind;
        if (kind != PartKind::pkText && kind != PartKind::pkNumber)
            continue;
        while (i > 0 && absorbs(kind, parts[i - 1].kind)) {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i - 1));
            --i;
        }
        while (i + 1 < parts.size() && absorbs(kind, parts[i + 1].kind))
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const PartKind kind = parts[i].kind;
        if (kind != PartKind::pkText && kind != PartKind::pkNumber)
            continue;
        while (i + 1 < parts.size() && parts[i + 1].kind == kind)
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
}

} // namespace testing_support

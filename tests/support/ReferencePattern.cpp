#include "support/ReferencePattern.h"

namespace testing_support {

bool ReferenceSubstrAt(TTextView text, TTextView s, std::int64_t p) {
    const auto length = static_cast<std::int64_t>(text.size());
    if (s.empty() || text.empty() || p < 1 || p + static_cast<std::int64_t>(s.size()) - 1 > length)
        return false;
    for (std::size_t j = 0; j < s.size(); ++j)
        if (text[static_cast<std::size_t>(p - 1) + j] != s[j])
            return false;
    return true;
}

TReferenceGroup ReferenceExtractBetween(TTextView text, std::int64_t p, TTextView open,
                                        TTextView close) {
    const auto length = static_cast<std::int64_t>(text.size());
    const auto openLength = static_cast<std::int64_t>(open.size());
    const auto closeLength = static_cast<std::int64_t>(close.size());
    if (p < 1 || open.empty() || p + openLength + closeLength > length ||
        !ReferenceSubstrAt(text, open, p))
        return {};
    TReferenceGroup group;
    std::int64_t at = p + openLength;
    while (at <= length && !ReferenceSubstrAt(text, close, at)) {
        group.Name.push_back(text[static_cast<std::size_t>(at - 1)]);
        ++at;
    }
    group.Consumed = openLength + static_cast<std::int64_t>(group.Name.size()) + closeLength;
    return group;
}

namespace {

// The variable groups read at q, directly after a joker run.
TReferenceGroup ReadGroups(TTextView pattern, std::int64_t q, const TPatternSettings& s) {
    TReferenceGroup result;
    const auto length = static_cast<std::int64_t>(pattern.size());
    if (q + static_cast<std::int64_t>(s.VariableStart.size() + s.VariableEnd.size()) > length)
        return result;
    while (ReferenceSubstrAt(pattern, s.VariableStart, q)) {
        const TReferenceGroup group =
            ReferenceExtractBetween(pattern, q, s.VariableStart, s.VariableEnd);
        // A group that is not recognised would read the same place forever; it cannot
        // happen after a group that was (the test below stops first), but never loop.
        if (group.Consumed == 0)
            break;
        result.Name = group.Name;
        result.Consumed += group.Consumed;
        q += group.Consumed;
        if (!(q + group.Consumed - 1 < length))
            break;
    }
    return result;
}

bool Absorbs(TPartKind joker, TPartKind neighbour) {
    return (joker == TPartKind::pkText && neighbour == TPartKind::pkLetter) ||
           (joker == TPartKind::pkNumber && neighbour == TPartKind::pkDigit);
}

} // namespace

TReferenceCompiled ReferenceCompile(TTextView pattern, const TPatternSettings& s) {
    TReferenceCompiled compiled;
    TText pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        compiled.Parts.push_back(
            {TPartKind::pkLiteral, {}, pending, static_cast<std::int32_t>(pending.size())});
        ++compiled.LiteralCount;
        pending.clear();
    };
    const TText* markers[] = {&s.LetterJoker, &s.TextJoker, &s.DigitJoker, &s.NumberJoker};
    const TPartKind kinds[] = {TPartKind::pkLetter, TPartKind::pkText, TPartKind::pkDigit,
                               TPartKind::pkNumber};
    const auto length = static_cast<std::int64_t>(pattern.size());
    std::int64_t i = 1;
    while (i <= length) {
        int taken = -1;
        if (s.UseWildcards) {
            for (int j = 0; j < 4 && taken < 0; ++j)
                if (ReferenceSubstrAt(pattern, *markers[j], i))
                    taken = j;
        }
        if (taken < 0) {
            pending.push_back(pattern[static_cast<std::size_t>(i - 1)]);
            ++i;
            continue;
        }
        const TText& joker = *markers[taken];
        std::int64_t n = 0;
        while (ReferenceSubstrAt(pattern, joker, i + n * static_cast<std::int64_t>(joker.size())))
            ++n;
        flush();
        const std::int64_t q = i + n * static_cast<std::int64_t>(joker.size());
        TReferenceGroup group;
        if (s.UseVars)
            group = ReadGroups(pattern, q, s);
        TPart part;
        part.Kind = kinds[taken];
        part.Name = group.Name.substr(0, MaxNameLength);
        if (part.Kind == TPartKind::pkLetter || part.Kind == TPartKind::pkDigit)
            part.Count = static_cast<std::int32_t>(n);
        if (part.Kind == TPartKind::pkText)
            ++compiled.TextJokerCount;
        compiled.Parts.push_back(part);
        i = q + group.Consumed;
    }
    flush();
    ReferenceNormalise(compiled);
    return compiled;
}

void ReferenceNormalise(TReferenceCompiled& compiled) {
    if (compiled.TextJokerCount == 0 && compiled.LiteralCount == 0)
        return;
    std::vector<TPart>& parts = compiled.Parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const TPartKind kind = parts[i].Kind;
        if (kind != TPartKind::pkText && kind != TPartKind::pkNumber)
            continue;
        while (i > 0 && Absorbs(kind, parts[i - 1].Kind)) {
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i - 1));
            --i;
        }
        while (i + 1 < parts.size() && Absorbs(kind, parts[i + 1].Kind))
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const TPartKind kind = parts[i].Kind;
        if (kind != TPartKind::pkText && kind != TPartKind::pkNumber)
            continue;
        while (i + 1 < parts.size() && parts[i + 1].Kind == kind)
            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i + 1));
    }
}

} // namespace testing_support

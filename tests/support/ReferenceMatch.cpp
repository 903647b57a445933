#include "support/ReferenceMatch.h"

#include "support/ReferencePattern.h"

#include <algorithm>

using namespace morwick;
using namespace morwick::engine;

namespace testing_support {

namespace {

Char upperAsciiChar(Char c) {
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}

bool sameNameFolded(TextView a, TextView b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAsciiChar(a[i]) != upperAsciiChar(b[i]))
            return false;
    return true;
}

struct BudgetSpent {};

} // namespace

ReferenceMatcher::ReferenceMatcher(TextView text, std::int32_t searchEnd, bool matchCase,
                                   const std::vector<Part>& parts, std::int64_t budget)
    : m_text(text), m_end(std::min(searchEnd, static_cast<std::int32_t>(text.size()))),
      m_matchCase(matchCase), m_parts(parts), m_budget(budget) {}

std::optional<std::vector<Result>>
ReferenceMatcher::search(std::int32_t searchStart, bool wholeWords, std::int32_t maxResults) {
    std::vector<Result> results;
    try {
        std::int32_t c = std::max<std::int32_t>(searchStart, 1);
        while (c <= m_end) {
            Result r;
            const std::int32_t d = scanFrom(c, 0, r);
            if (d == 0)
                break;
            r.pos = c + d - 1;
            findWordBorders(r);
            r.wholeWord = r.pos == r.wordStart && r.pos + r.len - 1 == r.wordEnd;
            if (wholeWords && !r.wholeWord) {
                c = r.pos + 1;
                continue;
            }
            results.push_back(r);
            c = r.pos + std::max<std::int32_t>(r.len, 1);
            if (maxResults > 0 && static_cast<std::int32_t>(results.size()) >= maxResults)
                break;
        }
    } catch (const BudgetSpent&) {
        return std::nullopt;
    }
    return results;
}

std::int32_t ReferenceMatcher::scanFrom(std::int32_t start, int k, Result& r) {
    // A try only appends captures and adds to Len: undoing that restores r.
    const std::size_t captures = r.captures.size();
    const std::int32_t theLen = r.len;
    std::int32_t a = start;
    for (;;) {
        if (matchFrom(a, k, r))
            return a - start + 1;
        r.captures.resize(captures);
        r.len = theLen;
        if (a < m_end)
            ++a;
        else
            return 0;
    }
}

bool ReferenceMatcher::matchFrom(std::int32_t pos, int k, Result& r) {
    if (--m_budget < 0)
        throw BudgetSpent{};
    if (k < 0 || k >= static_cast<int>(m_parts.size()) || pos < 1 || pos > length() + 1)
        return false;
    const Part& P = m_parts[static_cast<std::size_t>(k)];
    const bool last = k == static_cast<int>(m_parts.size()) - 1;
    auto goOn = [&](std::int32_t q) { return last || matchFrom(q, k + 1, r); };
    auto append = [&](std::int32_t theAt, std::int32_t len) {
        r.captures.push_back({P.kind, P.name, theAt, len});
        r.len += len;
    };
    switch (P.kind) {
    case PartKind::pkLiteral: {
        const std::int32_t m = matchLiteral(pos, P.text);
        if (m == 0)
            return false;
        append(pos, m);
        return goOn(pos + m);
    }
    case PartKind::pkLetter: {
        std::int32_t e = pos;
        std::int32_t counted = 0;
        while (e <= length() && counted < P.count) {
            if (at(e) != 13 && at(e) != 10)
                ++counted;
            ++e;
        }
        if (counted < P.count)
            return false;
        append(pos, e - pos);
        return goOn(e);
    }
    case PartKind::pkDigit:
    case PartKind::pkNumber: {
        if (P.kind == PartKind::pkDigit && P.count < 0)
            return false;
        const std::int32_t m = scanNumber(pos, P.kind == PartKind::pkDigit ? P.count : 0);
        if (m == 0)
            return false;
        append(pos, m);
        return goOn(pos + m);
    }
    case PartKind::pkText: {
        if (last) {
            append(pos, length() - pos + 1);
            return true;
        }
        const std::size_t index = r.captures.size();
        append(pos, 0);
        const std::int32_t s = scanFrom(pos + 1, k + 1, r);
        if (s == 0)
            return false;
        r.captures[index].len = s;
        r.len += s;
        return true;
    }
    case PartKind::pkNone:
        return false;
    }
    return false;
}

std::int32_t ReferenceMatcher::matchLiteral(std::int32_t pos, TextView s) const {
    if (pos < 1 || s.empty() ||
        static_cast<std::int64_t>(pos) + static_cast<std::int64_t>(s.size()) >
            static_cast<std::int64_t>(m_end) + 1)
        return 0;
    for (std::size_t j = 0; j < s.size(); ++j) {
        const Char have = at(pos + static_cast<std::int32_t>(j));
        const Char want = s[j];
        if (m_matchCase ? have != want : upperAsciiChar(have) != upperAsciiChar(want))
            return 0;
    }
    return static_cast<std::int32_t>(s.size());
}

std::int32_t ReferenceMatcher::scanNumber(std::int32_t pos, std::int32_t n) const {
    std::int32_t i = pos;
    while (1 <= i && i <= m_end) {
        const Char ch = at(i);
        if (!((ch == U'-' && i == pos) || (ch == U'.' && i > pos && at(i - 1) != U'.') ||
              (ch >= U'0' && ch <= U'9')))
            break;
        ++i;
        if (n > 0 && i - pos >= n)
            break;
    }
    // Only a point this scan took is given back.
    if (i > pos && at(i - 1) == U'.')
        --i;
    if (i == pos || at(i - 1) == U'-')
        return 0;
    if (n > 0 && i - pos != n)
        return 0;
    return i - pos;
}

void ReferenceMatcher::findWordBorders(Result& r) const {
    r.wordStart = 1;
    for (std::int32_t j = r.pos - 1; j >= 1; --j) {
        if (at(j) == 32 || at(j) == 10) {
            r.wordStart = j + 1;
            break;
        }
    }
    r.wordEnd = length();
    for (std::int32_t j = r.pos + r.len; j <= length(); ++j) {
        if (at(j) == 32 || at(j) == 13) {
            r.wordEnd = j - 1;
            break;
        }
    }
}

Text referenceExpand(const std::vector<Param>& params, TextView text) {
    Text result(text);
    std::size_t p = 1;
    while (p <= result.size()) {
        const Param* found = nullptr;
        for (const Param& param : params) {
            if (referenceSubstrAt(result, param.key, static_cast<std::int64_t>(p))) {
                found = &param;
                break;
            }
        }
        if (!found) {
            ++p;
            continue;
        }
        result.replace(p - 1, found->key.size(), found->value);
        p += found->value.size();
    }
    return result;
}

Text referenceExpandVars(const Result& r, TextView text, TextView searched, TextView open,
                         TextView close) {
    Text result(text);
    std::size_t p = 1;
    while (p <= result.size()) {
        const auto at = static_cast<std::int64_t>(p);
        if (referenceSubstrAt(result, open, at)) {
            const ReferenceGroup group = referenceExtractBetween(result, at, open, close);
            if (group.consumed > 0) {
                const Capture* capture = nullptr;
                for (const Capture& c : r.captures) {
                    if (sameNameFolded(c.name, group.name)) {
                        capture = &c;
                        break;
                    }
                }
                if (capture) {
                    const Text value(searched.substr(static_cast<std::size_t>(capture->pos - 1),
                                                     static_cast<std::size_t>(capture->len)));
                    const std::size_t removed = std::min<std::size_t>(
                        static_cast<std::size_t>(group.consumed), result.size() - p + 1);
                    result.replace(p - 1, removed, value);
                    p += value.size();
                    continue;
                }
            }
        }
        ++p;
    }
    return result;
}

Text referenceReplace(const std::vector<Result>& results, TextView searched, TextView templ,
                      TextView open, TextView close) {
    Text text(searched);
    std::int64_t shift = 0;
    for (const Result& r : results) {
        const Text value = referenceExpandVars(r, templ, searched, open, close);
        const auto at = static_cast<std::size_t>(r.pos + shift - 1);
        text.replace(at, static_cast<std::size_t>(r.len), value);
        shift += static_cast<std::int64_t>(value.size()) - r.len;
    }
    return text;
}

} // namespace testing_support

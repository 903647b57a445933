#include "support/ReferenceMatch.h"

#include "support/ReferencePattern.h"

#include <algorithm>

namespace testing_support {

namespace {

TChar UpperAsciiChar(TChar c) {
    return c >= U'a' && c <= U'z' ? c - 32 : c;
}

bool SameNameFolded(TTextView a, TTextView b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i]))
            return false;
    return true;
}

struct TBudgetSpent {};

} // namespace

TReferenceMatcher::TReferenceMatcher(TTextView text, std::int32_t searchEnd, bool matchCase,
                                     const std::vector<TPart>& parts, std::int64_t budget)
    : text_(text), end_(std::min(searchEnd, static_cast<std::int32_t>(text.size()))),
      matchCase_(matchCase), parts_(parts), budget_(budget) {}

std::optional<std::vector<TResult>>
TReferenceMatcher::Search(std::int32_t searchStart, bool wholeWords, std::int32_t maxResults) {
    std::vector<TResult> results;
    try {
        std::int32_t c = std::max<std::int32_t>(searchStart, 1);
        while (c <= end_) {
            TResult r;
            const std::int32_t d = ScanFrom(c, 0, r);
            if (d == 0)
                break;
            r.Pos = c + d - 1;
            FindWordBorders(r);
            r.WholeWord = r.Pos == r.WordStart && r.Pos + r.Len - 1 == r.WordEnd;
            if (wholeWords && !r.WholeWord) {
                c = r.Pos + 1;
                continue;
            }
            results.push_back(r);
            c = r.Pos + std::max<std::int32_t>(r.Len, 1);
            if (maxResults > 0 && static_cast<std::int32_t>(results.size()) >= maxResults)
                break;
        }
    } catch (const TBudgetSpent&) {
        return std::nullopt;
    }
    return results;
}

std::int32_t TReferenceMatcher::ScanFrom(std::int32_t start, int k, TResult& r) {
    // A try only appends captures and adds to Len: undoing that restores r.
    const std::size_t captures = r.Captures.size();
    const std::int32_t len = r.Len;
    std::int32_t a = start;
    for (;;) {
        if (MatchFrom(a, k, r))
            return a - start + 1;
        r.Captures.resize(captures);
        r.Len = len;
        if (a < end_)
            ++a;
        else
            return 0;
    }
}

bool TReferenceMatcher::MatchFrom(std::int32_t pos, int k, TResult& r) {
    if (--budget_ < 0)
        throw TBudgetSpent{};
    if (k < 0 || k >= static_cast<int>(parts_.size()) || pos < 1 || pos > Length() + 1)
        return false;
    const TPart& P = parts_[static_cast<std::size_t>(k)];
    const bool last = k == static_cast<int>(parts_.size()) - 1;
    auto goOn = [&](std::int32_t q) { return last || MatchFrom(q, k + 1, r); };
    auto append = [&](std::int32_t at, std::int32_t len) {
        r.Captures.push_back({P.Kind, P.Name, at, len});
        r.Len += len;
    };
    switch (P.Kind) {
    case TPartKind::pkLiteral: {
        const std::int32_t m = MatchLiteral(pos, P.Text);
        if (m == 0)
            return false;
        append(pos, m);
        return goOn(pos + m);
    }
    case TPartKind::pkLetter: {
        std::int32_t e = pos;
        std::int32_t counted = 0;
        while (e <= Length() && counted < P.Count) {
            if (At(e) != 13 && At(e) != 10)
                ++counted;
            ++e;
        }
        if (counted < P.Count)
            return false;
        append(pos, e - pos);
        return goOn(e);
    }
    case TPartKind::pkDigit:
    case TPartKind::pkNumber: {
        if (P.Kind == TPartKind::pkDigit && P.Count < 0)
            return false;
        const std::int32_t m = ScanNumber(pos, P.Kind == TPartKind::pkDigit ? P.Count : 0);
        if (m == 0)
            return false;
        append(pos, m);
        return goOn(pos + m);
    }
    case TPartKind::pkText: {
        if (last) {
            append(pos, Length() - pos + 1);
            return true;
        }
        const std::size_t index = r.Captures.size();
        append(pos, 0);
        const std::int32_t s = ScanFrom(pos + 1, k + 1, r);
        if (s == 0)
            return false;
        r.Captures[index].Len = s;
        r.Len += s;
        return true;
    }
    case TPartKind::pkNone:
        return false;
    }
    return false;
}

std::int32_t TReferenceMatcher::MatchLiteral(std::int32_t pos, TTextView s) const {
    if (pos < 1 || s.empty() ||
        static_cast<std::int64_t>(pos) + static_cast<std::int64_t>(s.size()) >
            static_cast<std::int64_t>(end_) + 1)
        return 0;
    for (std::size_t j = 0; j < s.size(); ++j) {
        const TChar have = At(pos + static_cast<std::int32_t>(j));
        const TChar want = s[j];
        if (matchCase_ ? have != want : UpperAsciiChar(have) != UpperAsciiChar(want))
            return 0;
    }
    return static_cast<std::int32_t>(s.size());
}

std::int32_t TReferenceMatcher::ScanNumber(std::int32_t pos, std::int32_t n) const {
    std::int32_t i = pos;
    while (1 <= i && i <= end_) {
        const TChar ch = At(i);
        if (!((ch == U'-' && i == pos) || (ch == U'.' && i > pos && At(i - 1) != U'.') ||
              (ch >= U'0' && ch <= U'9')))
            break;
        ++i;
        if (n > 0 && i - pos >= n)
            break;
    }
    // Only a point this scan took is given back.
    if (i > pos && At(i - 1) == U'.')
        --i;
    if (i == pos || At(i - 1) == U'-')
        return 0;
    if (n > 0 && i - pos != n)
        return 0;
    return i - pos;
}

void TReferenceMatcher::FindWordBorders(TResult& r) const {
    r.WordStart = 1;
    for (std::int32_t j = r.Pos - 1; j >= 1; --j) {
        if (At(j) == 32 || At(j) == 10) {
            r.WordStart = j + 1;
            break;
        }
    }
    r.WordEnd = Length();
    for (std::int32_t j = r.Pos + r.Len; j <= Length(); ++j) {
        if (At(j) == 32 || At(j) == 13) {
            r.WordEnd = j - 1;
            break;
        }
    }
}

TText ReferenceExpand(const std::vector<TParam>& params, TTextView text) {
    TText result(text);
    std::size_t p = 1;
    while (p <= result.size()) {
        const TParam* found = nullptr;
        for (const TParam& param : params) {
            if (ReferenceSubstrAt(result, param.Key, static_cast<std::int64_t>(p))) {
                found = &param;
                break;
            }
        }
        if (!found) {
            ++p;
            continue;
        }
        result.replace(p - 1, found->Key.size(), found->Value);
        p += found->Value.size();
    }
    return result;
}

TText ReferenceExpandVars(const TResult& r, TTextView text, TTextView searched, TTextView open,
                          TTextView close) {
    TText result(text);
    std::size_t p = 1;
    while (p <= result.size()) {
        const auto at = static_cast<std::int64_t>(p);
        if (ReferenceSubstrAt(result, open, at)) {
            const TReferenceGroup group = ReferenceExtractBetween(result, at, open, close);
            if (group.Consumed > 0) {
                const TCapture* capture = nullptr;
                for (const TCapture& c : r.Captures) {
                    if (SameNameFolded(c.Name, group.Name)) {
                        capture = &c;
                        break;
                    }
                }
                if (capture) {
                    const TText value(searched.substr(static_cast<std::size_t>(capture->Pos - 1),
                                                      static_cast<std::size_t>(capture->Len)));
                    const std::size_t removed = std::min<std::size_t>(
                        static_cast<std::size_t>(group.Consumed), result.size() - p + 1);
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

TText ReferenceReplace(const std::vector<TResult>& results, TTextView searched, TTextView templ,
                       TTextView open, TTextView close) {
    TText text(searched);
    std::int64_t shift = 0;
    for (const TResult& r : results) {
        const TText value = ReferenceExpandVars(r, templ, searched, open, close);
        const auto at = static_cast<std::size_t>(r.Pos + shift - 1);
        text.replace(at, static_cast<std::size_t>(r.Len), value);
        shift += static_cast<std::int64_t>(value.size()) - r.Len;
    }
    return text;
}

} // namespace testing_support

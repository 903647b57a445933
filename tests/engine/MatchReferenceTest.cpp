// The matcher against a plain backtracking matcher written straight from the rules, over many
// small texts and patterns: remembering failures and keeping its own stack must not change a
// single result.

#include "engine/PatternTestSupport.h"
#include "engine/SearchEngine.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

class TReference {
public:
    TReference(const TText& text, std::int32_t searchEnd, bool matchCase,
               const std::vector<TPart>& parts)
        : text_(text), end_(searchEnd), matchCase_(matchCase), parts_(parts) {}

    std::vector<TResult> Search(std::int32_t start, bool wholeWords, std::int32_t maxResults) {
        std::vector<TResult> results;
        std::int32_t c = start;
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
            c = r.Pos + r.Len;
            if (maxResults > 0 && static_cast<std::int32_t>(results.size()) == maxResults)
                break;
        }
        return results;
    }

private:
    std::int32_t Length() const { return static_cast<std::int32_t>(text_.size()); }
    TChar At(std::int32_t i) const { return text_[static_cast<std::size_t>(i - 1)]; }

    std::int32_t ScanFrom(std::int32_t start, int k, TResult& r) {
        const TResult saved = r;
        std::int32_t a = start;
        for (;;) {
            if (MatchFrom(a, k, r))
                return a - start + 1;
            r = saved;
            if (a < end_)
                ++a;
            else
                return 0;
        }
    }

    bool MatchFrom(std::int32_t pos, int k, TResult& r) {
        if (k >= static_cast<int>(parts_.size()))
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
            const std::int32_t m = ScanNumber(pos, P.Kind == TPartKind::pkDigit ? P.Count : 0);
            if (m == 0)
                return false;
            append(pos, m);
            return goOn(pos + m);
        }
        case TPartKind::pkText:
            if (last) {
                append(pos, Length() - pos + 1);
                return true;
            } else {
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

    std::int32_t MatchLiteral(std::int32_t pos, const TText& s) const {
        if (pos < 1 || s.empty() || pos + static_cast<std::int32_t>(s.size()) > end_ + 1)
            return 0;
        for (std::size_t j = 0; j < s.size(); ++j) {
            TChar a = At(pos + static_cast<std::int32_t>(j));
            TChar b = s[j];
            if (!matchCase_) {
                if (a >= U'a' && a <= U'z')
                    a -= 32;
                if (b >= U'a' && b <= U'z')
                    b -= 32;
            }
            if (a != b)
                return 0;
        }
        return static_cast<std::int32_t>(s.size());
    }

    std::int32_t ScanNumber(std::int32_t pos, std::int32_t n) const {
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
        if (i > pos && At(i - 1) == U'.')
            --i;
        if (i == pos || At(i - 1) == U'-')
            return 0;
        if (n > 0 && i - pos != n)
            return 0;
        return i - pos;
    }

    void FindWordBorders(TResult& r) const {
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

    const TText& text_;
    std::int32_t end_;
    bool matchCase_;
    const std::vector<TPart>& parts_;
};

TText RandomText(std::mt19937& random, const TText& alphabet, int maxLength) {
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    TText text;
    for (int i = 0; i < length; ++i)
        text.push_back(alphabet[pick(random)]);
    return text;
}

TEST(MatchReference, EveryResultAgrees) {
    std::mt19937 random(20240611);
    const TText textAlphabet = U"aAb1.- \r\n";
    const TText patternAlphabet = U"ab1.-?*^& {}x";
    int withResults = 0;
    for (int round = 0; round < 20000; ++round) {
        TZbSearchEngine engine;
        engine.SetUseWildcards(true);
        engine.SetUseVars(round % 3 != 0);
        engine.SetMatchCase(round % 5 == 0);
        engine.SetWholeWords(round % 7 == 0);
        engine.SetMaxResults(round % 11 == 0 ? 1 + round % 3 : 0);
        engine.SetText(RandomText(random, textAlphabet, 10));
        const int length = static_cast<int>(engine.Text().size());
        if (round % 4 == 1 && length > 0) {
            // A narrower window, as a caller may set one.
            engine.SetSearchStart(1 + round % length);
            engine.SetSearchEnd(std::max(1, length - round % 3));
        }
        engine.SetFindWhat(RandomText(random, patternAlphabet, 7));
        engine.Search();

        TReference reference(engine.Text(), engine.SearchEnd(), engine.MatchCase(),
                             engine.Pattern().Parts());
        const std::vector<TResult> expected =
            reference.Search(engine.SearchStart(), engine.WholeWords(), engine.MaxResults());
        ASSERT_EQ(engine.Results().Items(), expected)
            << "text \"" << ToUtf8(engine.Text()) << "\" pattern \"" << ToUtf8(engine.FindWhat())
            << "\" window " << engine.SearchStart() << ".." << engine.SearchEnd();
        withResults += expected.empty() ? 0 : 1;
    }
    // The draw must exercise matches, not only failures.
    EXPECT_GT(withResults, 1000);
}

} // namespace

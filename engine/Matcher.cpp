#include "engine/Matcher.h"

#include <algorithm>
#include <limits>

namespace {

// Keeps every position and sum of positions within 32 bits.
constexpr std::int32_t MaxLength = std::numeric_limits<std::int32_t>::max() - 4;
// Above this many (position, part) pairs the failures go into a set rather than a bit table.
constexpr std::uint64_t MaxMemoBits = std::uint64_t{1} << 26;

constexpr TChar CarriageReturn = 13;
constexpr TChar LineFeed = 10;
constexpr TChar Space = 32;

// UpperAscii, inlined: it runs for every character a literal is compared with.
TChar Fold(TChar c) {
    return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

bool IsDigit(TChar c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

TMatcher::TMatcher(TTextView text, std::int32_t searchEnd, bool matchCase,
                   const std::vector<TPart>& parts)
    : text_(text),
      length_(static_cast<std::int32_t>(std::min<std::size_t>(text.size(), MaxLength))),
      end_(std::min(searchEnd, length_)), matchCase_(matchCase), parts_(parts) {
    const std::uint64_t pairs =
        (static_cast<std::uint64_t>(length_) + 1) * static_cast<std::uint64_t>(parts_.size());
    useSet_ = pairs > MaxMemoBits;
    if (!useSet_)
        own_.FailedBits.assign(static_cast<std::size_t>(pairs), false);
}

TMatcher::TMatcher(TTextView text, std::int32_t searchEnd, bool matchCase,
                   const std::vector<TPart>& parts, TMatcherScratch& scratch)
    : text_(text),
      length_(static_cast<std::int32_t>(std::min<std::size_t>(text.size(), MaxLength))),
      end_(std::min(searchEnd, length_)), matchCase_(matchCase), parts_(parts), scratch_(&scratch) {
    const std::uint64_t pairs =
        (static_cast<std::uint64_t>(length_) + 1) * static_cast<std::uint64_t>(parts_.size());
    useSet_ = pairs > MaxMemoBits;
    scratch.Frames.clear();
    if (!scratch.FailedSet.empty())
        scratch.FailedSet.clear();
    if (!useSet_)
        scratch.FailedBits.assign(static_cast<std::size_t>(pairs), false);
}

inline bool TMatcher::Failed(std::int32_t pos, int k) const {
    const std::uint64_t key =
        static_cast<std::uint64_t>(pos - 1) * parts_.size() + static_cast<std::uint64_t>(k);
    const TMatcherScratch& s = Scratch();
    return useSet_ ? s.FailedSet.count(key) > 0 : s.FailedBits[static_cast<std::size_t>(key)];
}

void TMatcher::MarkFailed(std::int32_t pos, int k) {
    if (pos < 1 || pos > length_ + 1 || k < 0 || k >= static_cast<int>(parts_.size()))
        return;
    const std::uint64_t key =
        static_cast<std::uint64_t>(pos - 1) * parts_.size() + static_cast<std::uint64_t>(k);
    TMatcherScratch& s = Scratch();
    if (useSet_)
        s.FailedSet.insert(key);
    else
        s.FailedBits[static_cast<std::size_t>(key)] = true;
}

void TMatcher::FindAll(std::int32_t searchStart, bool wholeWords, std::int32_t maxResults,
                       TResults& results) {
    std::int32_t c = std::max<std::int32_t>(searchStart, 1);
    while (c <= end_) {
        TResult r = results.Fresh();
        const std::int64_t d = ScanFrom(c, 0, r);
        if (d == 0) {
            results.Recycle(std::move(r));
            break;
        }
        r.Pos = static_cast<std::int32_t>(c + d - 1);
        FindWordBorders(r);
        r.WholeWord = r.Pos == r.WordStart && r.Pos + r.Len - 1 == r.WordEnd;
        if (wholeWords && !r.WholeWord) {
            c = r.Pos + 1;
            results.Recycle(std::move(r));
            continue;
        }
        // An empty occurrence (only a hand-built pattern yields one) must still move on.
        c = r.Pos + std::max<std::int32_t>(r.Len, 1);
        results.Add(std::move(r));
        if (maxResults > 0 && results.Count() >= maxResults)
            break;
    }
}

std::int64_t TMatcher::ScanFrom(std::int32_t start, int k, TResult& r) {
    // No part matches before the text, so the first candidate is position 1 at the earliest.
    std::int32_t a = std::max<std::int32_t>(start, 1);
    for (;;) {
        if (MatchFrom(a, k, r))
            return static_cast<std::int64_t>(a) - start + 1;
        if (a >= end_)
            return 0;
        ++a;
    }
}

bool TMatcher::MatchFrom(std::int32_t pos, int k, TResult& r) {
    const int count = static_cast<int>(parts_.size());
    const int last = count - 1;
    std::vector<TFrame>& frames = Scratch().Frames;
    frames.clear();
    std::int32_t p = pos;
    int part = k;
    for (;;) {
        ++steps_;
        bool matched = false;
        bool complete = false;
        std::int32_t len = 0;
        std::int32_t next = 0;
        // Nothing starts before the text or beyond its end.
        if (p >= 1 && p <= length_ + 1 && part >= 0 && part < count && !Failed(p, part)) {
            const TPart& P = parts_[static_cast<std::size_t>(part)];
            switch (P.Kind) {
            case TPartKind::pkLiteral:
                len = MatchLiteral(p, P.Text);
                matched = len > 0;
                next = p + len;
                break;
            case TPartKind::pkLetter: {
                // Line breaks are stepped over uncounted; the run covers what it stepped over.
                std::int32_t e = p;
                std::int32_t counted = 0;
                while (e <= length_ && counted < P.Count) {
                    ++steps_;
                    const TChar ch = text_[static_cast<std::size_t>(e - 1)];
                    if (ch != CarriageReturn && ch != LineFeed)
                        ++counted;
                    ++e;
                }
                matched = counted >= P.Count;
                len = e - p;
                next = e;
                break;
            }
            case TPartKind::pkDigit:
            case TPartKind::pkNumber:
                if (P.Kind == TPartKind::pkDigit && P.Count < 0)
                    break;
                len = ScanNumber(p, P.Kind == TPartKind::pkDigit ? P.Count : 0);
                matched = len > 0;
                next = p + len;
                break;
            case TPartKind::pkText:
                matched = true;
                if (part == last) {
                    len = length_ - p + 1;
                    complete = true;
                } else {
                    next = p + 1;
                }
                break;
            case TPartKind::pkNone:
                break;
            }
        }
        if (matched) {
            frames.push_back({p, part, len, next});
            if (complete || part == last)
                break;
            p = next;
            ++part;
            continue;
        }

        MarkFailed(p, part);
        bool resumed = false;
        while (!frames.empty()) {
            TFrame& frame = frames.back();
            const bool choice =
                parts_[static_cast<std::size_t>(frame.Part)].Kind == TPartKind::pkText &&
                frame.Part != last;
            if (choice && frame.Candidate < end_) {
                const std::int32_t candidate = NextCandidate(
                    frame.Candidate + 1, parts_[static_cast<std::size_t>(frame.Part) + 1]);
                if (candidate <= end_) {
                    frame.Candidate = candidate;
                    p = candidate;
                    part = frame.Part + 1;
                    resumed = true;
                    break;
                }
            }
            MarkFailed(frame.Pos, frame.Part);
            frames.pop_back();
        }
        if (!resumed)
            return false;
    }

    r.Captures.reserve(r.Captures.size() + frames.size());
    for (const TFrame& frame : frames) {
        const TPart& P = parts_[static_cast<std::size_t>(frame.Part)];
        TCapture capture;
        capture.Kind = P.Kind;
        capture.Name = P.Name;
        capture.Pos = frame.Pos;
        capture.Len = P.Kind == TPartKind::pkText && frame.Part != last
                          ? frame.Candidate - frame.Pos
                          : frame.Len;
        r.Len += capture.Len;
        r.Captures.push_back(std::move(capture));
    }
    return true;
}

std::int32_t TMatcher::NextCandidate(std::int32_t from, const TPart& following) {
    // Where a literal follows, only a place holding its first character can do; skipping the
    // others changes no result, since the literal would fail there at once.
    if (following.Kind != TPartKind::pkLiteral || following.Text.empty())
        return from;
    const std::int64_t lastStart =
        static_cast<std::int64_t>(end_) - static_cast<std::int64_t>(following.Text.size()) + 1;
    const TChar first = matchCase_ ? following.Text[0] : Fold(following.Text[0]);
    for (std::int32_t q = from; q <= lastStart; ++q) {
        ++steps_;
        const TChar have = text_[static_cast<std::size_t>(q - 1)];
        if ((matchCase_ ? have : Fold(have)) == first)
            return q;
    }
    return end_ + 1;
}

std::int32_t TMatcher::MatchLiteral(std::int32_t pos, TTextView s) {
    if (pos < 1 || s.empty() ||
        static_cast<std::int64_t>(pos) + static_cast<std::int64_t>(s.size()) >
            static_cast<std::int64_t>(end_) + 1)
        return 0;
    for (std::size_t j = 0; j < s.size(); ++j) {
        ++steps_;
        const TChar have = text_[static_cast<std::size_t>(pos - 1) + j];
        const TChar want = s[j];
        if (matchCase_ ? have != want : Fold(have) != Fold(want))
            return 0;
    }
    return static_cast<std::int32_t>(s.size());
}

std::int32_t TMatcher::ScanNumber(std::int32_t pos, std::int32_t n) {
    auto at = [this](std::int32_t i) { return text_[static_cast<std::size_t>(i - 1)]; };
    std::int32_t i = pos;
    while (i >= 1 && i <= end_) {
        ++steps_;
        const TChar ch = at(i);
        const bool accepted =
            (ch == U'-' && i == pos) || (ch == U'.' && i > pos && at(i - 1) != U'.') || IsDigit(ch);
        if (!accepted)
            break;
        ++i;
        if (n > 0 && i - pos >= n)
            break;
    }
    // Give back a point at the end, but only one this scan took: the character before pos
    // belongs to no number read here.
    if (i > pos && at(i - 1) == U'.')
        --i;
    if (i == pos || at(i - 1) == U'-')
        return 0;
    if (n > 0 && i - pos != n)
        return 0;
    return i - pos;
}

void TMatcher::BuildWordBorders() {
    std::vector<std::int32_t>& wordStart = Scratch().WordStart;
    std::vector<std::int32_t>& wordEnd = Scratch().WordEnd;
    const std::size_t size = static_cast<std::size_t>(length_) + 2;
    wordStart.assign(size, 1);
    wordEnd.assign(size, length_);
    for (std::int32_t p = 2; p <= length_ + 1; ++p) {
        const TChar before = text_[static_cast<std::size_t>(p - 2)];
        wordStart[static_cast<std::size_t>(p)] =
            before == Space || before == LineFeed ? p : wordStart[static_cast<std::size_t>(p - 1)];
    }
    for (std::int32_t p = length_; p >= 1; --p) {
        const TChar here = text_[static_cast<std::size_t>(p - 1)];
        wordEnd[static_cast<std::size_t>(p)] = here == Space || here == CarriageReturn
                                                   ? p - 1
                                                   : wordEnd[static_cast<std::size_t>(p) + 1];
    }
    wordTable_ = true;
}

void TMatcher::FindWordBorders(TResult& r) {
    const auto clamp = [this](std::int64_t p) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(p, 1, length_ + 1));
    };
    const std::int32_t start = clamp(r.Pos);
    const std::int32_t end = clamp(static_cast<std::int64_t>(r.Pos) + r.Len);
    // A search asks in rising order, so walking on from the last answer costs no more than
    // the text's length in all; only other callers need the whole table.
    if (!wordTable_ && (start < startScanned_ || end < breakFrom_))
        BuildWordBorders();
    if (wordTable_) {
        r.WordStart = Scratch().WordStart[static_cast<std::size_t>(start)];
        r.WordEnd = Scratch().WordEnd[static_cast<std::size_t>(end)];
        return;
    }
    for (std::int32_t p = startScanned_ + 1; p <= start; ++p) {
        const TChar before = text_[static_cast<std::size_t>(p - 2)];
        if (before == Space || before == LineFeed)
            lastStart_ = p;
    }
    startScanned_ = start;
    if (end > nextBreak_) {
        std::int32_t q = end;
        while (q <= length_) {
            const TChar here = text_[static_cast<std::size_t>(q - 1)];
            if (here == Space || here == CarriageReturn)
                break;
            ++q;
        }
        breakFrom_ = end;
        nextBreak_ = q;
    }
    r.WordStart = lastStart_;
    r.WordEnd = nextBreak_ - 1;
}

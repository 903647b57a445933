#include "engine/Matcher.h"

#include <algorithm>
#include <limits>

namespace morwick::engine {

namespace {

// Keeps every position and sum of positions within 32 bits.
constexpr std::int32_t MaxLength = std::numeric_limits<std::int32_t>::max() - 4;
// Above this many (position, part) pairs the failures go into a set rather than a bit table.
constexpr std::uint64_t MaxMemoBits = std::uint64_t{1} << 26;

constexpr Char CarriageReturn = 13;
constexpr Char LineFeed = 10;
constexpr Char Space = 32;

// upperAscii, inlined: it runs for every character a literal is compared with.
Char fold(Char c) {
    return c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c;
}

bool isDigit(Char c) {
    return c >= U'0' && c <= U'9';
}

} // namespace

Matcher::Matcher(TextView text, std::int32_t searchEnd, bool matchCase,
                 const std::vector<Part>& parts)
    : m_text(text),
      m_length(static_cast<std::int32_t>(std::min<std::size_t>(text.size(), MaxLength))),
      m_end(std::min(searchEnd, m_length)), m_matchCase(matchCase), m_parts(parts) {
    const std::uint64_t pairs =
        (static_cast<std::uint64_t>(m_length) + 1) * static_cast<std::uint64_t>(m_parts.size());
    m_useSet = pairs > MaxMemoBits;
    if (!m_useSet)
        m_own.failedBits.assign(static_cast<std::size_t>(pairs), false);
}

Matcher::Matcher(TextView text, std::int32_t searchEnd, bool matchCase,
                 const std::vector<Part>& parts, MatcherScratch& scratch)
    : m_text(text),
      m_length(static_cast<std::int32_t>(std::min<std::size_t>(text.size(), MaxLength))),
      m_end(std::min(searchEnd, m_length)), m_matchCase(matchCase), m_parts(parts),
      m_scratch(&scratch) {
    const std::uint64_t pairs =
        (static_cast<std::uint64_t>(m_length) + 1) * static_cast<std::uint64_t>(m_parts.size());
    m_useSet = pairs > MaxMemoBits;
    scratch.frames.clear();
    if (!scratch.failedSet.empty())
        scratch.failedSet.clear();
    if (!m_useSet)
        scratch.failedBits.assign(static_cast<std::size_t>(pairs), false);
}

inline bool Matcher::failed(std::int32_t pos, int k) const {
    const std::uint64_t key =
        static_cast<std::uint64_t>(pos - 1) * m_parts.size() + static_cast<std::uint64_t>(k);
    const MatcherScratch& s = scratch();
    return m_useSet ? s.failedSet.count(key) > 0 : s.failedBits[static_cast<std::size_t>(key)];
}

void Matcher::markFailed(std::int32_t pos, int k) {
    if (pos < 1 || pos > m_length + 1 || k < 0 || k >= static_cast<int>(m_parts.size()))
        return;
    const std::uint64_t key =
        static_cast<std::uint64_t>(pos - 1) * m_parts.size() + static_cast<std::uint64_t>(k);
    MatcherScratch& s = scratch();
    if (m_useSet)
        s.failedSet.insert(key);
    else
        s.failedBits[static_cast<std::size_t>(key)] = true;
}

void Matcher::findAll(std::int32_t searchStart, bool wholeWords, std::int32_t maxResults,
                      Results& results) {
    std::int32_t c = std::max<std::int32_t>(searchStart, 1);
    while (c <= m_end) {
        Result r = results.fresh();
        const std::int64_t d = scanFrom(c, 0, r);
        if (d == 0) {
            results.recycle(std::move(r));
            break;
        }
        r.pos = static_cast<std::int32_t>(c + d - 1);
        findWordBorders(r);
        r.wholeWord = r.pos == r.wordStart && r.pos + r.len - 1 == r.wordEnd;
        if (wholeWords && !r.wholeWord) {
            c = r.pos + 1;
            results.recycle(std::move(r));
            continue;
        }
        // An empty occurrence (only a hand-built pattern yields one) must still move on.
        c = r.pos + std::max<std::int32_t>(r.len, 1);
        results.add(std::move(r));
        if (maxResults > 0 && results.count() >= maxResults)
            break;
    }
}

std::int64_t Matcher::scanFrom(std::int32_t start, int k, Result& r) {
    // No part matches before the text, so the first candidate is position 1 at the earliest.
    std::int32_t a = std::max<std::int32_t>(start, 1);
    for (;;) {
        if (matchFrom(a, k, r))
            return static_cast<std::int64_t>(a) - start + 1;
        if (a >= m_end)
            return 0;
        ++a;
    }
}

bool Matcher::matchFrom(std::int32_t pos, int k, Result& r) {
    const int count = static_cast<int>(m_parts.size());
    const int last = count - 1;
    std::vector<Frame>& frames = scratch().frames;
    frames.clear();
    std::int32_t p = pos;
    int part = k;
    for (;;) {
        ++m_steps;
        bool matched = false;
        bool complete = false;
        std::int32_t len = 0;
        std::int32_t next = 0;
        // Nothing starts before the text or beyond its end.
        if (p >= 1 && p <= m_length + 1 && part >= 0 && part < count && !failed(p, part)) {
            const Part& P = m_parts[static_cast<std::size_t>(part)];
            switch (P.kind) {
            case PartKind::pkLiteral:
                len = matchLiteral(p, P.text);
                matched = len > 0;
                next = p + len;
                break;
            case PartKind::pkLetter: {
                // Line breaks are stepped over uncounted; the run covers what it stepped over.
                std::int32_t e = p;
                std::int32_t counted = 0;
                while (e <= m_length && counted < P.count) {
                    ++m_steps;
                    const Char ch = m_text[static_cast<std::size_t>(e - 1)];
                    if (ch != CarriageReturn && ch != LineFeed)
                        ++counted;
                    ++e;
                }
                matched = counted >= P.count;
                len = e - p;
                next = e;
                break;
            }
            case PartKind::pkDigit:
            case PartKind::pkNumber:
                if (P.kind == PartKind::pkDigit && P.count < 0)
                    break;
                len = scanNumber(p, P.kind == PartKind::pkDigit ? P.count : 0);
                matched = len > 0;
                next = p + len;
                break;
            case PartKind::pkText:
                matched = true;
                if (part == last) {
                    len = m_length - p + 1;
                    complete = true;
                } else {
                    next = p + 1;
                }
                break;
            case PartKind::pkNone:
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

        markFailed(p, part);
        bool resumed = false;
        while (!frames.empty()) {
            Frame& frame = frames.back();
            const bool choice =
                m_parts[static_cast<std::size_t>(frame.part)].kind == PartKind::pkText &&
                frame.part != last;
            if (choice && frame.candidate < m_end) {
                const std::int32_t candidate = nextCandidate(
                    frame.candidate + 1, m_parts[static_cast<std::size_t>(frame.part) + 1]);
                if (candidate <= m_end) {
                    frame.candidate = candidate;
                    p = candidate;
                    part = frame.part + 1;
                    resumed = true;
                    break;
                }
            }
            markFailed(frame.pos, frame.part);
            frames.pop_back();
        }
        if (!resumed)
            return false;
    }

    r.captures.reserve(r.captures.size() + frames.size());
    for (const Frame& frame : frames) {
        const Part& P = m_parts[static_cast<std::size_t>(frame.part)];
        Capture capture;
        capture.kind = P.kind;
        capture.name = P.name;
        capture.pos = frame.pos;
        capture.len = P.kind == PartKind::pkText && frame.part != last ? frame.candidate - frame.pos
                                                                       : frame.len;
        r.len += capture.len;
        r.captures.push_back(std::move(capture));
    }
    return true;
}

std::int32_t Matcher::nextCandidate(std::int32_t from, const Part& following) {
    // Where a literal follows, only a place holding its first character can do; skipping the
    // others changes no result, since the literal would fail there at once.
    if (following.kind != PartKind::pkLiteral || following.text.empty())
        return from;
    const std::int64_t lastStart =
        static_cast<std::int64_t>(m_end) - static_cast<std::int64_t>(following.text.size()) + 1;
    const Char first = m_matchCase ? following.text[0] : fold(following.text[0]);
    for (std::int32_t q = from; q <= lastStart; ++q) {
        ++m_steps;
        const Char have = m_text[static_cast<std::size_t>(q - 1)];
        if ((m_matchCase ? have : fold(have)) == first)
            return q;
    }
    return m_end + 1;
}

std::int32_t Matcher::matchLiteral(std::int32_t pos, TextView s) {
    if (pos < 1 || s.empty() ||
        static_cast<std::int64_t>(pos) + static_cast<std::int64_t>(s.size()) >
            static_cast<std::int64_t>(m_end) + 1)
        return 0;
    for (std::size_t j = 0; j < s.size(); ++j) {
        ++m_steps;
        const Char have = m_text[static_cast<std::size_t>(pos - 1) + j];
        const Char want = s[j];
        if (m_matchCase ? have != want : fold(have) != fold(want))
            return 0;
    }
    return static_cast<std::int32_t>(s.size());
}

std::int32_t Matcher::scanNumber(std::int32_t pos, std::int32_t n) {
    auto at = [this](std::int32_t i) { return m_text[static_cast<std::size_t>(i - 1)]; };
    std::int32_t i = pos;
    while (i >= 1 && i <= m_end) {
        ++m_steps;
        const Char ch = at(i);
        const bool accepted =
            (ch == U'-' && i == pos) || (ch == U'.' && i > pos && at(i - 1) != U'.') || isDigit(ch);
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

void Matcher::buildWordBorders() {
    std::vector<std::int32_t>& wordStart = scratch().wordStart;
    std::vector<std::int32_t>& wordEnd = scratch().wordEnd;
    const std::size_t size = static_cast<std::size_t>(m_length) + 2;
    wordStart.assign(size, 1);
    wordEnd.assign(size, m_length);
    for (std::int32_t p = 2; p <= m_length + 1; ++p) {
        const Char before = m_text[static_cast<std::size_t>(p - 2)];
        wordStart[static_cast<std::size_t>(p)] =
            before == Space || before == LineFeed ? p : wordStart[static_cast<std::size_t>(p - 1)];
    }
    for (std::int32_t p = m_length; p >= 1; --p) {
        const Char here = m_text[static_cast<std::size_t>(p - 1)];
        wordEnd[static_cast<std::size_t>(p)] = here == Space || here == CarriageReturn
                                                   ? p - 1
                                                   : wordEnd[static_cast<std::size_t>(p) + 1];
    }
    m_wordTable = true;
}

void Matcher::findWordBorders(Result& r) {
    const auto clamp = [this](std::int64_t p) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(p, 1, m_length + 1));
    };
    const std::int32_t start = clamp(r.pos);
    const std::int32_t end = clamp(static_cast<std::int64_t>(r.pos) + r.len);
    // A search asks in rising order, so walking on from the last answer costs no more than
    // the text's length in all; only other callers need the whole table.
    if (!m_wordTable && (start < m_startScanned || end < m_breakFrom))
        buildWordBorders();
    if (m_wordTable) {
        r.wordStart = scratch().wordStart[static_cast<std::size_t>(start)];
        r.wordEnd = scratch().wordEnd[static_cast<std::size_t>(end)];
        return;
    }
    for (std::int32_t p = m_startScanned + 1; p <= start; ++p) {
        const Char before = m_text[static_cast<std::size_t>(p - 2)];
        if (before == Space || before == LineFeed)
            m_lastStart = p;
    }
    m_startScanned = start;
    if (end > m_nextBreak) {
        std::int32_t q = end;
        while (q <= m_length) {
            const Char here = m_text[static_cast<std::size_t>(q - 1)];
            if (here == Space || here == CarriageReturn)
                break;
            ++q;
        }
        m_breakFrom = end;
        m_nextBreak = q;
    }
    r.wordStart = m_lastStart;
    r.wordEnd = m_nextBreak - 1;
}

} // namespace morwick::engine

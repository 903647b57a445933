#pragma once

// Finds the occurrences of a compiled pattern in one text, left to right and without overlaps.
// Only a text joker tries alternatives; every other part is settled where it stands.
//
// Whether the rest of the pattern matches from a position depends on nothing but that
// position and the part reached (the text, the end of the search, the case rule and the parts
// stay fixed for the matcher's life, and no part looks at what earlier parts captured). So the
// matcher remembers every such pair that failed and never tries it again: a search costs at most
// a constant times length² · parts, where plain backtracking grows with a power of the length.
// The walk keeps its own stack, so a pattern of any number of parts cannot exhaust the thread's.

#include "engine/Part.h"
#include "engine/Results.h"
#include "text/Text.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace morwick::engine {

// The working memory of a search. A matcher may borrow one, so that a search after another
// reuses what the last one allocated; its contents mean nothing between searches.
struct MatcherScratch {
    struct Frame {
        std::int32_t pos;
        int part;
        std::int32_t len;
        std::int32_t candidate; // a text joker before other parts: where the rest is tried
    };
    std::vector<Frame> frames;
    // Failed (position, part) pairs: a bit per pair for ordinary sizes, a set beyond.
    std::vector<bool> failedBits;
    std::unordered_set<std::uint64_t> failedSet;
    // By position: where the word starting there begins, and where a word ending just before
    // it ends; built only when the borders are asked for out of order.
    std::vector<std::int32_t> wordStart;
    std::vector<std::int32_t> wordEnd;
};

class Matcher {
public:
    // text and parts must outlive the matcher. searchEnd is the last position considered; it
    // is held to the text, so that nothing is ever read outside it.
    Matcher(TextView text, std::int32_t searchEnd, bool matchCase, const std::vector<Part>& parts);
    // The same, working in scratch, which must outlive the matcher and serve one at a time.
    Matcher(TextView text, std::int32_t searchEnd, bool matchCase, const std::vector<Part>& parts,
            MatcherScratch& scratch);

    // Every occurrence from searchStart on, appended to results (which the caller empties).
    // maxResults > 0 stops after that many; wholeWords drops those that are not whole words.
    void findAll(std::int32_t searchStart, bool wholeWords, std::int32_t maxResults,
                 Results& results);

    // Do parts k to the last match at pos? On success their captures are appended to r and
    // their lengths added to r.Len; on failure r is untouched.
    bool matchFrom(std::int32_t pos, int k, Result& r);
    // The first a >= start (the first try even beyond the end of the search) from which
    // matchFrom succeeds, as a - start + 1; 0 when there is none.
    std::int64_t scanFrom(std::int32_t start, int k, Result& r);
    // The first place from from on where following may match (from itself unless it is a
    // literal), after which a text joker's next try goes; beyond the end of the search when
    // there is none.
    std::int32_t nextCandidate(std::int32_t from, const Part& following);
    // The length of s when it matches at pos, else 0.
    std::int32_t matchLiteral(std::int32_t pos, TextView s);
    // The length of the number at pos: any length for n = 0, exactly n characters for n > 0.
    std::int32_t scanNumber(std::int32_t pos, std::int32_t n);
    // Sets r.wordStart and r.wordEnd.
    void findWordBorders(Result& r);

    // Parts tried and characters examined so far; a measure of the work done.
    std::int64_t steps() const { return m_steps; }

private:
    using Frame = MatcherScratch::Frame;

    MatcherScratch& scratch() { return m_scratch ? *m_scratch : m_own; }
    const MatcherScratch& scratch() const { return m_scratch ? *m_scratch : m_own; }
    bool failed(std::int32_t pos, int k) const;
    void markFailed(std::int32_t pos, int k);
    void buildWordBorders();

    TextView m_text;
    std::int32_t m_length;
    std::int32_t m_end;
    bool m_matchCase;
    const std::vector<Part>& m_parts;
    std::int64_t m_steps = 0;
    MatcherScratch m_own;
    MatcherScratch* m_scratch = nullptr;
    bool m_useSet = false;
    // The word borders of queries in rising order, found by walking on: the word start at
    // m_startScanned, and the first word break at or after m_breakFrom.
    bool m_wordTable = false;
    std::int32_t m_startScanned = 1;
    std::int32_t m_lastStart = 1;
    std::int32_t m_breakFrom = 1;
    std::int32_t m_nextBreak = 0;
};

} // namespace morwick::engine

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

// The working memory of a search. A matcher may borrow one, so that a search after another
// reuses what the last one allocated; its contents mean nothing between searches.
struct TMatcherScratch {
    struct TFrame {
        std::int32_t Pos;
        int Part;
        std::int32_t Len;
        std::int32_t Candidate; // a text joker before other parts: where the rest is tried
    };
    std::vector<TFrame> Frames;
    // Failed (position, part) pairs: a bit per pair for ordinary sizes, a set beyond.
    std::vector<bool> FailedBits;
    std::unordered_set<std::uint64_t> FailedSet;
    // By position: where the word starting there begins, and where a word ending just before
    // it ends; built only when the borders are asked for out of order.
    std::vector<std::int32_t> WordStart;
    std::vector<std::int32_t> WordEnd;
};

class TMatcher {
public:
    // text and parts must outlive the matcher. searchEnd is the last position considered; it
    // is held to the text, so that nothing is ever read outside it.
    TMatcher(TTextView text, std::int32_t searchEnd, bool matchCase,
             const std::vector<TPart>& parts);
    // The same, working in scratch, which must outlive the matcher and serve one at a time.
    TMatcher(TTextView text, std::int32_t searchEnd, bool matchCase,
             const std::vector<TPart>& parts, TMatcherScratch& scratch);

    // Every occurrence from searchStart on, appended to results (which the caller empties).
    // maxResults > 0 stops after that many; wholeWords drops those that are not whole words.
    void FindAll(std::int32_t searchStart, bool wholeWords, std::int32_t maxResults,
                 TResults& results);

    // Do parts k to the last match at pos? On success their captures are appended to r and
    // their lengths added to r.Len; on failure r is untouched.
    bool MatchFrom(std::int32_t pos, int k, TResult& r);
    // The first a >= start (the first try even beyond the end of the search) from which
    // MatchFrom succeeds, as a - start + 1; 0 when there is none.
    std::int64_t ScanFrom(std::int32_t start, int k, TResult& r);
    // The first place from from on where following may match (from itself unless it is a
    // literal), after which a text joker's next try goes; beyond the end of the search when
    // there is none.
    std::int32_t NextCandidate(std::int32_t from, const TPart& following);
    // The length of s when it matches at pos, else 0.
    std::int32_t MatchLiteral(std::int32_t pos, TTextView s);
    // The length of the number at pos: any length for n = 0, exactly n characters for n > 0.
    std::int32_t ScanNumber(std::int32_t pos, std::int32_t n);
    // Sets r.WordStart and r.WordEnd.
    void FindWordBorders(TResult& r);

    // Parts tried and characters examined so far; a measure of the work done.
    std::int64_t Steps() const { return steps_; }

private:
    using TFrame = TMatcherScratch::TFrame;

    TMatcherScratch& Scratch() { return scratch_ ? *scratch_ : own_; }
    const TMatcherScratch& Scratch() const { return scratch_ ? *scratch_ : own_; }
    bool Failed(std::int32_t pos, int k) const;
    void MarkFailed(std::int32_t pos, int k);
    void BuildWordBorders();

    TTextView text_;
    std::int32_t length_;
    std::int32_t end_;
    bool matchCase_;
    const std::vector<TPart>& parts_;
    std::int64_t steps_ = 0;
    TMatcherScratch own_;
    TMatcherScratch* scratch_ = nullptr;
    bool useSet_ = false;
    // The word borders of queries in rising order, found by walking on: the word start at
    // startScanned_, and the first word break at or after breakFrom_.
    bool wordTable_ = false;
    std::int32_t startScanned_ = 1;
    std::int32_t lastStart_ = 1;
    std::int32_t breakFrom_ = 1;
    std::int32_t nextBreak_ = 0;
};

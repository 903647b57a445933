#pragma once

// The occurrences a search found: where each starts, how long it is, and what each part of the
// pattern matched.

#include "engine/Part.h"
#include "text/Text.h"

#include <cstdint>
#include <vector>

// What one part matched.
struct TCapture {
    TPartKind Kind = TPartKind::pkNone;
    TText Name; // empty for literal parts and unnamed jokers
    std::int32_t Pos = 0;
    std::int32_t Len = 0;
    bool operator==(const TCapture&) const = default;
};

// One occurrence. Len is the sum of the capture lengths, one capture per part.
struct TResult {
    std::int32_t Pos = 0;
    std::int32_t Len = 0;
    std::vector<TCapture> Captures;
    std::int32_t WordStart = 0; // start of the word the occurrence begins in
    std::int32_t WordEnd = 0;   // end of the word the occurrence ends in
    bool WholeWord = false;
    bool operator==(const TResult&) const = default;
};

class TResults {
public:
    int Count() const { return static_cast<int>(results_.size()); }
    // A copy of result i; a fresh result for an index outside the list.
    TResult Get(int i) const;
    const std::vector<TResult>& Items() const { return results_; }
    void Add(const TResult& result);
    void Add(TResult&& result);
    void Clear();

    // A fresh result that may bring the room of one cleared before, so that search after
    // search allocates nothing for captures.
    TResult Fresh();
    // Gives a result's room back for a later Fresh.
    void Recycle(TResult&& result);

private:
    std::vector<TResult> results_;
    std::vector<TResult> spare_; // a few, their captures emptied
};

#pragma once

// The occurrences a search found: where each starts, how long it is, and what each part of the
// pattern matched.

#include "engine/Part.h"
#include "text/Text.h"

#include <cstdint>
#include <vector>

namespace morwick::engine {

// What one part matched.
struct Capture {
    PartKind kind = PartKind::pkNone;
    Text name; // empty for literal parts and unnamed jokers
    std::int32_t pos = 0;
    std::int32_t len = 0;
    bool operator==(const Capture&) const = default;
};

// One occurrence. Len is the sum of the capture lengths, one capture per part.
struct Result {
    std::int32_t pos = 0;
    std::int32_t len = 0;
    std::vector<Capture> captures;
    std::int32_t wordStart = 0; // start of the word the occurrence begins in
    std::int32_t wordEnd = 0;   // end of the word the occurrence ends in
    bool wholeWord = false;
    bool operator==(const Result&) const = default;
};

class Results {
public:
    int count() const { return static_cast<int>(m_results.size()); }
    // A copy of result i; a fresh result for an index outside the list.
    Result get(int i) const;
    const std::vector<Result>& items() const { return m_results; }
    void add(const Result& result);
    void add(Result&& result);
    void clear();

    // A fresh result that may bring the room of one cleared before, so that search after
    // search allocates nothing for captures.
    Result fresh();
    // Gives a result's room back for a later Fresh.
    void recycle(Result&& result);

private:
    std::vector<Result> m_results;
    std::vector<Result> m_spare; // a few, their captures emptied
};

} // namespace morwick::engine

#pragma once

// Matching and replacing written a second time as plain recursion over the parts, with no
// memory of failures, so that the engine's matcher and its split-template Replace can be held
// against it on small inputs. Where the rules leave a choice open, it takes the engine's:
// a letter run covers the line breaks it steps over, nothing matches beyond the position after
// the text, a result of no length moves the search on by one, and out-of-range bounds are
// held to the text.

#include "engine/Params.h"
#include "engine/Part.h"
#include "engine/Results.h"
#include "text/Text.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace testing_support {

class TReferenceMatcher {
public:
    // budget: the calls of MatchFrom allowed before the search gives up.
    TReferenceMatcher(TTextView text, std::int32_t searchEnd, bool matchCase,
                      const std::vector<TPart>& parts, std::int64_t budget);

    // Every occurrence from searchStart on; none when the budget ran out.
    std::optional<std::vector<TResult>> Search(std::int32_t searchStart, bool wholeWords,
                                               std::int32_t maxResults);

private:
    std::int32_t Length() const { return static_cast<std::int32_t>(text_.size()); }
    TChar At(std::int32_t i) const { return text_[static_cast<std::size_t>(i - 1)]; }
    std::int32_t ScanFrom(std::int32_t start, int k, TResult& r);
    bool MatchFrom(std::int32_t pos, int k, TResult& r);
    std::int32_t MatchLiteral(std::int32_t pos, TTextView s) const;
    std::int32_t ScanNumber(std::int32_t pos, std::int32_t n) const;
    void FindWordBorders(TResult& r) const;

    TTextView text_;
    std::int32_t end_;
    bool matchCase_;
    const std::vector<TPart>& parts_;
    std::int64_t budget_;
};

// text with every key of params replaced by its value, the first key in list order winning.
TText ReferenceExpand(const std::vector<TParam>& params, TTextView text);

// text with every reference to a capture of r replaced by the stretch of searched it covers.
TText ReferenceExpandVars(const TResult& r, TTextView text, TTextView searched, TTextView open,
                          TTextView close);

// searched with every result replaced by templ expanded for it.
TText ReferenceReplace(const std::vector<TResult>& results, TTextView searched, TTextView templ,
                       TTextView open, TTextView close);

} // namespace testing_support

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

class ReferenceMatcher {
public:
    // budget: the calls of matchFrom allowed before the search gives up.
    ReferenceMatcher(morwick::TextView text, std::int32_t searchEnd, bool matchCase,
                     const std::vector<morwick::engine::Part>& parts, std::int64_t budget);

    // Every occurrence from searchStart on; none when the budget ran out.
    std::optional<std::vector<morwick::engine::Result>>
    search(std::int32_t searchStart, bool wholeWords, std::int32_t maxResults);

private:
    std::int32_t length() const { return static_cast<std::int32_t>(m_text.size()); }
    morwick::Char at(std::int32_t i) const { return m_text[static_cast<std::size_t>(i - 1)]; }
    std::int32_t scanFrom(std::int32_t start, int k, morwick::engine::Result& r);
    bool matchFrom(std::int32_t pos, int k, morwick::engine::Result& r);
    std::int32_t matchLiteral(std::int32_t pos, morwick::TextView s) const;
    std::int32_t scanNumber(std::int32_t pos, std::int32_t n) const;
    void findWordBorders(morwick::engine::Result& r) const;

    morwick::TextView m_text;
    std::int32_t m_end;
    bool m_matchCase;
    const std::vector<morwick::engine::Part>& m_parts;
    std::int64_t m_budget;
};

// text with every key of params replaced by its value, the first key in list order winning.
morwick::Text referenceExpand(const std::vector<morwick::engine::Param>& params,
                              morwick::TextView text);

// text with every reference to a capture of r replaced by the stretch of searched it covers.
morwick::Text referenceExpandVars(const morwick::engine::Result& r, morwick::TextView text,
                                  morwick::TextView searched, morwick::TextView open,
                                  morwick::TextView close);

// searched with every result replaced by templ expanded for it.
morwick::Text referenceReplace(const std::vector<morwick::engine::Result>& results,
                               morwick::TextView searched, morwick::TextView templ,
                               morwick::TextView open, morwick::TextView close);

} // namespace testing_support

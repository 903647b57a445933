#pragma once

// The variable groups of a replacement template: every place an open marker begins one, what
// it names and how many characters it takes. Found in one pass, in time and room that grow with
// the template's length alone, however many markers stay unclosed.

#include "text/Text.h"

#include <cstddef>
#include <vector>

namespace morwick::engine {

// Offsets are 0-based. A group without its closing marker reaches the end of the template, and
// its name is the rest of it.
struct TemplateGroup {
    std::size_t at = 0;
    std::size_t consumed = 0;
    std::size_t nameAt = 0;
    std::size_t nameLength = 0;

    TextView name(TextView templ) const { return templ.substr(nameAt, nameLength); }
};

// A group begins at each place open occurs, when the template goes on past an open and a close
// marker there; its name runs to the first close marker after the open one. In the order of
// their places; a walk that steps over a group skips the groups inside it.
std::vector<TemplateGroup> findTemplateGroups(TextView templ, TextView open, TextView close);

} // namespace morwick::engine

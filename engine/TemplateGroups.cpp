#include "engine/TemplateGroups.h"

#include <algorithm>

namespace morwick::engine {

std::vector<TemplateGroup> findTemplateGroups(TextView templ, TextView open, TextView close) {
    std::vector<TemplateGroup> groups;
    if (open.empty())
        return groups;
    const std::size_t length = templ.size();
    // The names of later groups start later, so the close marker found for one serves every
    // group before it; a template without one more is searched to its end only once. The
    // names stay views into the template: an unclosed marker copies nothing.
    std::size_t nextClose = 0;
    bool closeKnown = false;
    for (std::size_t at = templ.find(open); at != TextView::npos; at = templ.find(open, at + 1)) {
        // A group needs at least one character after its two markers.
        if (at + open.size() + close.size() >= length)
            break;
        const std::size_t nameAt = at + open.size();
        if (!closeKnown || (nextClose != TextView::npos && nextClose < nameAt)) {
            nextClose = close.empty() ? TextView::npos : templ.find(close, nameAt);
            closeKnown = true;
        }
        const std::size_t nameEnd = nextClose == TextView::npos ? length : nextClose;
        const std::size_t nameLength = nameEnd - nameAt;
        // The closing marker counts even when missing, but the group ends with the template.
        const std::size_t consumed = std::min(open.size() + nameLength + close.size(), length - at);
        groups.push_back({at, consumed, nameAt, nameLength});
    }
    return groups;
}

} // namespace morwick::engine

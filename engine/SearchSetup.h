#pragma once

// What one run searches and rewrites with, taken from an engine when the run starts: the
// pattern, the replacement template, the markers and switches and the parameter keys. It never
// changes afterwards, so the engine it came from may be set up again (or its markers read) while
// the run works with an engine of its own built from it.

#include "engine/ParamCounter.h"
#include "engine/SearchString.h"
#include "text/Text.h"

#include <memory>
#include <vector>

namespace morwick::engine {

class SearchEngine;

struct SearchSetup {
    Text findWhat;
    Text replaceWith;
    PatternSettings settings;
    bool matchCase = false;
    bool wholeWords = false;
    bool useParams = false;
    std::vector<Text> parameterKeys;
    CounterSettings counter;
    Text slashReplacement; // Params::setSlashReplacement
};

// The engine's setup as it is now.
std::shared_ptr<const SearchSetup> takeSearchSetup(const SearchEngine& engine);

// A new engine set up as setup says, its pattern compiled and its parameters keyed.
std::unique_ptr<SearchEngine> engineFor(const SearchSetup& setup);

} // namespace morwick::engine

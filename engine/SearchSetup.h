#pragma once

// What one run searches and rewrites with, taken from an engine when the run starts: the
// pattern, the replacement template, the markers and switches and the parameter keys. It never
// changes afterwards, so the engine it came from may be set up again (or its markers read) while
// the run works with an engine of its own built from it.

#include "engine/SearchString.h"
#include "text/Text.h"

#include <memory>
#include <vector>

class TZbSearchEngine;

struct TSearchSetup {
    TText FindWhat;
    TText ReplaceWith;
    TPatternSettings Settings;
    bool MatchCase = false;
    bool WholeWords = false;
    bool UseParams = false;
    std::vector<TText> ParameterKeys;
};

// The engine's setup as it is now.
std::shared_ptr<const TSearchSetup> TakeSearchSetup(const TZbSearchEngine& engine);

// A new engine set up as setup says, its pattern compiled and its parameters keyed.
std::unique_ptr<TZbSearchEngine> EngineFor(const TSearchSetup& setup);

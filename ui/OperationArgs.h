#pragma once

// What the panels' start buttons hand on: the engine's switches to set and the worker's
// arguments, as plain values, so that the window starts the worker and a test reads them.

#include "operations/Border.h"
#include "text/ChangeCase.h"
#include "text/Text.h"

#include <optional>

class TZbSearchEngine;

// The replace half of "Search & Replace", present only with the roll-out open.
struct TReplaceArgs {
    TText ReplaceWith;
    bool UseParams = false;
    bool UseVars = false;
    bool operator==(const TReplaceArgs&) const = default;
};

// ThrSearch: the engine's pattern and switches, replace (yes when Replace is there) and
// selection only.
struct TSearchArgs {
    TText FindWhat;
    bool MatchCase = false;
    bool WholeWords = false;
    bool UseWildcards = false;
    // None: search only, and the engine's ReplaceWith, UseParams and UseVars keep their values.
    std::optional<TReplaceArgs> Replace;
    bool SelectionOnly = false;
    bool operator==(const TSearchArgs&) const = default;
};

enum class TIDCMode : int { Insert = 0, Delete = 1, ChangeCase = 2 };

// ThrIDC: mode, text to insert, the two borders, case mode, small words, selection only; and
// the engine's UseParams to set beforehand (none: left alone, as by "Change case").
struct TIDCArgs {
    std::optional<bool> UseParams;
    TIDCMode Mode = TIDCMode::Insert;
    TText InsertText;
    TBorder Border1;
    TBorder Border2;
    int CaseMode = 0;
    const TSmallWords* SmallWords = nullptr;
    bool SelectionOnly = false;
    bool operator==(const TIDCArgs&) const = default;
};

// Sets the engine's pattern and switches as the start of a search does.
void ApplyToEngine(const TSearchArgs& args, TZbSearchEngine& engine);
// Sets the engine's UseParams when the arguments name it.
void ApplyToEngine(const TIDCArgs& args, TZbSearchEngine& engine);

#pragma once

// What each operation of the session is started with, the same for the window's commands and
// panels and for the command-line tool. The search and the insert, delete and case arguments
// also name the engine switches to set before the run takes its setup.

#include "operations/ThrIDC.h"
#include "text/Text.h"

#include <optional>
#include <vector>

class TZbSearchEngine;

// "Add file(s)...", "Add folder..." or "Add folder tree...".
enum class TAddWhat { Files, Folder, FolderTree };

struct TAddArguments {
    TAddWhat What = TAddWhat::Files;
    std::vector<TText> Files; // Files: absolute paths, as the file system's bytes
    TText Folder;             // Folder and FolderTree: with its trailing separator
    bool operator==(const TAddArguments&) const = default;
};

// The replace half of "Search & Replace", present only with the roll-out open.
struct TReplaceArgs {
    TText ReplaceWith;
    bool UseParams = false;
    bool UseVars = false;
    bool operator==(const TReplaceArgs&) const = default;
};

// The engine's pattern and switches, replace (yes when Replace is there) and selection only.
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

// Insert, delete and change case take TIdcArguments (operations/ThrIDC.h).

// Sets the engine's pattern and switches as the start of a search does.
void ApplyToEngine(const TSearchArgs& args, TZbSearchEngine& engine);
// Sets the engine's UseParams when the arguments name it.
void ApplyToEngine(const TIdcArguments& args, TZbSearchEngine& engine);

#pragma once

// What each operation of the session is started with, the same for the window's commands and
// panels and for the command-line tool. The search and the insert, delete and case arguments
// also name the engine switches to set before the run takes its setup.

#include "filelist/WorkPart.h"
#include "operations/InsertDeleteCaseWorker.h"
#include "text/Text.h"

#include <optional>
#include <vector>

namespace morwick::engine {
class SearchEngine;
} // namespace morwick::engine

namespace morwick::session {

// "Add file(s)...", "Add folder..." or "Add folder tree...".
enum class AddWhat { Files, Folder, FolderTree };

struct AddArguments {
    AddWhat what = AddWhat::Files;
    std::vector<Text> files; // Files: absolute paths, as the file system's bytes
    Text folder;             // Folder and FolderTree: with its trailing separator
    bool operator==(const AddArguments&) const = default;
};

// The replace half of "Search & Replace", present only with the roll-out open.
struct ReplaceArgs {
    Text replaceWith;
    bool useParams = false;
    bool useVars = false;
    bool operator==(const ReplaceArgs&) const = default;
};

// The engine's pattern and switches, replace (yes when Replace is there) and selection only.
struct SearchArgs {
    Text findWhat;
    bool matchCase = false;
    bool wholeWords = false;
    bool useWildcards = false;
    // None: search only, and the engine's replaceWith, useParams and useVars keep their values.
    std::optional<ReplaceArgs> replace;
    bool selectionOnly = false;
    // The part of the names searched: what the NAME and EXT buttons choose.
    filelist::WorkMode workMode = filelist::WorkMode::Name;
    bool operator==(const SearchArgs&) const = default;
};

// Insert, delete and change case take InsertDeleteCaseArgs (operations/InsertDeleteCaseWorker.h).

// Sets the engine's pattern and switches as the start of a search does.
void applyToEngine(const SearchArgs& args, engine::SearchEngine& engine);
// Sets the engine's useParams when the arguments name it.
void applyToEngine(const operations::InsertDeleteCaseArgs& args, engine::SearchEngine& engine);

} // namespace morwick::session

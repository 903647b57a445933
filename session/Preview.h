#pragma once

// What a start button would make of one entry, worked out for the window's live preview: on a
// copy of the engine's settings with the panel's arguments, through the step the runs take for
// every entry (operations/PartRewrite.h). Neither the list, nor its undo history, nor the engine
// changes.

#include "filelist/FileList.h"
#include "operations/InsertDeleteCaseArgs.h"
#include "session/OperationArguments.h"
#include "text/Text.h"

#include <cstdint>

namespace morwick::engine {
class SearchEngine;
} // namespace morwick::engine

namespace morwick::session {

struct Preview {
    enum class Kind : std::uint8_t {
        Nothing, // no entry, no pattern, or arguments that change no name: nothing to show
        NoMatch, // the pattern finds nothing in the work part
        Report,  // the name stays; the run would report this (results found, borders outside)
        Renamed, // the run would give the entry the name after (which may be the same)
    };
    Kind kind = Kind::Nothing;
    Text before; // the entry's name now
    Text after;  // Renamed: its name after the run
    Text report; // Report: the entry's report after the run
};

// A search (or search and replace) with args, of the entry at index.
Preview previewSearch(const filelist::FileList& list, int index, const engine::SearchEngine& engine,
                      const SearchArgs& args);
// An insert, delete or change of case with args, of the entry at index.
Preview previewChange(const filelist::FileList& list, int index, const engine::SearchEngine& engine,
                      const operations::InsertDeleteCaseArgs& args);

} // namespace morwick::session

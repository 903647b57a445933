#pragma once

// One entry's step of the search and of the insert, delete and case runs: what each makes of
// an entry's work part. The runs take it for every entry they visit, the window's preview for
// the current entry alone, so that what the preview shows is what a run does.

#include "filelist/FileEntry.h"
#include "operations/InsertDeleteCaseArgs.h"
#include "text/ChangeCase.h"
#include "text/Text.h"

#include <cstdint>
#include <optional>

namespace morwick::engine {
class SearchEngine;
} // namespace morwick::engine

namespace morwick::operations {

// The file's modification time for ~date and ~time, read only where needsFileTime is set and
// the record holds no date taken.
std::optional<std::int64_t> fileTimeFor(bool needsFileTime, const metadata::TagRecord* record,
                                        TextView folder, TextView name);

// Searches part with engine and returns the number of results. With replace and a result, the
// parameter values of entry (at index; none when entry is null) are set and the results
// replaced: the new part is then engine.text(). needsFileTime: the replacement shows the file's
// time.
int searchPart(engine::SearchEngine& engine, TextView part, bool replace,
               const filelist::EntrySnapshot* entry, int index, bool needsFileTime = false);

// Nothing to insert, or a border below 0: a run with these arguments changes no name at all.
bool fitsNoName(const InsertDeleteCaseArgs& args);

// What insert, delete or change case made of one work part.
struct PartChange {
    bool write = false; // the part changed is to be written back
    Text report;
    filelist::StateImage image = filelist::StateImage::None;
};

// Inserts, deletes or changes the case in part as args say (their mode, text, borders and case
// mode), with the report the run gives the entry in change. The engine expands the parameters of
// the text to insert, from entry at index, when its useParams is on. The random case modes draw
// from coin (the clock's when empty); needsFileTime: the text to insert shows the file's time.
void changePart(const InsertDeleteCaseArgs& args, const text::SmallWords* smallWords,
                engine::SearchEngine& engine, const filelist::EntrySnapshot& entry, int index,
                Text& part, PartChange& change, const text::CaseCoin& coin = {},
                bool needsFileTime = false);

} // namespace morwick::operations

#pragma once

// --changed-only: the entries worth a look in a large list. Those whose new name differs from
// the name on disk, those the run moved on disk, and, after a search or a duplicate search
// (operations that change no name), those it found something in.

#include "cli/ListRecords.h"

namespace morwick::cli {

class NamesBefore;

// before must outlive the filter. findsCount: the last operation was a search or a duplicate
// search, and nothing was applied or checked after it.
EntryFilter changedEntries(const NamesBefore& before, bool findsCount);

} // namespace morwick::cli

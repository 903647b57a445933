#pragma once

// What --batches writes: the journal's batches, newest first, one record each with the fields
// id, time (ISO 8601, UTC), kind (apply, resolved or undo), folders, entries (files planned),
// renamed, failed, undone (the id of the undo that took the batch back, "-" for none) and ended
// ("ended", or "unfinished" for a run cut short).
//   Lines: the fields separated by tabs, texts escaped as in the list's plain output.
//   JSON: an array of objects with those keys; undone is null for none, ended true or false.

#include "journal/BatchReader.h"

#include <cstdio>
#include <string>
#include <vector>

namespace morwick::cli {

// "2026-12-25T21:52:01Z".
std::string isoTime(std::int64_t seconds);

// False when the stream refused the output.
bool writeBatchLines(std::FILE* stream, const std::vector<journal::BatchSummary>& batches);
bool writeBatchJson(std::FILE* stream, const std::vector<journal::BatchSummary>& batches);

} // namespace morwick::cli

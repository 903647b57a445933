#pragma once

// The one line --summary writes at the end of a run: how many entries were renamed, left
// unchanged, failed, and of the failed how many the run left under a temporary name.

#include <cstdio>
#include <string>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

class NamesBefore;

struct RunCounts {
    int renamed = 0;   // report "Renamed successfully", or after --undo "Renamed back"
    int unchanged = 0; // state image 1
    int failed = 0;    // state image 2
    // Failed entries whose file this run moved to a name ending in ".Temp By Morwick " and
    // five digits, where it still is.
    int leftUnderTemporary = 0;
};

RunCounts countOutcomes(const filelist::FileList& list, const NamesBefore& before);

// "morwick-cli: 12 renamed, 3 unchanged, 1 failed, 0 left under a temporary name", with a
// line feed.
std::string summaryLine(const RunCounts& counts);

} // namespace morwick::cli

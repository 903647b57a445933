#pragma once

// The names and folder of a range of list entries, read a run at a time in one hold of the
// list's lock and handed over one entry at a time outside it: threads reading ranges side by
// side seldom wait for each other, and the room of a run is reused.

#include "filelist/FileList.h"
#include "text/Text.h"

#include <algorithm>
#include <array>
#include <memory>

namespace morwick::operations {

struct ReadNames {
    Text name;
    Text originalName;
    filelist::FolderText folder;
    bool listed = false; // false past the list's end
};

// Calls each(index, names) for the entries from first to before last, in order, until it returns
// false; afterRun(entries) follows each run. False when each stopped it.
template <class Each, class AfterRun>
bool readNameRuns(const filelist::FileList& list, int first, int last, Each&& each,
                  AfterRun&& afterRun) {
    // Measured, runs of a few hundred entries hand the lock over least often; a range of few
    // entries takes shorter runs, so that its threads do not start one after the other.
    constexpr int LongestRun = 512;
    constexpr int ShortestRun = 64;
    const auto run = std::make_unique<std::array<ReadNames, LongestRun>>();
    const int runLength = std::clamp((last - first) / 16, ShortestRun, LongestRun);
    for (int runFirst = first; runFirst < last; runFirst += runLength) {
        const int runLast = std::min(last, runFirst + runLength);
        for (ReadNames& read : *run)
            read.listed = false;
        list.readEntries(runFirst, runLast, [&](int index, const filelist::EntryView& e) {
            ReadNames& read = (*run)[static_cast<std::size_t>(index - runFirst)];
            read.name.assign(e.name);
            read.originalName.assign(e.originalName);
            if (e.folder != read.folder)
                read.folder = e.folder;
            read.listed = true;
        });
        for (int index = runFirst; index < runLast; ++index)
            if (!each(index, std::as_const((*run)[static_cast<std::size_t>(index - runFirst)])))
                return false;
        afterRun(runLast - runFirst);
    }
    return true;
}

} // namespace morwick::operations

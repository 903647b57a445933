#include "operations/CheckWorker.h"

#include "filelist/FileList.h"
#include "operations/CheckPlan.h"
#include "operations/CheckRead.h"
#include "operations/InRanges.h"

#include <atomic>
#include <string_view>
#include <unordered_map>

namespace morwick::operations {

CheckWorker::CheckWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo) {}

void CheckWorker::prepare() {
    setProgressMaximum(list().count());
}

void CheckWorker::execute() {
    const int count = list().count();
    std::vector<CheckRead> reads(threadsFor(static_cast<std::size_t>(count)));
    std::atomic<int> read{0};
    inRanges(static_cast<std::size_t>(count),
             [&](std::size_t range, std::size_t first, std::size_t last) {
                 // Read into the thread's own, moved in whole: the ranges' vectors and strings
                 // share cache lines.
                 CheckRead mine;
                 readForCheck(
                     list(), static_cast<int>(first), static_cast<int>(last), mine,
                     [this] { return nextEntryShared(); },
                     [&, range](int entries) {
                         const int total = read += entries;
                         // Progress is told on the worker's own thread, which reads range 0.
                         if (range == 0)
                             setProgressPosition(total);
                     });
                 reads[range] = std::move(mine);
             });
    for (const CheckRead& range : reads)
        if (range.stopped)
            return; // no entry can be judged without the rest
    setProgressPosition(count);

    // The ranges' folders numbered once for the whole list.
    std::unordered_map<std::string_view, std::uint32_t> numbers;
    std::vector<CheckPlan::Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    std::vector<std::uint32_t> number;
    for (const CheckRead& range : reads) {
        number.clear();
        for (const std::string& folder : range.folders)
            number.push_back(numbers.try_emplace(folder, static_cast<std::uint32_t>(numbers.size()))
                                 .first->second);
        for (const CheckRead::Item& item : range.items)
            entries.push_back({item.fact, item.error, number.empty() ? 0 : number[item.folder],
                               range.oldName(item), range.newName(item)});
    }
    // The plan views the entries and the names of reads until it is resolved.
    CheckPlan plan;
    plan.build(entries);
    plan.resolve();
    entries = {};
    for (int index = 0; index < count; ++index) {
        const CheckPlan::Outcome judged = plan.outcome(index);
        filelist::EntryOutcome outcome(judged.report, judged.stateImage);
        outcome.error = judged.error;
        list().writeOutcome(index, outcome);
    }
}

} // namespace morwick::operations

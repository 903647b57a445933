#include "operations/ThrDuplicates.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"
#include "text/TextTools.h"

#include <unordered_map>
#include <vector>

ThrDuplicates::ThrDuplicates(TFileList& list, TZbUndo& undo) : TZbListWorker(list, undo) {}

void ThrDuplicates::Prepare() {
    Undo().BeginStep(List(), TUndoKind::ListChanges);
    SetProgressMaximum(List().Count());
}

void ThrDuplicates::Execute() {
    const int count = List().Count();
    if (!MarkAll(count))
        return;
    SetProgressPosition(0);
    Group(count);
}

bool ThrDuplicates::MarkAll(int count) {
    for (int index = 0; index < count; ++index) {
        if (!NextEntry())
            return false;
        Undo().RecordEntry(index);
        List().SetStateImage(index, TStateImage::DuplicateMark);
        StepProgress();
    }
    return true;
}

void ThrDuplicates::Group(int count) {
    // The plain way searches the rest of the list for each entry. Here the folded names are
    // grouped in one hash map, each group chained in list order, and the codes are handed out
    // when a group's first entry is reached: the same codes in the same order, in linear time.
    constexpr int None = -1;
    std::vector<int> nextInGroup(static_cast<std::size_t>(count), None);
    std::vector<int> groupSize(static_cast<std::size_t>(count), 1); // by the group's first entry
    std::vector<int> firstOf(static_cast<std::size_t>(count), None);
    {
        std::unordered_map<TText, std::pair<int, int>> groups; // folded name: first, last
        groups.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            TText name = List().Name(index);
            // An empty name finds no other entry.
            if (name.empty()) {
                firstOf[index] = index;
                continue;
            }
            auto [place, added] = groups.try_emplace(UpperAscii(name), index, index);
            if (added) {
                firstOf[index] = index;
                continue;
            }
            auto& [first, last] = place->second;
            nextInGroup[last] = index;
            last = index;
            firstOf[index] = first;
            ++groupSize[first];
        }
    }

    std::int64_t code = 0;
    for (int index = 0; index < count; ++index) {
        if (!NextEntry())
            return;
        StepProgress();
        if (firstOf[index] != index)
            continue; // marked with its group's first entry
        if (groupSize[index] < 2) {
            List().SetReport(index, reports::NoDuplicatesFound, TStateImage::Failed);
            continue;
        }
        const TText report = reports::FoundDuplicate(++code);
        for (int member = index; member != None; member = nextInGroup[member])
            List().SetReport(member, report, TStateImage::Done);
    }
}

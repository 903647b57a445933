#include "operations/ThrDuplicates.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"

#include <cstdint>
#include <cstring>
#include <vector>

ThrDuplicates::ThrDuplicates(TFileList& list, TZbUndo& undo) : TZbListWorker(list, undo) {}

void ThrDuplicates::Prepare() {
    Undo().BeginStep(List(), TUndoKind::ListChanges);
    // Every entry is recorded: room for all at once rather than in many small steps.
    Undo().ReserveEntries(List().Count());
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

namespace {

// The folded names of the list, packed one after the other (a byte for an ASCII character,
// more for others, the same bytes for names that fold alike), and grouped in an open table
// that holds only the groups' places: no allocation per entry, and the names read in order.
class TNameGroups {
public:
    explicit TNameGroups(std::size_t count) {
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        slots_.assign(slots, Empty);
        groups_.reserve(count);
        starts_.reserve(count + 1);
    }

    // Packs the folded name; then Place finds or opens its group.
    void Pack(TTextView name) {
        starts_.push_back(bytes_.size());
        for (const TChar c : name) {
            std::uint32_t v = c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; // UpperAscii
            while (v >= 0x80) {
                bytes_.push_back(static_cast<std::uint8_t>(v | 0x80));
                v >>= 7;
            }
            bytes_.push_back(static_cast<std::uint8_t>(v));
        }
    }

    // The group of the name packed last: its first entry, or -1 when index opens it.
    int Place(int index) {
        const std::size_t start = starts_.back();
        const std::size_t length = bytes_.size() - start;
        const std::uint64_t hash = Hash(bytes_.data() + start, length);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(hash) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t g = slots_[slot];
            if (g == Empty) {
                slots_[slot] = static_cast<std::uint32_t>(groups_.size());
                groups_.push_back({hash, start, length, index});
                return -1;
            }
            const TGroup& group = groups_[g];
            if (group.Hash == hash && group.Length == length &&
                std::memcmp(bytes_.data() + group.Start, bytes_.data() + start, length) == 0) {
                // The name is known: its bytes are not kept twice.
                bytes_.resize(start);
                starts_.pop_back();
                return group.First;
            }
        }
    }

private:
    static constexpr std::uint32_t Empty = ~std::uint32_t{0};
    struct TGroup {
        std::uint64_t Hash;
        std::size_t Start;
        std::size_t Length;
        int First;
    };

    static std::uint64_t Hash(const std::uint8_t* bytes, std::size_t length) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
        for (std::size_t i = 0; i < length; ++i)
            h = (h ^ bytes[i]) * 0x100000001B3ull;
        return h ^ (h >> 29);
    }

    std::vector<std::uint32_t> slots_;
    std::vector<TGroup> groups_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::size_t> starts_;
};

} // namespace

void ThrDuplicates::Group(int count) {
    // The plain way searches the rest of the list for each entry. Here the folded names are
    // grouped in one hash table, each group chained in list order, and the codes are handed
    // out when a group's first entry is reached: the same codes in the same order, in linear
    // time.
    constexpr int None = -1;
    std::vector<int> nextInGroup(static_cast<std::size_t>(count), None);
    std::vector<int> groupSize(static_cast<std::size_t>(count), 1); // by the group's first entry
    std::vector<int> firstOf(static_cast<std::size_t>(count), None);
    std::vector<int> lastOf(static_cast<std::size_t>(count), None); // by the group's first entry
    {
        TNameGroups groups(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            bool empty = true;
            List().ReadEntry(index, [&](const FileEntry& e) {
                empty = e.Name.empty();
                if (!empty)
                    groups.Pack(e.Name);
            });
            // An empty name finds no other entry.
            if (empty) {
                firstOf[index] = index;
                continue;
            }
            const int first = groups.Place(index);
            if (first < 0) {
                firstOf[index] = index;
                lastOf[index] = index;
                continue;
            }
            nextInGroup[lastOf[first]] = index;
            lastOf[first] = index;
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

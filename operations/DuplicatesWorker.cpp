#include "operations/DuplicatesWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace morwick::operations {

DuplicatesWorker::DuplicatesWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo) {}

void DuplicatesWorker::prepare() {
    undo().beginStep(list(), filelist::UndoKind::ListChanges);
    // Every entry is recorded: room for all at once rather than in many small steps.
    undo().reserveEntries(list().count());
    setProgressMaximum(list().count());
}

void DuplicatesWorker::execute() {
    const int count = list().count();
    if (!markAll(count))
        return;
    setProgressPosition(0);
    group(count);
}

bool DuplicatesWorker::markAll(int count) {
    for (int index = 0; index < count; ++index) {
        if (!nextEntry())
            return false;
        undo().recordEntry(index);
        list().setStateImage(index, filelist::StateImage::DuplicateMark);
        stepProgress();
    }
    return true;
}

namespace {

// The folded names of the list, packed one after the other (a byte for an ASCII character,
// more for others, the same bytes for names that fold alike), and grouped in an open table
// that holds only the groups' places: no allocation per entry, and the names read in order.
class NameGroups {
public:
    explicit NameGroups(std::size_t count) {
        std::size_t slots = 16;
        while (slots < 2 * count)
            slots *= 2;
        m_slots.assign(slots, empty);
        m_groups.reserve(count);
        m_starts.reserve(count + 1);
    }

    // Packs the folded name; then Place finds or opens its group.
    void pack(TextView name) {
        m_starts.push_back(m_bytes.size());
        for (const Char c : name) {
            std::uint32_t v = c >= U'a' && c <= U'z' ? c - (U'a' - U'A') : c; // upperAscii
            while (v >= 0x80) {
                m_bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
                v >>= 7;
            }
            m_bytes.push_back(static_cast<std::uint8_t>(v));
        }
    }

    // The group of the name packed last: its first entry, or -1 when index opens it.
    int place(int index) {
        const std::size_t start = m_starts.back();
        const std::size_t length = m_bytes.size() - start;
        const std::uint64_t h = hash(m_bytes.data() + start, length);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = static_cast<std::size_t>(h) & mask;; slot = (slot + 1) & mask) {
            const std::uint32_t g = m_slots[slot];
            if (g == empty) {
                m_slots[slot] = static_cast<std::uint32_t>(m_groups.size());
                m_groups.push_back({h, start, length, index});
                return -1;
            }
            const Group& group = m_groups[g];
            if (group.hash == h && group.length == length &&
                std::memcmp(m_bytes.data() + group.start, m_bytes.data() + start, length) == 0) {
                // The name is known: its bytes are not kept twice.
                m_bytes.resize(start);
                m_starts.pop_back();
                return group.first;
            }
        }
    }

private:
    static constexpr std::uint32_t empty = ~std::uint32_t{0};
    struct Group {
        std::uint64_t hash;
        std::size_t start;
        std::size_t length;
        int first;
    };

    static std::uint64_t hash(const std::uint8_t* bytes, std::size_t length) {
        std::uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
        for (std::size_t i = 0; i < length; ++i)
            h = (h ^ bytes[i]) * 0x100000001B3ull;
        return h ^ (h >> 29);
    }

    std::vector<std::uint32_t> m_slots;
    std::vector<Group> m_groups;
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::size_t> m_starts;
};

} // namespace

void DuplicatesWorker::group(int count) {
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
        NameGroups groups(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index) {
            bool empty = true;
            list().readEntry(index, [&](const filelist::EntryView& e) {
                empty = e.name.empty();
                if (!empty)
                    groups.pack(e.name);
            });
            // An empty name finds no other entry.
            if (empty) {
                firstOf[index] = index;
                continue;
            }
            const int first = groups.place(index);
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
        if (!nextEntry())
            return;
        stepProgress();
        if (firstOf[index] != index)
            continue; // marked with its group's first entry
        if (groupSize[index] < 2) {
            list().setReport(index, reports::NoDuplicatesFound, filelist::StateImage::Failed);
            continue;
        }
        const Text report = reports::foundDuplicate(++code);
        for (int member = index; member != None; member = nextInGroup[member])
            list().setReport(member, report, filelist::StateImage::Done);
    }
}

} // namespace morwick::operations

#pragma once

// The whole-list half of checking the changes: given what each entry's rename would meet on
// disk, in list order, what applying the list as it stands would do to each entry.
//
// The rules, for an entry that is to be renamed (a valid, changed name of at most 255 bytes):
// - its new name taken by a file, link or folder that no entry of the list renames away: what
//   the apply would report there ("File allready exists", or "Error while renaming" for a
//   folder or an unreadable name);
// - two or more such entries of one folder with one new name, byte for byte: each one "Same new
//   name as another entry", with the row of another of them; none of them is counted as moving
//   away from its name;
// - its new name the current name of another entry of the same folder that is renamed too: the
//   plain apply, going down the list, renames it when that other entry came first and was
//   renamed ("Will be renamed"); otherwise, where the other entry would move away in the end (a
//   chain whose last new name is free, or a cycle), "Needs the resolved apply"; else "File
//   allready exists", since the name stays taken;
// - any other: "Will be renamed".
// Linear in the list's length: the names are found through hash tables.

#include "filelist/FileEntry.h"
#include "text/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::operations {

// What one entry meets before any rename of the list.
enum class CheckFact : std::uint8_t {
    Unallowed,   // the new name holds characters no name may hold
    Unchanged,   // the new name is the old one
    TooLong,     // the new name has more than 255 bytes
    FolderError, // its folder cannot be opened (error: why)
    TargetFree,  // nothing is there under the new name (or only the file itself)
    TargetFile,  // a file or link of any kind is there
    TargetOther, // a folder is there, or the name cannot be looked up (error: why)
};

class CheckPlan {
public:
    struct Outcome {
        TextView report;
        filelist::StateImage stateImage = filelist::StateImage::None;
        std::int32_t error = 0; // an errno or a row (filelist/ReportDetail.h)
    };

    // One entry as its rename would meet the disk. folder tells folders apart (the same number
    // for the same folder); the names are the file system's bytes and count only for an entry
    // to be renamed (TargetFree, TargetFile, TargetOther).
    struct Entry {
        CheckFact fact = CheckFact::Unchanged;
        std::int32_t error = 0;
        std::uint32_t folder = 0;
        std::string_view oldName, newName;
    };

    // The entries in list order, viewed, not copied: they must stay until resolve() returns.
    // Folders never meet, so they are indexed on a few threads.
    void build(const std::vector<Entry>& entries);
    int count() const { return static_cast<int>(m_items.size()); }

    // After build().
    void resolve();
    Outcome outcome(int index) const;

private:
    enum class Move : std::uint8_t { Unknown, Visiting, Moves, Stays };
    // A name in one folder.
    struct NameKey {
        std::uint32_t folder = 0;
        std::string_view name;
        bool operator==(const NameKey& other) const = default;
    };
    static std::uint64_t hashOf(const NameKey& key);
    // Entries by a name of theirs, the first of each name kept: an open table of their places,
    // so that a long list costs no allocation per entry. keyOf(place) gives a kept entry's name.
    class NameIndex {
    public:
        void reserve(std::size_t count);
        // The entry kept under key; -1, with at kept under it, where there was none.
        template <class KeyOf>
        int findOrKeep(const NameKey& key, std::uint64_t hash, int at, const KeyOf& keyOf);
        template <class KeyOf>
        int find(const NameKey& key, std::uint64_t hash, const KeyOf& keyOf) const;

    private:
        struct Slot {
            std::uint64_t hash = 0;
            int at = -1;
        };
        void grow();
        std::vector<Slot> m_slots;
        std::size_t m_kept = 0;
    };
    // The names of the folders whose number leaves one remainder by the count of shards. Each
    // on cache lines of its own: the shards' threads write their counts all the time.
    struct alignas(64) Shard {
        NameIndex byOldName;
        NameIndex byNewName; // the first entry with it
    };
    struct Item {
        CheckFact fact = CheckFact::Unchanged;
        Move move = Move::Unknown; // whether it leaves its name in the end
        bool renamedInOrder = false;
        std::int32_t error = 0;
        int partner = -1;  // another entry with the same new name
        int occupant = -1; // the entry to be renamed whose current name is the new name
        std::uint64_t newHash = 0;
    };

    static bool toBeRenamed(CheckFact fact);
    NameKey oldKey(int at) const;
    NameKey newKey(int at) const;
    bool free(const Item& item) const;
    // Indexes the names of the entries to be renamed of one shard, in list order.
    void index(const std::vector<Entry>& entries, std::size_t shard);
    void resolveMove(int index);

    const std::vector<Entry>* m_entries = nullptr; // from build() to the end of resolve()
    std::vector<Item> m_items;
    std::vector<Shard> m_shards;
    std::vector<int> m_path;
};

} // namespace morwick::operations

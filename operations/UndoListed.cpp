#include "operations/UndoListed.h"

#include "filelist/FileList.h"
#include "operations/InRanges.h"
#include "operations/JournalPlan.h"
#include "text/TextTools.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace morwick::operations {

namespace {

// Folders, then names before the undo, to plan entries.
using NamesByFolder =
    std::unordered_map<std::string_view, std::unordered_map<std::string_view, std::size_t>>;

// On one thread: the folder of the entries last looked up and its names, found once for the
// entries of one folder, and the bytes of the name in hand.
class EntryLookup {
public:
    explicit EntryLookup(const NamesByFolder& byName) : m_byName(byName) {}

    // The plan entry whose file the entry names; None for an entry that names no file the undo
    // moves.
    std::size_t find(const filelist::EntryView& e) {
        // Consecutive entries mostly share their folder: its names are found once for them.
        if (!m_folder || (e.folder != m_folder && *e.folder != *m_folder)) {
            m_folder = e.folder;
            const auto found = m_byName.find(text::toUtf8(text::includeSlash(*m_folder)));
            m_names = found == m_byName.end() ? nullptr : &found->second;
        }
        if (!m_names)
            return None;
        m_key.clear();
        appendNameBytes(m_key, e.originalName);
        const auto found = m_names->find(m_key);
        return found == m_names->end() ? None : found->second;
    }
    static constexpr std::size_t None = static_cast<std::size_t>(-1);

private:
    const NamesByFolder& m_byName;
    filelist::FolderText m_folder;
    const std::unordered_map<std::string_view, std::size_t>* m_names = nullptr;
    std::string m_key;
};

struct Found {
    int index = 0;
    std::size_t planned = 0;
};

} // namespace

ListedFiles findListedFiles(const filelist::FileList& list, const journal::Batch& batch,
                            const std::vector<std::string>& current,
                            const std::vector<bool>& moved) {
    const std::size_t planned = batch.plan.size();
    NamesByFolder byName;
    std::unordered_map<std::string_view, std::size_t>* names = nullptr;
    std::string_view namesFolder;
    for (std::size_t index = 0; index < planned; ++index) {
        if (!moved[index])
            continue;
        const std::string& folder = batch.plan[index].folder;
        if (!names || namesFolder != folder) {
            names = &byName[folder];
            namesFolder = folder;
        }
        names->emplace(current[index], index);
    }
    // Each range in runs read in one hold of the list's lock.
    constexpr int Run = 512;
    const int entries = list.count();
    std::vector<std::vector<Found>> found(threadsFor(static_cast<std::size_t>(entries)));
    inRanges(static_cast<std::size_t>(entries), [&](std::size_t range, std::size_t first,
                                                    std::size_t last) {
        EntryLookup lookup(byName);
        // The thread's own vector, moved in whole: the ranges' vectors share cache lines.
        std::vector<Found> mine;
        for (auto runFirst = static_cast<int>(first); runFirst < static_cast<int>(last);
             runFirst += Run) {
            const int runLast = std::min(static_cast<int>(last), runFirst + Run);
            list.readEntries(runFirst, runLast, [&](int index, const filelist::EntryView& e) {
                if (const std::size_t at = lookup.find(e); at != EntryLookup::None)
                    mine.push_back({index, at});
            });
        }
        found[range] = std::move(mine);
    });
    // By plan entry, each one's entries in list order (the ranges are in list order).
    ListedFiles listed;
    listed.first.assign(planned + 1, 0);
    for (const std::vector<Found>& range : found)
        for (const Found& one : range)
            ++listed.first[one.planned + 1];
    for (std::size_t p = 0; p < planned; ++p)
        listed.first[p + 1] += listed.first[p];
    std::vector<std::size_t> next(listed.first.begin(), listed.first.end() - 1);
    listed.at.resize(listed.first[planned]);
    for (const std::vector<Found>& range : found)
        for (const Found& one : range)
            listed.at[next[one.planned]++] = one.index;
    return listed;
}

} // namespace morwick::operations

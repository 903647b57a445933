#pragma once

// Adding a folder, or a folder with all the folders below it: a folder's subfolders, each with
// everything below it, come before its own files, each folder's items in natural order
// (text/NaturalOrder.h), as a file manager shows them. Hidden folders
// are not entered, hidden files are added, and a symbolic link is never entered as a folder.
// The bar runs from empty to full every 100 files. The undo history is emptied when the run ends.
//
// The walk goes down and up through open folder handles, so a tree deeper than the longest path
// open takes is walked whole, and it holds at most two folders open at a time, however deep.
// A folder that cannot be read is passed over: the host hears of each, and of all of them at
// the end (UnreadFolders).

#include "operations/ListWorker.h"
#include "operations/UnreadFolders.h"
#include "tags/Id3v1Data.h"
#include "text/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace morwick::platform {
class ListedFolder;
} // namespace morwick::platform

namespace morwick::text {
class NaturalSorter;
} // namespace morwick::text

namespace morwick::operations {

class TagPrefetch;

class AddFolderWorker : public ListWorker {
public:
    AddFolderWorker(filelist::FileList& list, filelist::UndoHistory& undo, const Text& folder,
                    bool withSubfolders);
    ~AddFolderWorker() override;

    static constexpr int progressCycle = 100;

    // What the run could not read; complete once the run has ended.
    const UnreadFolders& unreadFolders() const { return m_unread; }

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    // One folder of the walk: its listing, where its path ends in m_path and m_pathBytes, and
    // the item its subfolder loop goes on at.
    struct Level;

    // The level at depth, made when first reached and used again after.
    Level& level(std::size_t depth);
    // Adds the files of the level's folder, open. False when a stop ended the walk.
    bool addFiles(platform::ListedFolder& listing);
    // Puts a folder just listed in natural order.
    void sortListing(platform::ListedFolder& listing);
    // Tells of the folder at m_path, the one of level, unless that was told already.
    void noteUnread(Level& level, int error);

    Text m_folder;
    bool m_withSubfolders = false;
    int m_startCount = 0;
    // The path of the folder in hand, as text and as the file system's bytes, each ending in
    // the separator: one of each for the whole walk, whatever its depth.
    Text m_path;
    std::string m_pathBytes;
    std::vector<std::unique_ptr<Level>> m_levels;
    // A media file read ahead of its insertion: what the listing's read gave, and its place in
    // the pool's batch when the richer readers are to open it.
    struct Prepared {
        bool read = false; // false: the file went away
        std::uint64_t size = 0;
        bool hasId3v1 = false;
        tags::Id3v1Data id3v1;
        std::size_t ticket = static_cast<std::size_t>(-1);
    };
    void prepareMedia(platform::ListedFolder& listing);

    std::unique_ptr<TagPrefetch> m_prefetch; // made at the first file for the richer readers
    std::vector<Prepared> m_prepared;        // the folder's media files, by place
    std::vector<bool> m_hasPrepared;
    UnreadFolders m_unread;
    std::unique_ptr<text::NaturalSorter> m_sorter;
    std::vector<std::string_view> m_sortNames;
};

} // namespace morwick::operations

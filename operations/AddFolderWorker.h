#pragma once

// Adding a folder, or a folder with all the folders below it: a folder's subfolders, each with
// everything below it, come before its own files, each folder's items in natural order
// (text/NaturalOrder.h), as a file manager shows them. Hidden folders
// are not entered, hidden files are added, and a symbolic link is never entered as a folder.
// The bar runs from empty to full every 100 files. The undo history is emptied when the run ends.
//
// Folders are listed and their files read ahead of the insertion on a small pool
// (FolderReadAhead), each folder opened by its path, so a tree deeper than the longest path
// open takes is walked whole, and a few folders at most are open at a time, however deep.
// A folder that cannot be read is passed over: the host hears of each, and of all of them at
// the end (UnreadFolders).

#include "operations/ListWorker.h"
#include "operations/UnreadFolders.h"
#include "text/Text.h"

#include <string>
#include <vector>

namespace morwick::operations {

class FolderReadAhead;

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
    // One folder of the walk: the read-ahead's folder, where its path ends in m_path and
    // m_pathBytes, and the subfolder its loop goes on at.
    struct Level;

    // Adds the files of the level's folder. False when a stop ended the walk.
    bool addFiles(FolderReadAhead& ahead, Level& level);
    // After a subfolder, whether the level's folder is still the one at its path: its files
    // are out of reach while it is not there (told), read again when another took its place.
    void checkAgain(Level& level);
    // Tells of the folder at m_path, the one of level, unless that was told already.
    void noteUnread(Level& level, int error);

    Text m_folder;
    bool m_withSubfolders = false;
    int m_startCount = 0;
    // The path of the folder in hand, as text and as the file system's bytes, each ending in
    // the separator: one of each for the whole walk, whatever its depth.
    Text m_path;
    std::string m_pathBytes;
    std::vector<Level> m_levels;
    UnreadFolders m_unread;
};

} // namespace morwick::operations

#pragma once

// Adding a folder, or a folder with all the folders below it: a folder's subfolders, each with
// everything below it, come before its own files, in the file system's order. Hidden folders
// are not entered, hidden files are added, and a symbolic link is never entered as a folder.
// The bar runs from empty to full every 100 files. The undo history is emptied when the run ends.

#include "operations/ListWorker.h"
#include "text/Text.h"

#include <string>

namespace morwick::operations {

class AddFolderWorker : public ListWorker {
public:
    AddFolderWorker(filelist::FileList& list, filelist::UndoHistory& undo, const Text& folder,
                    bool withSubfolders);

    static constexpr int progressCycle = 100;

protected:
    void prepare() override;
    void execute() override;
    void finish() override;

private:
    // folder ends in the separator; folderBytes is the same as the file system's bytes. False
    // when a stop ended the walk.
    bool visit(const Text& folder, const std::string& folderBytes, bool withSubfolders);

    Text m_folder;
    bool m_withSubfolders = false;
    int m_startCount = 0;
};

} // namespace morwick::operations

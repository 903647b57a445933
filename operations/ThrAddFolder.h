#pragma once

// Adding a folder, or a folder with all the folders below it: a folder's subfolders, each with
// everything below it, come before its own files, in the file system's order. Hidden folders
// are not entered, hidden files are added, and a symbolic link is never entered as a folder.
// The bar runs from empty to full every 100 files. The undo history is emptied when the run ends.

#include "operations/ListWorker.h"
#include "text/Text.h"

#include <string>

class ThrAddFolder : public TZbListWorker {
public:
    ThrAddFolder(TFileList& list, TZbUndo& undo, TText folder, bool withSubfolders);

    static constexpr int ProgressCycle = 100;

protected:
    void Prepare() override;
    void Execute() override;
    void Finish() override;

private:
    // folder ends in the separator; folderBytes is the same as the file system's bytes. False
    // when a stop ended the walk.
    bool Visit(const TText& folder, const std::string& folderBytes, bool withSubfolders);

    TText folder_;
    bool withSubfolders_ = false;
    int startCount_ = 0;
};

#include "operations/ThrAddFolder.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/AbsolutePath.h"
#include "platform/FileSystem.h"
#include "text/TextTools.h"

#include <vector>

ThrAddFolder::ThrAddFolder(TFileList& list, TZbUndo& undo, TText folder, bool withSubfolders)
    : TZbListWorker(list, undo), folder_(IncludeSlash(AbsolutePath(folder))),
      withSubfolders_(withSubfolders) {}

void ThrAddFolder::Prepare() {
    startCount_ = List().Count();
    // The number of files is not known in advance: the bar cycles.
    SetProgressMaximum(ProgressCycle);
}

void ThrAddFolder::Execute() {
    Visit(folder_, withSubfolders_);
}

void ThrAddFolder::Finish() {
    Undo().Clear();
}

bool ThrAddFolder::Visit(const TText& folder, bool withSubfolders) {
    if (Terminated())
        return false;
    const std::string folderBytes = ToUtf8(folder);
    if (withSubfolders) {
        // Collected first, so that no folder stays open while the ones below it are walked.
        std::vector<std::string> subfolders;
        platform::ListFolder(folderBytes, [&](const platform::TFolderItem& item) {
            if (item.IsFolder && !item.IsHidden)
                subfolders.push_back(item.Name);
            return true;
        });
        for (const std::string& name : subfolders)
            if (!Visit(folder + FromUtf8(name) + PathSeparator, true))
                return false;
    }
    bool stopped = false;
    platform::ListFolder(folderBytes, [&](const platform::TFolderItem& item) {
        if (item.IsFolder)
            return true;
        if (!NextEntry()) {
            stopped = true;
            return false;
        }
        List().AddFileEntry(folder + FromUtf8(item.Name), startCount_, item.Size);
        StepProgress();
        if (ProgressPosition() >= ProgressMaximum())
            SetProgressPosition(0);
        return true;
    });
    return !stopped;
}

#include "operations/ThrAddFiles.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "platform/FileSystem.h"

ThrAddFiles::ThrAddFiles(TFileList& list, TZbUndo& undo, std::vector<TText> files)
    : TZbListWorker(list, undo), files_(std::move(files)) {
    for (TText& path : files_)
        path = AbsolutePath(path);
}

void ThrAddFiles::Prepare() {
    startCount_ = List().Count();
    SetProgressMaximum(static_cast<int>(files_.size()) - 1);
}

void ThrAddFiles::Execute() {
    for (const TText& path : files_) {
        if (!NextEntry())
            return;
        std::uint64_t size = 0;
        // A chosen file that has vanished ends the run; the files before it stay.
        if (!platform::FileSize(ToUtf8(path), size))
            return;
        AddFileEntry(List(), path, startCount_, size);
        StepProgress();
    }
}

void ThrAddFiles::Finish() {
    Undo().Clear();
    files_.clear();
    files_.shrink_to_fit();
}

#include "operations/EntryFiles.h"

#include "platform/FileSystem.h"
#include "tags/Id3v1.h"
#include "text/TextTools.h"

bool AddFileEntry(TFileList& list, TTextView path, int limit, std::uint64_t size) {
    const std::size_t slash = path.rfind(PathSeparator);
    const TTextView name = slash == TTextView::npos ? path : path.substr(slash + 1);
    const TText folder =
        IncludeSlash(slash == TTextView::npos ? TTextView() : path.substr(0, slash + 1));
    // The tag is read only for a file not listed yet, as it will be added.
    const auto read = [&](std::uint64_t& entrySize, TId3v1Data& record, bool& tagged) {
        entrySize = size;
        tagged = TZbId3v1().ReadTag(ToUtf8(JoinPath(folder, name)), record);
        return true;
    };
    return AddReadFileEntry(list, folder, TText(name), limit, read);
}

bool AddReadFileEntry(TFileList& list, TTextView folder, TText name, int limit,
                      const TFileList::TFileReader& read) {
    if (!list.AddEntry(folder, std::move(name), limit, read))
        return false;
    platform::SetExeFolderCurrent();
    return true;
}

bool ReadEntryTag(TFileList& list, int index) {
    TEntryId id = NoEntry;
    std::string path;
    list.ReadEntry(index, [&](const FileEntry& e) {
        id = e.Id;
        path = ToUtf8(JoinPath(e.FolderText(), e.OriginalName));
    });
    bool found = false;
    if (id != NoEntry) {
        // Read outside the list's lock: the window keeps drawing meanwhile. The entry is found
        // again by its identity.
        TId3v1Data record;
        found = TZbId3v1().ReadTag(path, record);
        if (!list.SetTagRecord(id, found ? &record : nullptr))
            found = false;
    }
    platform::SetExeFolderCurrent();
    return found;
}

bool DeleteEntryFile(TFileList& list, int index) {
    const TText path = list.EntryOriginalPath(index);
    if (path.empty())
        return false;
    if (platform::DeleteFile(ToUtf8(path))) {
        list.DeleteEntry(index);
        return true;
    }
    list.SetReport(index, reports::DeleteFailed, TStateImage::Failed);
    return false;
}

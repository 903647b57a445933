#include "operations/ThrAddFolder.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1.h"
#include "text/TextTools.h"

#include <string_view>

namespace {

// A listed name as text. Plain ASCII, by far the most common, is widened at once.
TText NameText(std::string_view bytes) {
    TText text(bytes.size(), TChar());
    TChar* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char high = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    if (high >= 0x80)
        return FromUtf8(bytes);
    return text;
}

} // namespace

ThrAddFolder::ThrAddFolder(TFileList& list, TZbUndo& undo, TText folder, bool withSubfolders)
    : TZbListWorker(list, undo), folder_(IncludeSlash(AbsolutePath(folder))),
      withSubfolders_(withSubfolders) {}

void ThrAddFolder::Prepare() {
    startCount_ = List().Count();
    // The number of files is not known in advance: the bar cycles.
    SetProgressMaximum(ProgressCycle);
}

void ThrAddFolder::Execute() {
    Visit(folder_, ToUtf8(folder_), withSubfolders_);
}

void ThrAddFolder::Finish() {
    Undo().Clear();
}

bool ThrAddFolder::Visit(const TText& folder, const std::string& folderBytes, bool withSubfolders) {
    if (Terminated())
        return false;
    // One listing serves both passes: the subfolders first, then the files.
    platform::TListedFolder listing;
    if (!listing.Read(folderBytes))
        return true;
    if (withSubfolders) {
        bool entered = false;
        for (std::size_t i = 0; i < listing.Count(); ++i) {
            if (!listing.IsFolder(i) || listing.IsHidden(i))
                continue;
            if (!entered) {
                // No folder stays open while the ones below it are walked.
                listing.Close();
                entered = true;
            }
            const std::string_view name = listing.Name(i);
            std::string subfolderBytes;
            subfolderBytes.reserve(folderBytes.size() + name.size() + 1);
            subfolderBytes.append(folderBytes).append(name).push_back(platform::Separator);
            if (!Visit(folder + NameText(name) + PathSeparator, subfolderBytes, true))
                return false;
        }
        if (entered && !listing.Reopen())
            return true;
    }
    const auto readFile = [&listing](std::size_t i) {
        return [&listing, i](std::uint64_t& size, TId3v1Data& record, bool& tagged) {
            unsigned char block[TZbId3v1::TagSize];
            platform::TReadTailResult tail;
            if (!listing.ReadFile(i, block, sizeof block, size, tail))
                return false;
            tagged = tail == platform::TReadTailResult::Ok && TZbId3v1::DecodeTail(block, record);
            return true;
        };
    };
    for (std::size_t i = 0; i < listing.Count(); ++i) {
        if (listing.IsFolder(i))
            continue;
        if (!NextEntry())
            return false;
        AddReadFileEntry(List(), folder, NameText(listing.Name(i)), startCount_, readFile(i));
        StepProgress();
        if (ProgressPosition() >= ProgressMaximum())
            SetProgressPosition(0);
    }
    return true;
}

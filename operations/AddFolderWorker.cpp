#include "operations/AddFolderWorker.h"

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/AbsolutePath.h"
#include "operations/EntryFiles.h"
#include "platform/FileSystem.h"
#include "tags/Id3v1Reader.h"
#include "text/TextTools.h"

#include <string_view>

namespace morwick::operations {

namespace {

// A listed name as text. Plain ASCII, by far the most common, is widened at once.
Text nameText(std::string_view bytes) {
    Text text(bytes.size(), Char());
    Char* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    unsigned char high = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        high |= in[i];
        out[i] = in[i];
    }
    if (high >= 0x80)
        return text::fromUtf8(bytes);
    return text;
}

} // namespace

AddFolderWorker::AddFolderWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                                 const Text& folder, bool withSubfolders)
    : ListWorker(list, undo), m_folder(text::includeSlash(absolutePath(folder))),
      m_withSubfolders(withSubfolders) {}

void AddFolderWorker::prepare() {
    m_startCount = list().count();
    // The number of files is not known in advance: the bar cycles.
    setProgressMaximum(progressCycle);
}

void AddFolderWorker::execute() {
    visit(m_folder, text::toUtf8(m_folder), m_withSubfolders);
}

void AddFolderWorker::finish() {
    undo().clear();
}

bool AddFolderWorker::visit(const Text& folder, const std::string& folderBytes,
                            bool withSubfolders) {
    if (terminated())
        return false;
    // One listing serves both passes: the subfolders first, then the files.
    platform::ListedFolder listing;
    if (!listing.read(folderBytes))
        return true;
    if (withSubfolders) {
        bool entered = false;
        for (std::size_t i = 0; i < listing.count(); ++i) {
            if (!listing.isFolder(i) || listing.isHidden(i))
                continue;
            if (!entered) {
                // No folder stays open while the ones below it are walked.
                listing.close();
                entered = true;
            }
            const std::string_view name = listing.name(i);
            std::string subfolderBytes;
            subfolderBytes.reserve(folderBytes.size() + name.size() + 1);
            subfolderBytes.append(folderBytes).append(name).push_back(platform::Separator);
            if (!visit(folder + nameText(name) + text::PathSeparator, subfolderBytes, true))
                return false;
        }
        if (entered && !listing.reopen())
            return true;
    }
    const auto readFile = [&listing](std::size_t i) {
        return [&listing, i](std::uint64_t& size, tags::Id3v1Data& record, bool& tagged) {
            unsigned char block[tags::Id3v1Reader::tagSize];
            platform::ReadTailResult tail;
            if (!listing.readFile(i, block, sizeof block, size, tail))
                return false;
            tagged = tail == platform::ReadTailResult::Ok &&
                     tags::Id3v1Reader::decodeTail(block, record);
            return true;
        };
    };
    for (std::size_t i = 0; i < listing.count(); ++i) {
        if (listing.isFolder(i))
            continue;
        if (!nextEntry())
            return false;
        addReadFileEntry(list(), folder, nameText(listing.name(i)), m_startCount, readFile(i));
        stepProgress();
        if (progressPosition() >= progressMaximum())
            setProgressPosition(0);
    }
    return true;
}

} // namespace morwick::operations

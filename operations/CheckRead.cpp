#include "operations/CheckRead.h"

#include "filelist/FileList.h"
#include "operations/JournalPlan.h"
#include "operations/NameRuns.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace morwick::operations {

namespace {

// The longest name most Linux file systems take, in bytes.
constexpr std::size_t NameMax = 255;

// What is under the new name in the open folder.
CheckFact lookUp(int folder, const char* oldName, const char* newName, bool caseOnly,
                 std::int32_t& error) {
    struct stat target;
    if (fstatat(folder, newName, &target, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return CheckFact::TargetFree;
        error = errno;
        return CheckFact::TargetOther;
    }
    // Where the file system ignores letter case, the new spelling finds the file itself.
    if (caseOnly) {
        struct stat source;
        if (fstatat(folder, oldName, &source, AT_SYMLINK_NOFOLLOW) == 0 &&
            source.st_dev == target.st_dev && source.st_ino == target.st_ino)
            return CheckFact::TargetFree;
    }
    if (S_ISDIR(target.st_mode)) {
        error = EEXIST; // what the rename is refused with
        return CheckFact::TargetOther;
    }
    return CheckFact::TargetFile;
}

// Appends name's bytes and a null byte to names; where they start, and their size.
std::uint32_t appendName(std::string& names, TextView name, std::uint32_t& size) {
    const auto at = static_cast<std::uint32_t>(names.size());
    appendNameBytes(names, name);
    size = static_cast<std::uint32_t>(names.size() - at);
    names += '\0';
    return at;
}

} // namespace

void readForCheck(const filelist::FileList& list, int first, int last, CheckRead& out,
                  const std::function<bool()>& next, const std::function<void(int)>& progress) {
    out.items.reserve(static_cast<std::size_t>(std::max(0, last - first)));
    filelist::FolderText folder; // the folder met last, shared by the entries of a folder
    platform::FolderHandle handle;
    out.stopped = !readNameRuns(
        list, first, last,
        [&](int, const ReadNames& read) {
            if (!next())
                return false;
            CheckRead::Item& item = out.items.emplace_back();
            if (!read.listed)
                return true;
            if (!text::isValidFileName(read.name)) {
                item.fact = CheckFact::Unallowed;
                return true;
            }
            const std::size_t mark = out.names.size();
            item.newAt = appendName(out.names, read.name, item.newSize);
            item.oldAt = appendName(out.names, read.originalName, item.oldSize);
            // Texts that spell the same bytes differently name the same file.
            const bool unchanged =
                read.name == read.originalName || out.newName(item) == out.oldName(item);
            if (unchanged || item.newSize > NameMax) {
                out.names.resize(mark);
                item = CheckRead::Item();
                item.fact = unchanged ? CheckFact::Unchanged : CheckFact::TooLong;
                return true;
            }
            // Entries of one folder mostly follow each other: it is opened once for them.
            if (!folder || (read.folder != folder && *read.folder != *folder)) {
                folder = read.folder;
                out.folders.push_back(text::toUtf8(text::includeSlash(*folder)));
                handle.open(out.folders.back());
            }
            if (!handle.isOpen()) {
                out.names.resize(mark);
                item = CheckRead::Item();
                item.fact = CheckFact::FolderError;
                item.error = handle.error();
                return true;
            }
            item.folder = static_cast<std::uint32_t>(out.folders.size() - 1);
            item.fact =
                lookUp(handle.fd(), out.names.c_str() + item.oldAt, out.names.c_str() + item.newAt,
                       text::sameTextAscii(read.name, read.originalName), item.error);
            return true;
        },
        progress);
}

} // namespace morwick::operations

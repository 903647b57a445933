#include "operations/CheckRead.h"

#include "filelist/FileList.h"
#include "operations/JournalPlan.h"
#include "operations/NameRuns.h"
#include "platform/FolderHandle.h"
#include "platform/ListedNames.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <vector>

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

// An entry of the folder met last whose new name is still to be looked up.
struct Pending {
    std::size_t item = 0; // into the range's items
    bool caseOnly = false;
};

// What the listing tells of a pending entry's new name.
enum class Listed : std::uint8_t { Absent, File, Folder, ToLookUp };

// Sets the facts of the pending entries, all of the open folder, and forgets them. Where they
// are much of their folder, one listing of it stands in for their lookups.
void settle(int folder, CheckRead& out, std::vector<Pending>& pending) {
    std::vector<Listed> listed;
    if (pending.size() > 1 &&
        platform::listingStandsIn(folder, pending.size(), platform::ListingUse::Names)) {
        std::vector<std::string_view> wanted;
        wanted.reserve(pending.size());
        for (const Pending& p : pending)
            wanted.push_back(out.newName(out.items[p.item]));
        listed.assign(pending.size(), Listed::Absent);
        const bool whole =
            platform::findListedNames(folder, wanted, platform::ListingUse::Names,
                                      [&](std::size_t i, unsigned char type, auto) {
                                          // A case-only change may find the file itself under
                                          // another link.
                                          listed[i] = type == DT_UNKNOWN || pending[i].caseOnly
                                                          ? Listed::ToLookUp
                                                      : type == DT_DIR ? Listed::Folder
                                                                       : Listed::File;
                                      });
        if (!whole)
            listed.clear();
    }
    for (std::size_t i = 0; i < pending.size(); ++i) {
        CheckRead::Item& item = out.items[pending[i].item];
        const Listed seen = listed.empty() ? Listed::ToLookUp : listed[i];
        if (seen == Listed::ToLookUp)
            item.fact = lookUp(folder, out.names.c_str() + item.oldAt,
                               out.names.c_str() + item.newAt, pending[i].caseOnly, item.error);
        else if (seen == Listed::Folder) {
            item.fact = CheckFact::TargetOther;
            item.error = EEXIST;
        } else
            item.fact = seen == Listed::File ? CheckFact::TargetFile : CheckFact::TargetFree;
    }
    pending.clear();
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
    std::vector<Pending> pending;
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
                if (handle.isOpen())
                    settle(handle.fd(), out, pending);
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
            pending.push_back(
                {out.items.size() - 1, text::sameTextAscii(read.name, read.originalName)});
            return true;
        },
        progress);
    if (!out.stopped && handle.isOpen())
        settle(handle.fd(), out, pending);
}

} // namespace morwick::operations

#include "operations/CheckWorker.h"

#include "filelist/FileList.h"
#include "operations/InRanges.h"
#include "operations/JournalPlan.h"
#include "platform/FolderHandle.h"
#include "text/TextTools.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace morwick::operations {

namespace {

// The longest name most Linux file systems take, in bytes.
constexpr std::size_t NameMax = 255;

} // namespace

CheckWorker::CheckWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo) {}

void CheckWorker::prepare() {
    setProgressMaximum(list().count());
}

void CheckWorker::execute() {
    const int count = list().count();
    m_pending.clear();
    m_pending.reserve(static_cast<std::size_t>(count));
    runEntryLoop(false, false, [this](int index) { readEntry(index); });
    if (static_cast<int>(m_pending.size()) < count)
        return; // stopped: no entry can be judged without the rest
    inRanges(m_pending.size(), [this](std::size_t, std::size_t first, std::size_t last) {
        lookUpRange(first, last);
    });
    std::vector<CheckPlan::Entry> entries;
    entries.reserve(m_pending.size());
    for (const Pending& pending : m_pending)
        entries.push_back(
            {pending.fact, pending.error, pending.folder, pending.oldName, pending.newName});
    m_plan.build(entries);
    entries = {};
    m_plan.resolve();
    for (int index = 0; index < count; ++index) {
        const CheckPlan::Outcome judged = m_plan.outcome(index);
        filelist::EntryOutcome outcome(judged.report, judged.stateImage);
        outcome.error = judged.error;
        list().writeOutcome(index, outcome);
    }
    // The plan viewed the names until here.
    m_plan = CheckPlan();
    m_pending = {};
}

std::uint32_t CheckWorker::folderNumber(const filelist::EntrySnapshot& entry) {
    // Consecutive entries mostly share their folder, and its text with it.
    const Text& folder = entry.folderText();
    if (m_folderShared && (m_folderShared == entry.folder || folder == m_folderText))
        return m_folderNumber;
    m_folderShared = entry.folder;
    m_folderText = folder;
    std::string bytes = text::toUtf8(text::includeSlash(folder));
    const auto [found, added] =
        m_folderNumbers.try_emplace(bytes, static_cast<std::uint32_t>(m_folderNumbers.size()));
    if (added)
        m_folderBytes.push_back(std::move(bytes));
    m_folderNumber = found->second;
    return m_folderNumber;
}

void CheckWorker::readEntry(int index) {
    list().snapshot(index, m_entry);
    Pending& pending = m_pending.emplace_back();
    const Text& newName = m_entry.name;
    const Text& oldName = m_entry.originalName;
    if (!text::isValidFileName(newName)) {
        pending.fact = CheckFact::Unallowed;
        return;
    }
    appendNameBytes(pending.newName, newName);
    appendNameBytes(pending.oldName, oldName);
    // Texts that spell the same bytes differently name the same file.
    if (newName == oldName || pending.newName == pending.oldName) {
        pending = Pending();
        pending.fact = CheckFact::Unchanged;
        return;
    }
    if (pending.newName.size() > NameMax) {
        pending = Pending();
        pending.fact = CheckFact::TooLong;
        return;
    }
    pending.toLookUp = true;
    pending.caseOnly = text::sameTextAscii(newName, oldName);
    pending.folder = folderNumber(m_entry);
}

void CheckWorker::lookUpRange(std::size_t first, std::size_t last) {
    platform::FolderHandle folder;
    std::uint32_t open = 0;
    bool opened = false;
    for (std::size_t i = first; i < last; ++i) {
        Pending& pending = m_pending[i];
        if (!pending.toLookUp)
            continue;
        // Entries of one folder mostly follow each other: it is opened once for them.
        if (!opened || pending.folder != open) {
            folder.open(m_folderBytes[pending.folder]);
            open = pending.folder;
            opened = true;
        }
        if (!folder.isOpen()) {
            pending.fact = CheckFact::FolderError;
            pending.error = folder.error();
            pending.folder = 0;
            pending.oldName.clear();
            pending.newName.clear();
            continue;
        }
        pending.fact = lookUp(folder.fd(), pending, pending.error);
    }
}

CheckFact CheckWorker::lookUp(int folder, const Pending& pending, std::int32_t& error) {
    struct stat target;
    if (fstatat(folder, pending.newName.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return CheckFact::TargetFree;
        error = errno;
        return CheckFact::TargetOther;
    }
    // Where the file system ignores letter case, the new spelling finds the file itself.
    if (pending.caseOnly) {
        struct stat source;
        if (fstatat(folder, pending.oldName.c_str(), &source, AT_SYMLINK_NOFOLLOW) == 0 &&
            source.st_dev == target.st_dev && source.st_ino == target.st_ino)
            return CheckFact::TargetFree;
    }
    if (S_ISDIR(target.st_mode)) {
        error = EEXIST; // what the rename is refused with
        return CheckFact::TargetOther;
    }
    return CheckFact::TargetFile;
}

} // namespace morwick::operations

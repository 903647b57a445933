#include "operations/CheckWorker.h"

#include "filelist/FileList.h"
#include "text/TextTools.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace morwick::operations {

namespace {

// The longest name most Linux file systems take, in bytes.
constexpr std::size_t NameMax = 255;

// Appends a name's file-system bytes. Plain ASCII, by far the most common, is copied at once.
void appendNameBytes(std::string& out, TextView name) {
    if (std::all_of(name.begin(), name.end(), [](Char c) { return c < 0x80; })) {
        for (const Char c : name)
            out += static_cast<char>(c);
        return;
    }
    out += text::toUtf8(name);
}

} // namespace

CheckWorker::CheckWorker(filelist::FileList& list, filelist::UndoHistory& undo)
    : ListWorker(list, undo) {}

void CheckWorker::prepare() {
    setProgressMaximum(list().count());
}

void CheckWorker::execute() {
    const int count = list().count();
    m_plan.reserve(static_cast<std::size_t>(count));
    runEntryLoop(false, false, [this](int index) { checkEntry(index); });
    if (m_plan.count() < count)
        return; // stopped: no entry can be judged without the rest
    m_plan.resolve();
    for (int index = 0; index < count; ++index) {
        const CheckPlan::Outcome judged = m_plan.outcome(index);
        filelist::EntryOutcome outcome(judged.report, judged.stateImage);
        outcome.error = judged.error;
        list().writeOutcome(index, outcome);
    }
}

bool CheckWorker::openFolder(const filelist::EntrySnapshot& entry) {
    // Consecutive entries mostly share their folder, and its text with it.
    const Text& folder = entry.folderText();
    if (m_folderShared && (m_folderShared == entry.folder || folder == m_folderText))
        return m_folder.isOpen();
    m_folderShared = entry.folder;
    m_folderText = folder;
    const std::string bytes = text::toUtf8(text::includeSlash(folder));
    m_folderNumber =
        m_folderNumbers.try_emplace(bytes, static_cast<std::uint32_t>(m_folderNumbers.size()))
            .first->second;
    return m_folder.open(bytes);
}

void CheckWorker::checkEntry(int index) {
    list().snapshot(index, m_entry);
    const Text& newName = m_entry.name;
    const Text& oldName = m_entry.originalName;
    if (!text::isValidFileName(newName)) {
        m_plan.add(CheckFact::Unallowed, 0, 0, {}, {});
        return;
    }
    m_newName.clear();
    appendNameBytes(m_newName, newName);
    m_oldName.clear();
    appendNameBytes(m_oldName, oldName);
    // Texts that spell the same bytes differently name the same file.
    if (newName == oldName || m_newName == m_oldName) {
        m_plan.add(CheckFact::Unchanged, 0, 0, {}, {});
        return;
    }
    if (m_newName.size() > NameMax) {
        m_plan.add(CheckFact::TooLong, 0, 0, {}, {});
        return;
    }
    if (!openFolder(m_entry)) {
        m_plan.add(CheckFact::FolderError, m_folder.error(), 0, {}, {});
        return;
    }
    std::int32_t error = 0;
    const CheckFact fact = lookUp(text::sameTextAscii(newName, oldName), error);
    m_plan.add(fact, error, m_folderNumber, m_oldName, m_newName);
}

CheckFact CheckWorker::lookUp(bool caseOnly, std::int32_t& error) const {
    struct stat target;
    if (fstatat(m_folder.fd(), m_newName.c_str(), &target, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return CheckFact::TargetFree;
        error = errno;
        return CheckFact::TargetOther;
    }
    // Where the file system ignores letter case, the new spelling finds the file itself.
    if (caseOnly) {
        struct stat source;
        if (fstatat(m_folder.fd(), m_oldName.c_str(), &source, AT_SYMLINK_NOFOLLOW) == 0 &&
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

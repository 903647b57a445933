// The store: reading entries and writing single fields, each in one short lock.

#include "filelist/FileList.h"

namespace morwick::filelist {

FileList::FileList() = default;
FileList::~FileList() = default;

void FileList::setObserver(FileListObserver* observer) {
    m_observer.store(observer);
}

int FileList::count() const {
    Lock lock(m_mutex);
    return static_cast<int>(m_entries.size());
}

StoredEntry* FileList::entryLocked(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

const StoredEntry* FileList::entryLocked(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_entries.size())
        return nullptr;
    return &m_entries[static_cast<std::size_t>(index)];
}

std::optional<FileEntry> FileList::entry(int index) const {
    Lock lock(m_mutex);
    if (const StoredEntry* found = entryLocked(index))
        return found->copy();
    return std::nullopt;
}

template <class F> Text FileList::readText(int index, F&& field) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found ? Text(field(*found)) : Text();
}

Text FileList::name(int index) const {
    return readText(index, [](const StoredEntry& e) { return e.name(); });
}
Text FileList::originalName(int index) const {
    return readText(index, [](const StoredEntry& e) { return e.originalName(); });
}
Text FileList::folder(int index) const {
    return readText(index, [](const StoredEntry& e) -> const Text& { return e.folderText(); });
}
Text FileList::report(int index) const {
    return readText(index, [](const StoredEntry& e) { return e.report.view(); });
}

int FileList::reportError(int index) const {
    int error = 0;
    readEntry(index, [&](const EntryView& e) { error = e.error; });
    return error;
}

StateImage FileList::stateImage(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found ? found->stateImage : StateImage::None;
}

std::uint64_t FileList::size(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found ? found->size : 0;
}

bool FileList::hasTag(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found && found->tagRecord;
}

std::optional<tags::Id3v1Data> FileList::tag(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    if (!found || !found->tagRecord)
        return std::nullopt;
    return *found->tagRecord;
}

EntryId FileList::idAt(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found ? found->id : NoEntry;
}

int FileList::indexOf(EntryId id) const {
    Lock lock(m_mutex);
    const std::size_t place = m_byId.find(id, m_entries);
    return place == IdIndex::None ? -1 : static_cast<int>(place);
}

Text FileList::entryPath(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found ? joinPath(found->folderText(), found->name()) : Text();
}

Text FileList::entryOriginalPath(int index) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found ? joinPath(found->folderText(), found->originalName()) : Text();
}

Text FileList::getWorkPart(int index, WorkMode mode) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    return found ? Text(workPartView(found->name(), mode)) : Text();
}

void FileList::getWorkPart(int index, WorkMode mode, Text& part) const {
    Lock lock(m_mutex);
    const StoredEntry* found = entryLocked(index);
    if (found)
        part.assign(workPartView(found->name(), mode));
    else
        part.clear();
}

namespace {

// Into the snapshot's own room; false, and its id NoEntry, for no entry.
bool copyInto(const StoredEntry* found, EntrySnapshot& snapshot) {
    if (!found) {
        snapshot.id = NoEntry;
        return false;
    }
    snapshot.id = found->id;
    snapshot.name.assign(found->name());
    snapshot.originalName.assign(found->originalName());
    snapshot.folder = found->folder;
    snapshot.tagRecord = found->tagRecord;
    return true;
}

} // namespace

bool FileList::snapshot(int index, EntrySnapshot& snapshot) const {
    Lock lock(m_mutex);
    return copyInto(entryLocked(index), snapshot);
}

void FileList::snapshots(const int* indexes, std::size_t count, EntrySnapshot* snapshots) const {
    ReadLock lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i)
        copyInto(entryLocked(indexes[i]), snapshots[i]);
}

EntrySnapshot FileList::snapshot(int index) const {
    EntrySnapshot taken;
    snapshot(index, taken);
    return taken;
}

void FileList::writeOutcome(int index, const EntryOutcome& outcome) {
    writeField(index, [&](StoredEntry& e) {
        if (outcome.name || outcome.workPart || outcome.originalName) {
            m_scratch.assign(outcome.name ? *outcome.name : e.name());
            if (outcome.workPart)
                replaceWorkPart(m_scratch, outcome.workMode, *outcome.workPart);
            setNamesLocked(e, m_scratch,
                           outcome.originalName ? *outcome.originalName : e.originalName());
        }
        assignReportLocked(e.report, outcome.report);
        e.stateImage = outcome.stateImage;
        e.error = outcome.error;
    });
}

// Both names live in one block: a new one is made when either changes, and the keys of the
// already-listed index, views into the blocks, are then outdated.
void FileList::setNamesLocked(StoredEntry& e, TextView name, TextView originalName) {
    if (name == e.name() && originalName == e.originalName())
        return;
    e.names.assign(name, originalName);
    ++m_keyVersion;
}

// Workers write one report to many entries, or a few in turn: a text written lately is shared
// rather than held again.
void FileList::assignReportLocked(ReportText& report, TextView text) {
    if (report == text)
        return;
    if (text.empty()) {
        report = ReportText();
        return;
    }
    for (const ReportText& recent : m_recentReports) {
        if (recent == text) {
            report = recent;
            return;
        }
    }
    report = ReportText(text);
    m_recentReports[m_nextRecent] = report;
    m_nextRecent = (m_nextRecent + 1) % m_recentReports.size();
}

template <class F> void FileList::writeField(int index, F&& write) {
    {
        Lock lock(m_mutex);
        StoredEntry* found = entryLocked(index);
        if (!found)
            return;
        write(*found);
    }
    notifyChanged(index, index);
}

void FileList::setWorkPart(int index, WorkMode mode, TextView text) {
    writeField(index, [&](StoredEntry& e) {
        m_scratch.assign(e.name());
        replaceWorkPart(m_scratch, mode, text);
        setNamesLocked(e, m_scratch, e.originalName());
    });
}

void FileList::setName(int index, TextView name) {
    writeField(index, [&](StoredEntry& e) { setNamesLocked(e, name, e.originalName()); });
}

void FileList::setOriginalName(int index, TextView name) {
    writeField(index, [&](StoredEntry& e) {
        setNamesLocked(e, e.name(), name);
        ++m_keyVersion;
    });
}

// Assigned into the text held, whose room a report of the same kind reuses.
void FileList::setReport(int index, TextView report) {
    writeField(index, [&](StoredEntry& e) {
        assignReportLocked(e.report, report);
        e.error = 0;
    });
}

void FileList::setReport(int index, TextView report, StateImage image) {
    writeField(index, [&](StoredEntry& e) {
        assignReportLocked(e.report, report);
        e.stateImage = image;
        e.error = 0;
    });
}

void FileList::setStateImage(int index, StateImage image) {
    writeField(index, [&](StoredEntry& e) { e.stateImage = image; });
}

bool FileList::setTagRecord(EntryId id, const metadata::TagRecord* record) {
    Lock lock(m_mutex);
    const std::size_t place = m_byId.find(id, m_entries);
    if (place == IdIndex::None)
        return false;
    if (record)
        m_entries[place].tagRecord.assign(*record);
    else
        m_entries[place].tagRecord.reset();
    return true;
}

} // namespace morwick::filelist

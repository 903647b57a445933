#include "session/Session.h"

#include "Version.h"
#include "engine/SearchSetup.h"
#include "filelist/NameForms.h"
#include "journal/BatchWriter.h"
#include "journal/JournalFolder.h"
#include "operations/AddFilesWorker.h"
#include "operations/AddFolderWorker.h"
#include "operations/ApplyWorker.h"
#include "operations/CheckWorker.h"
#include "operations/DuplicatesWorker.h"
#include "operations/FileCommands.h"
#include "operations/InsertDeleteCaseWorker.h"
#include "operations/ResolvedApplyWorker.h"
#include "operations/SearchWorker.h"
#include "operations/UndoApplyWorker.h"
#include "session/SessionObserver.h"
#include "session/UndoChoice.h"

#include <algorithm>

namespace morwick::session {

Session::Session(operations::WorkerHost& host)
    : m_undoResult(std::make_shared<operations::UndoResult>()), m_running(host) {
    // The design keys, "~title" to "~index": without them no parameter expands.
    m_engine.setParameterKeys(engine::withCounterKey(engine::allParameterKeys()));
    m_engine.params().syncKeys(m_engine.parameterKeys());
    m_undo.setOnChange([this] { undoChanged(); });
}

Session::~Session() {
    // The worker finishes the entry in hand; then nothing of it touches the list.
    m_running.stopAndWait();
    m_undo.setOnChange(nullptr);
}

void Session::addObserver(SessionObserver* observer) {
    if (observer &&
        std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void Session::removeObserver(SessionObserver* observer) {
    std::erase(m_observers, observer);
}

void Session::entriesChanged() {
    for (SessionObserver* observer : m_observers)
        observer->entriesChanged();
}

void Session::namesChanged() {
    for (SessionObserver* observer : m_observers)
        observer->namesChanged();
}

void Session::undoChanged() {
    for (SessionObserver* observer : m_observers)
        observer->undoChanged();
}

bool Session::start(std::unique_ptr<operations::Worker> worker) {
    if (!worker || m_running.isRunning())
        return false;
    if (m_workerSetup)
        m_workerSetup(*worker);
    return m_running.start(std::move(worker));
}

bool Session::add(const AddArguments& args) {
    if (m_running.isRunning())
        return false;
    switch (args.what) {
    case AddWhat::Files:
        return start(std::make_unique<operations::AddFilesWorker>(m_list, m_undo, args.files));
    case AddWhat::Folder:
    case AddWhat::FolderTree:
        return start(std::make_unique<operations::AddFolderWorker>(
            m_list, m_undo, args.folder, args.what == AddWhat::FolderTree));
    }
    return false;
}

bool Session::search(const SearchArgs& args) {
    // Refused before the engine is touched: the running search keeps what the next one was set.
    if (m_running.isRunning())
        return false;
    applyToEngine(args, m_engine);
    return start(std::make_unique<operations::SearchWorker>(
        m_list, m_undo, engine::takeSearchSetup(m_engine), args.workMode, args.selectionOnly,
        args.replace.has_value()));
}

bool Session::changeNames(const operations::InsertDeleteCaseArgs& args) {
    if (m_running.isRunning())
        return false;
    applyToEngine(args, m_engine);
    return start(std::make_unique<operations::InsertDeleteCaseWorker>(
        m_list, m_undo, engine::takeSearchSetup(m_engine), args));
}

namespace {

// The journal is made before the run: a batch that cannot be journalled is not started.
std::unique_ptr<journal::BatchWriter> openJournal(journal::BatchKind kind, std::string& error,
                                                  std::string undoes = {}) {
    auto journal = std::make_unique<journal::BatchWriter>();
    journal::BatchHeader header;
    header.program = MORWICK_VERSION;
    header.kind = kind;
    header.undoes = std::move(undoes);
    if (!journal->open(journal::journalFolder(), std::move(header))) {
        error = journal->error();
        return nullptr;
    }
    return journal;
}

} // namespace

bool Session::apply() {
    m_applyError.clear();
    if (m_running.isRunning())
        return false;
    auto journal = openJournal(journal::BatchKind::Apply, m_applyError);
    if (!journal)
        return false;
    auto worker = std::make_unique<operations::ApplyWorker>(m_list, m_undo);
    worker->setJournal(std::move(journal));
    worker->setUnfinishedRenames(unfinishedRenames(journal::journalFolder()));
    return start(std::move(worker));
}

// The plans of the batches a kill cut short, for the apply to finish a rename left half-way.
operations::UnfinishedRenames Session::unfinishedRenames(const std::string& folder) {
    operations::UnfinishedRenames renames;
    // The heads alone tell which batches to read whole: an apply pays nothing for long ones.
    const std::vector<journal::BatchSummary> batches = journal::listBatchHeads(folder);
    for (const std::string& id : unfinishedBatches(batches)) {
        for (const journal::BatchSummary& batch : batches) {
            if (batch.id != id)
                continue;
            if (const std::optional<journal::Batch> read = journal::readBatch(batch.path))
                for (const journal::PlanEntry& entry : read->plan)
                    renames.add(entry);
            break;
        }
    }
    return renames;
}

bool Session::check() {
    return !m_running.isRunning() &&
           start(std::make_unique<operations::CheckWorker>(m_list, m_undo));
}

bool Session::applyResolved() {
    m_applyError.clear();
    if (m_running.isRunning())
        return false;
    auto journal = openJournal(journal::BatchKind::Resolved, m_applyError);
    if (!journal)
        return false;
    auto worker = std::make_unique<operations::ResolvedApplyWorker>(m_list, m_undo);
    worker->setJournal(std::move(journal));
    return start(std::move(worker));
}

bool Session::undoApply(const std::optional<std::string>& batchId) {
    m_undoError.clear();
    if (m_running.isRunning())
        return false;
    const std::string folder = journal::journalFolder();
    const std::optional<journal::BatchSummary> chosen =
        batchToUndo(journal::listBatchHeads(folder), batchId, &m_undoError);
    if (!chosen)
        return false;
    std::optional<journal::Batch> batch = journal::readBatch(chosen->path, &m_undoError);
    if (!batch)
        return false;
    // As with an apply, an undo that cannot be journalled is not started.
    auto journal = openJournal(journal::BatchKind::Undo, m_undoError, chosen->id);
    if (!journal)
        return false;
    m_undoResult = std::make_shared<operations::UndoResult>();
    return start(std::make_unique<operations::UndoApplyWorker>(m_list, m_undo, std::move(*batch),
                                                               std::move(journal), m_undoResult));
}

bool Session::findDuplicates() {
    return !m_running.isRunning() &&
           start(std::make_unique<operations::DuplicatesWorker>(m_list, m_undo));
}

void Session::deleteEntries() {
    filelist::deleteListItems(m_list, m_undo);
    entriesChanged();
}

int Session::deleteFiles(const filelist::AskDelete& ask) {
    const int deleted = operations::deleteFiles(m_list, m_undo, ask);
    entriesChanged();
    return deleted;
}

void Session::crop() {
    filelist::cropSelection(m_list, m_undo);
    entriesChanged();
}

void Session::removeDead() {
    filelist::removeInvalidItems(m_list, m_undo);
    entriesChanged();
}

void Session::revertNames() {
    filelist::revertChanges(m_list, m_undo);
    namesChanged();
}

void Session::normalizeNames() {
    filelist::normalizeNames(m_list, m_undo);
    namesChanged();
}

void Session::reloadTags() {
    operations::reloadTags(m_list, m_undo);
}

void Session::clearReports() {
    filelist::clearReports(m_list, m_undo);
}

void Session::clearList() {
    filelist::clearFileList(m_list, m_undo);
    entriesChanged();
}

void Session::undoLast() {
    m_undo.undo();
    namesChanged();
    entriesChanged();
}

void Session::sortBy(filelist::ListColumn column) {
    if (m_running.isRunning() || static_cast<int>(column) < 0 ||
        static_cast<int>(column) >= filelist::ListColumnCount)
        return;
    filelist::sortByColumn(m_list, m_directions, column);
}

void Session::sortNatural() {
    if (!m_running.isRunning())
        m_list.sortNatural();
}

} // namespace morwick::session

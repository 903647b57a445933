#pragma once

// One session of work on a file list, for the window and the command-line tool alike: the
// list, its undo history, the engine the operations are set up with and the one running
// operation. Each operation is one call with one argument type; a run takes its own setup from
// the engine when it starts, so the engine may be changed or read while it works.
//
// Every call belongs to the owner thread, but for requestStop and isRunning (any thread).

#include "engine/SearchEngine.h"
#include "filelist/FileList.h"
#include "filelist/ListCommands.h"
#include "filelist/ListSort.h"
#include "filelist/UndoHistory.h"
#include "filelist/WorkPart.h"
#include "operations/RunningOperation.h"
#include "operations/UndoResult.h"
#include "operations/UnfinishedRenames.h"
#include "session/OperationArguments.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morwick::operations {
class WorkerHost;
class Worker;
} // namespace morwick::operations

namespace morwick::session {

class SessionObserver;

class Session {
public:
    // host shows the runs; it outlives the session.
    explicit Session(operations::WorkerHost& host);
    // Stops a running worker and waits for the entry in hand before the list goes.
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Observers are added before the first operation and removed after the last; not owned.
    void addObserver(SessionObserver* observer);
    void removeObserver(SessionObserver* observer);
    // A step for every worker before it starts (tests set its hooks).
    void setWorkerSetup(std::function<void(operations::Worker&)> setup) {
        m_workerSetup = std::move(setup);
    }

    filelist::FileList& list() { return m_list; }
    const filelist::FileList& list() const { return m_list; }
    filelist::UndoHistory& undo() { return m_undo; }
    const filelist::UndoHistory& undo() const { return m_undo; }
    // What the next search or insert is set up from; the insert commands read its markers.
    engine::SearchEngine& engine() { return m_engine; }
    const engine::SearchEngine& engine() const { return m_engine; }

    // The operations. Each is refused (false, nothing changed) while another runs.
    bool add(const AddArguments& args);
    bool search(const SearchArgs& args);
    bool changeNames(const operations::InsertDeleteCaseArgs& args);
    bool apply();
    // Why the last apply() or applyResolved() was refused when the journal could not be written
    // ("<path>: <reason>"); empty after an apply that started or was refused for a running one.
    const std::string& applyError() const { return m_applyError; }
    // What apply would do, in the reports; the disk is only looked at.
    bool check();
    // Applies the changes with the batch's chains and cycles resolved; journalled as apply() is.
    bool applyResolved();
    // Takes back an applied batch (operations/UndoApplyWorker.h): the one of that id, or the
    // newest not undone yet (session/UndoChoice.h). Refused while another operation runs, and
    // with the reason in undoError() when there is no such batch, or the journal cannot be read
    // or the undo's own batch cannot be written.
    bool undoApply(const std::optional<std::string>& batchId = std::nullopt);
    const std::string& undoError() const { return m_undoError; }
    // What the last undo did; to be read once its run has ended.
    const operations::UndoResult& undoResult() const { return *m_undoResult; }
    bool findDuplicates();
    // Starts a worker made elsewhere as the running operation.
    bool start(std::unique_ptr<operations::Worker> worker);

    bool isRunning() const { return m_running.isRunning(); }
    void requestStop() { m_running.requestStop(); }
    void wait() { m_running.wait(); }
    void stopAndWait() { m_running.stopAndWait(); }
    void reap() { m_running.reap(); }

    // The list commands, each with its undo step. The program keeps them from a run (its
    // commands are disabled meanwhile), but for sortBy, which refuses itself.
    void deleteEntries();
    // Asks about each selected entry; returns the number of files deleted.
    int deleteFiles(const filelist::AskDelete& ask);
    void crop();
    void removeDead();
    void revertNames();
    // "Normalize Unicode (NFC)" on the selected names.
    void normalizeNames();
    void reloadTags();
    void clearReports();
    void clearList();
    void undoLast();
    // Each column in its own direction.
    void sortBy(filelist::ListColumn column);
    // By file name in natural order; refused while an operation runs.
    void sortNatural();
    const filelist::SortDirections& sortDirections() const { return m_directions; }
    // Also while an operation runs.
    void selectAll() { filelist::selectAllEntries(m_list); }
    void invertSelection() { filelist::invertSelection(m_list); }
    std::optional<Text> copyText(filelist::CopyWhat what) const {
        return filelist::copyEntryText(m_list, what);
    }

private:
    static operations::UnfinishedRenames unfinishedRenames(const std::string& folder);
    void entriesChanged();
    void namesChanged();
    void undoChanged();

    filelist::FileList m_list;
    filelist::UndoHistory m_undo;
    engine::SearchEngine m_engine;
    filelist::SortDirections m_directions;
    std::vector<SessionObserver*> m_observers;
    std::function<void(operations::Worker&)> m_workerSetup;
    std::string m_applyError;
    std::string m_undoError;
    std::shared_ptr<operations::UndoResult> m_undoResult;
    operations::RunningOperation
        m_running; // last: stops and waits for a worker before the rest goes
};

} // namespace morwick::session

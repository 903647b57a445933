#pragma once

// One session of work on a file list, for the window and the command-line tool alike: the
// list, its undo history, the engine the operations are set up with and the one running
// operation. Each operation is one call with one argument type; a run takes its own setup from
// the engine when it starts, so the engine may be changed or read while it works.
//
// Every call belongs to the owner thread, but for RequestStop and IsRunning (any thread).

#include "engine/SearchEngine.h"
#include "filelist/FileList.h"
#include "filelist/ListCommands.h"
#include "filelist/ListSort.h"
#include "filelist/UndoHistory.h"
#include "filelist/WorkPart.h"
#include "operations/RunningOperation.h"
#include "session/OperationArguments.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ISessionObserver;
class IWorkerHost;
class TZbThread;

class TSession {
public:
    // host shows the runs; it outlives the session.
    explicit TSession(IWorkerHost& host);
    // Stops a running worker and waits for the entry in hand before the list goes.
    ~TSession();
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;

    // Observers are added before the first operation and removed after the last; not owned.
    void AddObserver(ISessionObserver* observer);
    void RemoveObserver(ISessionObserver* observer);
    // A step for every worker before it starts (tests set its hooks).
    void SetWorkerSetup(std::function<void(TZbThread&)> setup) { workerSetup_ = std::move(setup); }

    TFileList& List() { return list_; }
    const TFileList& List() const { return list_; }
    TZbUndo& Undo() { return undo_; }
    const TZbUndo& Undo() const { return undo_; }
    // What the next search or insert is set up from; the insert commands read its markers.
    TZbSearchEngine& Engine() { return engine_; }
    const TZbSearchEngine& Engine() const { return engine_; }

    // The operations. Each is refused (false, nothing changed) while another runs.
    bool Add(const TAddArguments& args);
    bool Search(const TSearchArgs& args, TWorkMode workMode);
    bool ChangeNames(const TIdcArguments& args, TWorkMode workMode);
    bool Apply();
    bool FindDuplicates();
    // Starts a worker made elsewhere as the running operation.
    bool Start(std::unique_ptr<TZbThread> worker);

    bool IsRunning() const { return running_.IsRunning(); }
    void RequestStop() { running_.RequestStop(); }
    void Wait() { running_.Wait(); }
    void StopAndWait() { running_.StopAndWait(); }
    void Reap() { running_.Reap(); }

    // The list commands, each with its undo step. The program keeps them from a run (its
    // commands are disabled meanwhile), but for SortBy, which refuses itself.
    void DeleteEntries();
    // Asks about each selected entry; returns the number of files deleted.
    int DeleteFiles(const TAskDelete& ask);
    void Crop();
    void RemoveDead();
    void RevertNames();
    void ReloadTags();
    void ClearReports();
    void ClearList();
    void UndoLast();
    // Each column in its own direction.
    void SortBy(TListColumn column);
    // Also while an operation runs.
    void SelectAll() { SelectAllEntries(list_); }
    void InvertSelection() { ::InvertSelection(list_); }
    std::optional<TText> CopyText(TCopyWhat what) const { return CopyEntryText(list_, what); }

private:
    void EntriesChanged();
    void NamesChanged();
    void UndoChanged();

    TFileList list_;
    TZbUndo undo_;
    TZbSearchEngine engine_;
    TSortDirections directions_;
    std::vector<ISessionObserver*> observers_;
    std::function<void(TZbThread&)> workerSetup_;
    TZbRunningOperation running_; // last: stops and waits for a worker before the rest goes
};

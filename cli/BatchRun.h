#pragma once

// One run of the tool: a session over one list, and the operations of the command line started
// one after the other, each with what the window's command or panel start button hands it, and
// each waited for.

#include "cli/CliOptions.h"
#include "cli/HeadlessHost.h"
#include "cli/NamesBefore.h"
#include "cli/PathArguments.h"
#include "cli/PlanFile.h"
#include "session/Session.h"

#include <atomic>

namespace morwick::cli {

class ProgressLine;

class BatchRun {
public:
    explicit BatchRun(ProgressLine& progress);

    // "Add file(s)..." for a file, "Add folder..." or with recursive "Add folder tree..." for a
    // folder.
    void add(const AddRequest& request, bool recursive);
    // The plan's files, added as "Add file(s)..." adds them, each given its planned name.
    void addPlan(const PlanFiles& plan);
    // An operation of a panel over the whole list, with the ticks of options. As in the window,
    // nothing starts while the list is empty.
    void run(const CliOperation& operation, const CliOptions& options);
    // Sorts the list as --sort says, ascending (the first click on a column).
    void sort(CliOptions::Sort sort);
    // "Apply Changes".
    void apply();
    // "Check Changes".
    void check();
    // "Apply Changes, Resolving Chains and Swaps".
    void applyResolved();
    // Takes back the batch of that id, or the newest not undone; the list then holds the
    // batch's files that had moved (cli/UndoRecords.h). False, with the reason in undoError(),
    // when the undo was refused before it started.
    bool undoApply(const std::optional<std::string>& batchId);
    const std::string& undoError() const { return m_undoError; }

    // Any thread: stops the running operation after the entry in hand and every later one before
    // it starts.
    void interrupt();
    bool interrupted() const { return m_interrupted.load(); }

    const filelist::FileList& list() const { return m_session.list(); }
    // The names on disk before the run's first rename; every operation that renames files
    // keeps them first.
    const NamesBefore& namesBefore() const { return m_namesBefore; }
    // Entries whose state image is 2 (failed).
    int failedCount() const;
    // Folders that the adds could not read (each was named on standard error).
    int unreadFolderCount() const { return m_host.unreadFolderCount(); }
    bool anyRunFailed() const { return m_host.anyRunFailed(); }
    // Why the apply was refused before it renamed anything: the journal could not be written
    // ("<path>: <reason>"); empty otherwise.
    const std::string& journalError() const { return m_journalError; }

private:
    std::string m_journalError;
    std::string m_undoError;
    // Waits for the operation that start started, under the label shown while it runs.
    void run(const char* label, bool countsFiles, const std::function<bool()>& start);

    HeadlessHost m_host;
    NamesBefore m_namesBefore;
    std::atomic<bool> m_interrupted{false};
    session::Session m_session; // last: stops and waits for a worker before the host goes
};

} // namespace morwick::cli

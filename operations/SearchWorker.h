#pragma once

// Search, or search and replace, over the work parts of the list's names (or of the selected
// ones). A replacing run keeps one undo step of every entry it visits.

#include "filelist/FileEntry.h"
#include "filelist/WorkPart.h"
#include "operations/ListWorker.h"

#include <memory>
#include <optional>

namespace morwick::engine {
class SearchEngine;
struct SearchSetup;
} // namespace morwick::engine

namespace morwick::operations {

class SearchWorker : public ListWorker {
public:
    // engine is set up by the caller (pattern, switches, replacement) and used by this run only
    // until it ends; it is not owned. workMode cannot change while an operation runs.
    SearchWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                 engine::SearchEngine& engine, filelist::WorkMode workMode, bool selectionOnly,
                 bool replaceMode);
    // The run searches with an engine of its own built from setup, which it keeps.
    SearchWorker(filelist::FileList& list, filelist::UndoHistory& undo,
                 std::shared_ptr<const engine::SearchSetup> setup, filelist::WorkMode workMode,
                 bool selectionOnly, bool replaceMode);
    ~SearchWorker() override;

    // What the run was set up with; null when it was handed an engine.
    const engine::SearchSetup* setup() const { return m_setup.get(); }

protected:
    void prepare() override;
    void execute() override;

private:
    void searchEntry(int index);
    void setEntryValues(int index);
    TextView replacesMade(int count);
    TextView resultsFound(int count);

    std::shared_ptr<const engine::SearchSetup> m_setup;
    std::unique_ptr<engine::SearchEngine> m_ownEngine;
    engine::SearchEngine& m_engine;
    filelist::WorkMode m_workMode;
    bool m_selectionOnly;
    bool m_replaceMode;
    bool m_eagerValues = true;
    bool m_needsFileTime = false;
    int m_lastReplaced = -1; // the entry whose values are owed, when they are set at the end
    filelist::EntrySnapshot m_entry; // the entry in hand, its room kept from entry to entry
    Text m_before;                   // the work part being searched
    int m_replacesCount = -1;
    Text m_replacesText;
    int m_resultsCount = -1;
    Text m_resultsText;
};

} // namespace morwick::operations

#pragma once

// Search, or search and replace, over the work parts of the list's names (or of the selected
// ones). A replacing run keeps one undo step of every entry it visits.

#include "filelist/FileEntry.h"
#include "filelist/WorkPart.h"
#include "operations/ListWorker.h"

#include <memory>

class TZbSearchEngine;
struct TSearchSetup;

class ThrSearch : public TZbListWorker {
public:
    // engine is set up by the caller (pattern, switches, replacement) and used by this run only
    // until it ends; it is not owned. workMode cannot change while an operation runs.
    ThrSearch(TFileList& list, TZbUndo& undo, TZbSearchEngine& engine, TWorkMode workMode,
              bool selectionOnly, bool replaceMode);
    // The run searches with an engine of its own built from setup, which it keeps.
    ThrSearch(TFileList& list, TZbUndo& undo, std::shared_ptr<const TSearchSetup> setup,
              TWorkMode workMode, bool selectionOnly, bool replaceMode);
    ~ThrSearch() override;

    // What the run was set up with; null when it was handed an engine.
    const TSearchSetup* Setup() const { return setup_.get(); }

protected:
    void Prepare() override;
    void Execute() override;

private:
    void SearchEntry(int index);
    void SetEntryValues(int index);
    void SetEntryValues(int index, const TEntrySnapshot& entry);
    TTextView ReplacesMade(int count);
    TTextView ResultsFound(int count);

    std::shared_ptr<const TSearchSetup> setup_;
    std::unique_ptr<TZbSearchEngine> ownEngine_;
    TZbSearchEngine& engine_;
    TWorkMode workMode_;
    bool selectionOnly_;
    bool replaceMode_;
    bool eagerValues_ = true;
    int lastReplaced_ = -1; // the entry whose values are owed, when they are set at the end
    TEntrySnapshot entry_;  // the entry in hand, its room kept from entry to entry
    TText before_;          // the work part being searched
    int replacesCount_ = -1;
    TText replacesText_;
    int resultsCount_ = -1;
    TText resultsText_;
};

#include "operations/ThrSearch.h"

#include "engine/SearchEngine.h"
#include "engine/SearchSetup.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"

ThrSearch::ThrSearch(TFileList& list, TZbUndo& undo, TZbSearchEngine& engine, TWorkMode workMode,
                     bool selectionOnly, bool replaceMode)
    : TZbListWorker(list, undo), engine_(engine), workMode_(workMode),
      selectionOnly_(selectionOnly), replaceMode_(replaceMode) {}

ThrSearch::ThrSearch(TFileList& list, TZbUndo& undo, std::shared_ptr<const TSearchSetup> setup,
                     TWorkMode workMode, bool selectionOnly, bool replaceMode)
    : TZbListWorker(list, undo), setup_(std::move(setup)), ownEngine_(EngineFor(*setup_)),
      engine_(*ownEngine_), workMode_(workMode), selectionOnly_(selectionOnly),
      replaceMode_(replaceMode) {}

ThrSearch::~ThrSearch() = default;

void ThrSearch::Prepare() {
    // A search only changes no name, so it leaves no undo step.
    if (replaceMode_)
        Undo().BeginStep(List(), TUndoKind::ListChanges);
    SetProgressMaximum(List().Count());
}

void ThrSearch::Execute() {
    if (replaceMode_)
        engine_.Params().SyncKeys(engine_.ParameterKeys());
    // Without parameters in the replacement nothing reads the entries' values while the run
    // goes on (unless an event handler does), so only the last replaced entry's are set, at
    // the end, leaving the parameters as setting them for every entry would.
    eagerValues_ = engine_.UseParams() || engine_.HasEventHandlers();
    lastReplaced_ = -1;
    // The loop records every entry from the first it visits to the last: room for all at once.
    if (const int first = selectionOnly_ ? List().CurrentIndex() : 0; replaceMode_ && first >= 0)
        Undo().ReserveEntries(List().Count() - first);
    RunEntryLoop(selectionOnly_, replaceMode_, [this](int index) { SearchEntry(index); });
    if (lastReplaced_ >= 0)
        SetEntryValues(lastReplaced_);
}

// Most entries report the same count: the text is made again only when the count changes.
TTextView ThrSearch::ReplacesMade(int count) {
    if (count != replacesCount_) {
        replacesText_ = reports::ReplacesMade(count);
        replacesCount_ = count;
    }
    return replacesText_;
}

TTextView ThrSearch::ResultsFound(int count) {
    if (count != resultsCount_) {
        resultsText_ = reports::ResultsFound(count);
        resultsCount_ = count;
    }
    return resultsText_;
}

void ThrSearch::SetEntryValues(int index) {
    if (const auto entry = List().Entry(index))
        engine_.Params().SetEntryValues(entry->TagRecord.get(), entry->OriginalName, index,
                                        entry->FolderText());
}

void ThrSearch::SetEntryValues(int index, const TEntrySnapshot& entry) {
    if (entry.Id != NoEntry)
        engine_.Params().SetEntryValues(entry.TagRecord.get(), entry.OriginalName, index,
                                        entry.FolderText());
}

void ThrSearch::SearchEntry(int index) {
    TFileList& list = List();
    TText& before = before_; // its room kept from entry to entry
    list.Snapshot(index, entry_);
    before.assign(WorkPartView(entry_.Name, workMode_));
    engine_.AssignText(before);
    engine_.Search();
    const int found = engine_.Count();
    if (!replaceMode_) {
        list.SetReport(index, ResultsFound(found),
                       found > 0 ? TStateImage::Done : TStateImage::Failed);
        return;
    }
    if (found == 0) {
        list.SetReport(index, ReplacesMade(0), TStateImage::Failed);
        return;
    }
    // Parameters take part in the replacement only, so they are set after the search.
    if (eagerValues_)
        SetEntryValues(index, entry_);
    else
        lastReplaced_ = index;
    engine_.Replace();
    const TText& after = engine_.Text();
    TEntryOutcome outcome(ReplacesMade(engine_.Count()),
                          after != before ? TStateImage::Done : TStateImage::Unchanged);
    outcome.WorkPart = after;
    outcome.WorkMode = workMode_;
    list.WriteOutcome(index, outcome);
}

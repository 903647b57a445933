#include "operations/ThrSearch.h"

#include "engine/SearchEngine.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"

ThrSearch::ThrSearch(TFileList& list, TZbUndo& undo, TZbSearchEngine& engine, TWorkMode workMode,
                     bool selectionOnly, bool replaceMode)
    : TZbListWorker(list, undo), engine_(engine), workMode_(workMode),
      selectionOnly_(selectionOnly), replaceMode_(replaceMode) {}

void ThrSearch::Prepare() {
    // A search only changes no name, so it leaves no undo step.
    if (replaceMode_)
        Undo().BeginStep(List(), TUndoKind::ListChanges);
    SetProgressMaximum(List().Count());
}

void ThrSearch::Execute() {
    if (replaceMode_)
        engine_.Params().SyncKeys(engine_.ParameterKeys());
    RunEntryLoop(selectionOnly_, replaceMode_, [this](int index) { SearchEntry(index); });
}

void ThrSearch::SearchEntry(int index) {
    TFileList& list = List();
    const TText before = list.GetWorkPart(index, workMode_);
    engine_.SetText(before);
    engine_.Search();
    const int found = engine_.Count();
    if (!replaceMode_) {
        list.SetReport(index, reports::ResultsFound(found),
                       found > 0 ? TStateImage::Done : TStateImage::Failed);
        return;
    }
    if (found == 0) {
        list.SetReport(index, reports::ReplacesMade(0), TStateImage::Failed);
        return;
    }
    // Parameters take part in the replacement only, so they are set after the search.
    if (const auto entry = list.Entry(index))
        engine_.Params().SetEntryValues(entry->TagRecord.get(), entry->OriginalName, index,
                                        entry->FolderText());
    engine_.Replace();
    const TText after = engine_.Text();
    list.SetWorkPart(index, workMode_, after);
    list.SetReport(index, reports::ReplacesMade(engine_.Count()),
                   after != before ? TStateImage::Done : TStateImage::Unchanged);
}

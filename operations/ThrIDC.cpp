#include "operations/ThrIDC.h"

#include "engine/SearchEngine.h"
#include "engine/SearchSetup.h"
#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"
#include "operations/Reports.h"

#include <algorithm>

ThrIDC::ThrIDC(TFileList& list, TZbUndo& undo, TZbSearchEngine& engine, TWorkMode workMode,
               TIdcArguments arguments)
    : TZbListWorker(list, undo), engine_(engine), workMode_(workMode),
      arguments_(std::move(arguments)) {
    if (arguments_.SmallWords)
        smallWords_ = *arguments_.SmallWords;
    arguments_.SmallWords = nullptr;
}

ThrIDC::ThrIDC(TFileList& list, TZbUndo& undo, std::shared_ptr<const TSearchSetup> setup,
               TWorkMode workMode, TIdcArguments arguments)
    : TZbListWorker(list, undo), setup_(std::move(setup)), ownEngine_(EngineFor(*setup_)),
      engine_(*ownEngine_), workMode_(workMode), arguments_(std::move(arguments)) {
    if (arguments_.SmallWords)
        smallWords_ = *arguments_.SmallWords;
    arguments_.SmallWords = nullptr;
}

ThrIDC::~ThrIDC() = default;

void ThrIDC::Prepare() {
    engine_.Params().SyncKeys(engine_.ParameterKeys());
    Undo().BeginStep(List(), TUndoKind::ListChanges);
    SetProgressMaximum(List().Count());
}

void ThrIDC::Execute() {
    // Arguments that fit no name end the run before it starts, silently.
    switch (arguments_.Mode) {
    case TIdcMode::Insert:
        if (arguments_.InsertText.empty() || arguments_.Border1.Value < 0)
            return;
        break;
    case TIdcMode::Delete:
        if (arguments_.Border1.Value < 0 || arguments_.Border2.Value < 0)
            return;
        break;
    case TIdcMode::ChangeCase:
        break;
    }
    // The loop records every entry from the first it visits to the last: room for all at once.
    if (const int first = arguments_.SelectionOnly ? List().CurrentIndex() : 0; first >= 0)
        Undo().ReserveEntries(List().Count() - first);
    RunEntryLoop(arguments_.SelectionOnly, true, [this](int index) { ChangeEntry(index); });
}

void ThrIDC::ChangeEntry(int index) {
    TFileList& list = List();
    const TEntrySnapshot entry = list.Snapshot(index);
    TText text(WorkPartView(entry.Name, workMode_));
    if (arguments_.Mode == TIdcMode::ChangeCase) {
        text = ChangeCase(text, arguments_.CaseMode, smallWords_ ? &*smallWords_ : nullptr);
        TEntryOutcome outcome(reports::ChangedCase, TStateImage::Done);
        outcome.WorkPart = text;
        outcome.WorkMode = workMode_;
        list.WriteOutcome(index, outcome);
        return;
    }
    TText report;
    TStateImage image = TStateImage::None;
    TEntryOutcome outcome;
    if (InsertOrDelete(index, entry, text, report, image)) {
        outcome.WorkPart = text;
        outcome.WorkMode = workMode_;
    }
    outcome.Report = report;
    outcome.StateImage = image;
    list.WriteOutcome(index, outcome);
}

bool ThrIDC::InsertOrDelete(int index, const TEntrySnapshot& entry, TText& text, TText& report,
                            TStateImage& image) {
    const auto reportAs = [&](TTextView text, TStateImage state) {
        report.assign(text);
        image = state;
    };
    const auto length = static_cast<std::int64_t>(text.size());
    const std::int64_t p1 = BorderToPos(arguments_.Border1, text);
    const std::int64_t p2 = BorderToPos(arguments_.Border2, text);
    const auto outside = [length](std::int64_t p) { return p < 1 || p > length + 1; };
    if (outside(p1) || outside(p2)) {
        reportAs(reports::BordersOutOfRange, TStateImage::Failed);
        return false;
    }
    if (arguments_.Mode == TIdcMode::Delete) {
        if (p1 == p2) {
            reportAs(reports::RangeEmpty, TStateImage::Unchanged);
            return true;
        }
        const std::int64_t start = std::min(p1, p2);
        const std::int64_t count = std::max(p1, p2) - start;
        text.erase(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
        reportAs(reports::Deleted(count, start), TStateImage::Done);
        return true;
    }
    TText insert = arguments_.InsertText;
    if (engine_.UseParams()) {
        if (entry.Id != NoEntry) {
            engine_.Params().SetItemValues(entry.TagRecord.get(), entry.Name, index,
                                           entry.FolderText());
            insert = engine_.Params().Expand(insert);
        }
    }
    text.insert(static_cast<std::size_t>(p1 - 1), insert);
    reportAs(reports::InsertedAt(p1), TStateImage::Done);
    return true;
}

#include "cli/BatchRun.h"

#include "operations/ThrAddFiles.h"
#include "operations/ThrAddFolder.h"
#include "operations/ThrApply.h"
#include "operations/ThrDuplicates.h"
#include "operations/ThrIDC.h"
#include "operations/ThrSearch.h"
#include "text/ChangeCase.h"

TBatchRun::TBatchRun(TProgressLine& progress) : host_(list_, progress), running_(host_) {
    // As the window sets its engine up when it is created.
    engine_.SetParameterKeys(StandardParameterKeys());
    engine_.Params().SyncKeys(engine_.ParameterKeys());
}

void TBatchRun::Start(std::unique_ptr<TZbThread> worker, const char* label, bool countsFiles) {
    if (interrupted_.load())
        return;
    host_.SetOperation(label, countsFiles);
    running_.Start(std::move(worker));
    // An interrupt that came while the worker was being started found nothing to stop.
    if (interrupted_.load())
        running_.RequestStop();
    running_.Wait();
    // Nothing is ever undone here; a step over a million entries is memory better given back.
    undo_.Clear();
}

void TBatchRun::Add(const TAddRequest& request, bool recursive) {
    if (!request.IsFolder) {
        Start(std::make_unique<ThrAddFiles>(list_, undo_, std::vector<TText>{request.Path}),
              "Adding file", true);
    } else if (recursive) {
        Start(std::make_unique<ThrAddFolder>(list_, undo_, request.Path, true),
              "Adding folder tree", true);
    } else {
        Start(std::make_unique<ThrAddFolder>(list_, undo_, request.Path, false), "Adding folder",
              true);
    }
}

void TBatchRun::SetUpSearch(const TCliOperation& operation, const TCliOptions& options,
                            bool replace) {
    engine_.SetFindWhat(operation.Pattern);
    engine_.SetMatchCase(options.MatchCase);
    engine_.SetWholeWords(options.WholeWords);
    engine_.SetUseWildcards(options.Wildcards);
    if (replace)
        engine_.SetReplaceWith(operation.Text);
    // The window's search only keeps these two from its previous replace; on the command line
    // the ticks hold for every operation, so a search sees them too.
    engine_.SetUseParams(options.Params);
    engine_.SetUseVars(options.Vars);
}

void TBatchRun::Run(const TCliOperation& operation, const TCliOptions& options) {
    if (list_.Count() == 0)
        return;
    TIdcArguments idc;
    switch (operation.Kind) {
    case TCliOperationKind::Find:
        SetUpSearch(operation, options, false);
        Start(std::make_unique<ThrSearch>(list_, undo_, engine_, options.Part, false, false),
              "Searching", false);
        return;
    case TCliOperationKind::Replace:
        SetUpSearch(operation, options, true);
        Start(std::make_unique<ThrSearch>(list_, undo_, engine_, options.Part, false, true),
              "Replacing", false);
        return;
    case TCliOperationKind::Insert:
        engine_.SetUseParams(options.Params);
        idc.Mode = TIdcMode::Insert;
        idc.InsertText = operation.Text;
        idc.Border1 = operation.Border1;
        idc.Border2 = operation.Border1;
        Start(std::make_unique<ThrIDC>(list_, undo_, engine_, options.Part, idc), "Inserting",
              false);
        return;
    case TCliOperationKind::Delete:
        engine_.SetUseParams(false);
        idc.Mode = TIdcMode::Delete;
        idc.Border1 = operation.Border1;
        idc.Border2 = operation.Border2;
        Start(std::make_unique<ThrIDC>(list_, undo_, engine_, options.Part, idc), "Deleting",
              false);
        return;
    case TCliOperationKind::Case:
        idc.Mode = TIdcMode::ChangeCase;
        idc.CaseMode = operation.CaseMode;
        idc.SmallWords = &CaseSmallWords();
        Start(std::make_unique<ThrIDC>(list_, undo_, engine_, options.Part, idc), "Changing case",
              false);
        return;
    case TCliOperationKind::Duplicates:
        Start(std::make_unique<ThrDuplicates>(list_, undo_), "Finding duplicates", false);
        return;
    }
}

void TBatchRun::Apply() {
    if (list_.Count() == 0)
        return;
    Start(std::make_unique<ThrApply>(list_, undo_), "Applying changes", false);
}

void TBatchRun::Interrupt() {
    interrupted_.store(true);
    running_.RequestStop();
}

int TBatchRun::FailedCount() const {
    int failed = 0;
    const int count = list_.Count();
    for (int i = 0; i < count; ++i)
        if (list_.StateImage(i) == TStateImage::Failed)
            ++failed;
    return failed;
}

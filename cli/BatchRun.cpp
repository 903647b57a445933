#include "cli/BatchRun.h"

#include "text/ChangeCase.h"

TBatchRun::TBatchRun(TProgressLine& progress) : host_(progress), session_(host_) {
    host_.SetList(session_.List());
}

void TBatchRun::Run(const char* label, bool countsFiles, const std::function<bool()>& start) {
    if (interrupted_.load())
        return;
    host_.SetOperation(label, countsFiles);
    start();
    // An interrupt that came while the worker was being started found nothing to stop.
    if (interrupted_.load())
        session_.RequestStop();
    session_.Wait();
    // Nothing is ever undone here; a step over a million entries is memory better given back.
    session_.Undo().Clear();
}

void TBatchRun::Add(const TAddRequest& request, bool recursive) {
    TAddArguments args;
    const char* label = "Adding file";
    if (!request.IsFolder) {
        args.Files = {request.Path};
    } else {
        args.What = recursive ? TAddWhat::FolderTree : TAddWhat::Folder;
        args.Folder = request.Path;
        label = recursive ? "Adding folder tree" : "Adding folder";
    }
    Run(label, true, [&] { return session_.Add(args); });
}

void TBatchRun::Run(const TCliOperation& operation, const TCliOptions& options) {
    if (session_.List().Count() == 0)
        return;
    const TWorkMode part = options.Part;
    TSearchArgs search;
    search.FindWhat = operation.Pattern;
    search.MatchCase = options.MatchCase;
    search.WholeWords = options.WholeWords;
    search.UseWildcards = options.Wildcards;
    switch (operation.Kind) {
    case TCliOperationKind::Find:
        // The window's search only keeps these two from its previous replace; on the command
        // line the ticks hold for every operation, so a search sees them too.
        session_.Engine().SetUseParams(options.Params);
        session_.Engine().SetUseVars(options.Vars);
        Run("Searching", false, [&] { return session_.Search(search, part); });
        return;
    case TCliOperationKind::Replace:
        search.Replace = TReplaceArgs{operation.Text, options.Params, options.Vars};
        Run("Replacing", false, [&] { return session_.Search(search, part); });
        return;
    case TCliOperationKind::Insert: {
        TIdcArguments idc = TIdcArguments::Insert(operation.Text, operation.Border1);
        idc.UseParams = options.Params;
        Run("Inserting", false, [&] { return session_.ChangeNames(idc, part); });
        return;
    }
    case TCliOperationKind::Delete: {
        TIdcArguments idc = TIdcArguments::Delete(operation.Border1, operation.Border2);
        idc.UseParams = false;
        Run("Deleting", false, [&] { return session_.ChangeNames(idc, part); });
        return;
    }
    case TCliOperationKind::Case: {
        const TIdcArguments idc = TIdcArguments::Case(operation.CaseMode, &CaseSmallWords());
        Run("Changing case", false, [&] { return session_.ChangeNames(idc, part); });
        return;
    }
    case TCliOperationKind::Duplicates:
        Run("Finding duplicates", false, [&] { return session_.FindDuplicates(); });
        return;
    }
}

void TBatchRun::Apply() {
    if (session_.List().Count() == 0)
        return;
    Run("Applying changes", false, [&] { return session_.Apply(); });
}

void TBatchRun::Interrupt() {
    interrupted_.store(true);
    session_.RequestStop();
}

int TBatchRun::FailedCount() const {
    int failed = 0;
    const TFileList& list = session_.List();
    const int count = list.Count();
    for (int i = 0; i < count; ++i)
        if (list.StateImage(i) == TStateImage::Failed)
            ++failed;
    return failed;
}

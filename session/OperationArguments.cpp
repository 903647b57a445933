#include "session/OperationArguments.h"

#include "engine/SearchEngine.h"

void ApplyToEngine(const TSearchArgs& args, TZbSearchEngine& engine) {
    engine.SetFindWhat(args.FindWhat);
    engine.SetMatchCase(args.MatchCase);
    engine.SetWholeWords(args.WholeWords);
    engine.SetUseWildcards(args.UseWildcards);
    if (args.Replace) {
        engine.SetReplaceWith(args.Replace->ReplaceWith);
        engine.SetUseParams(args.Replace->UseParams);
        engine.SetUseVars(args.Replace->UseVars);
    }
}

void ApplyToEngine(const TIdcArguments& args, TZbSearchEngine& engine) {
    if (args.UseParams)
        engine.SetUseParams(*args.UseParams);
}

#include "session/OperationArguments.h"

#include "engine/SearchEngine.h"

namespace morwick::session {

void applyToEngine(const SearchArgs& args, engine::SearchEngine& engine) {
    engine.setFindWhat(args.findWhat);
    engine.setMatchCase(args.matchCase);
    engine.setWholeWords(args.wholeWords);
    engine.setUseWildcards(args.useWildcards);
    if (args.replace) {
        engine.setReplaceWith(args.replace->replaceWith);
        engine.setUseParams(args.replace->useParams);
        engine.setUseVars(args.replace->useVars);
    }
}

void applyToEngine(const operations::InsertDeleteCaseArgs& args, engine::SearchEngine& engine) {
    if (args.useParams)
        engine.setUseParams(*args.useParams);
}

} // namespace morwick::session

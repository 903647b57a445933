#include "session/Preview.h"

#include "engine/SearchEngine.h"
#include "engine/SearchSetup.h"
#include "operations/PartRewrite.h"
#include "operations/Reports.h"

namespace morwick::session {

namespace {

// The engine a run started now would work with: built from the session's setup, as the run's
// is, with args applied as the start applies them.
template <class Args>
std::unique_ptr<engine::SearchEngine> engineAsStarted(const engine::SearchEngine& engine,
                                                      const Args& args) {
    auto own = engine::engineFor(*engine::takeSearchSetup(engine));
    applyToEngine(args, *own);
    return own;
}

Preview renamed(const filelist::EntrySnapshot& entry, filelist::WorkMode mode, TextView part) {
    Preview preview;
    preview.kind = Preview::Kind::Renamed;
    preview.before = entry.name;
    preview.after = filelist::withWorkPart(entry.name, mode, part);
    return preview;
}

Preview reported(const filelist::EntrySnapshot& entry, Preview::Kind kind, TextView report) {
    Preview preview;
    preview.kind = kind;
    preview.before = entry.name;
    preview.report = Text(report);
    return preview;
}

} // namespace

Preview previewSearch(const filelist::FileList& list, int index, const engine::SearchEngine& engine,
                      const SearchArgs& args) {
    const filelist::EntrySnapshot entry = list.snapshot(index);
    // An empty pattern has no parts to find.
    if (entry.id == filelist::NoEntry || args.findWhat.empty())
        return {};
    const auto own = engineAsStarted(engine, args);
    const bool replace = args.replace.has_value();
    const Text before(filelist::workPartView(entry.name, args.workMode));
    const bool needsFileTime =
        own->useParams() && own->params().mentionsFileTime(own->replaceWith());
    const int found = operations::searchPart(*own, before, replace, &entry, index, needsFileTime);
    if (found == 0)
        return reported(entry, Preview::Kind::NoMatch, {});
    if (!replace)
        return reported(entry, Preview::Kind::Report, operations::reports::resultsFound(found));
    return renamed(entry, args.workMode, own->text());
}

Preview previewChange(const filelist::FileList& list, int index, const engine::SearchEngine& engine,
                      const operations::InsertDeleteCaseArgs& args) {
    const filelist::EntrySnapshot entry = list.snapshot(index);
    if (entry.id == filelist::NoEntry || operations::fitsNoName(args))
        return {};
    const auto own = engineAsStarted(engine, args);
    Text part(filelist::workPartView(entry.name, args.workMode));
    operations::PartChange change;
    const bool needsFileTime = own->useParams() && own->params().mentionsFileTime(args.insertText);
    operations::changePart(args, args.smallWords, *own, entry, index, part, change, {},
                           needsFileTime);
    if (!change.write)
        return reported(entry, Preview::Kind::Report, change.report);
    return renamed(entry, args.workMode, part);
}

} // namespace morwick::session

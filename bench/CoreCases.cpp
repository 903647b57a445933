// Our side of the cases over a real tree, each operation timed inside the process from its
// start to the end of its end steps, with what comes before it done untimed:
//
//   bench_core add FOLDER                    add the tree to an empty list
//   bench_core add-again FOLDER              add it, then time adding it again (first_ms too)
//   bench_core replace FOLDER PATTERN TEXT   add, then time search and replace in name mode
//   bench_core apply FOLDER PATTERN TEXT     add, replace, then time applying the changes
//
// Search and replace runs with wildcards and variables on, as «--wildcards --vars» does. Prints
// "bench: KEY N" lines for bench_measure; the exit status is 1 when the result is not what the case
// expects (nothing added, nothing changed, a rename that failed).

#include "BenchHost.h"
#include "operations/ThrAddFolder.h"
#include "operations/ThrApply.h"
#include "operations/ThrSearch.h"
#include "text/Text.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

void Print(const char* key, double value) {
    std::printf("bench: %s %.3f\n", key, value);
}

double AddTree(TBenchSession& session, const TText& folder) {
    return session.Run(std::make_unique<ThrAddFolder>(session.List, session.Undo, folder, true));
}

double Replace(TBenchSession& session, const char* pattern, const char* text) {
    TZbSearchEngine& engine = session.Engine;
    engine.SetFindWhat(FromUtf8(pattern));
    engine.SetReplaceWith(FromUtf8(text));
    engine.SetUseWildcards(true);
    engine.SetUseVars(true);
    engine.SetUseParams(false);
    return session.Run(std::make_unique<ThrSearch>(session.List, session.Undo, engine,
                                                   TWorkMode::Name, false, true));
}

int Changed(const TFileList& list) {
    int changed = 0;
    for (int i = 0; i < list.Count(); ++i)
        changed += list.Name(i) != list.OriginalName(i) ? 1 : 0;
    return changed;
}

int Tagged(const TFileList& list) {
    int tagged = 0;
    for (int i = 0; i < list.Count(); ++i)
        tagged += list.HasTag(i) ? 1 : 0;
    return tagged;
}

int WithImage(const TFileList& list, TStateImage image) {
    int count = 0;
    for (int i = 0; i < list.Count(); ++i)
        count += list.StateImage(i) == image ? 1 : 0;
    return count;
}

int Usage() {
    std::fprintf(stderr, "usage: bench_core add|add-again FOLDER\n"
                         "       bench_core replace|apply FOLDER PATTERN TEXT\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    const std::string kind = argv[1];
    const bool withPattern = kind == "replace" || kind == "apply";
    if (argc != (withPattern ? 5 : 3))
        return Usage();
    const TText folder = FromUtf8(argv[2]);

    auto session = std::make_unique<TBenchSession>();
    TFileList& list = session->List;
    if (kind == "add") {
        Print("ms", AddTree(*session, folder));
        Print("entries", list.Count());
        Print("tags", Tagged(list));
        return list.Count() > 0 ? 0 : 1;
    }
    if (kind == "add-again") {
        Print("first_ms", AddTree(*session, folder));
        const int count = list.Count();
        Print("ms", AddTree(*session, folder));
        Print("entries", list.Count());
        return count > 0 && list.Count() == count ? 0 : 1;
    }
    if (kind == "replace") {
        AddTree(*session, folder);
        Print("ms", Replace(*session, argv[3], argv[4]));
        Print("entries", list.Count());
        Print("changed", Changed(list));
        return Changed(list) > 0 ? 0 : 1;
    }
    if (kind == "apply") {
        AddTree(*session, folder);
        Replace(*session, argv[3], argv[4]);
        const int changed = Changed(list);
        Print("ms", session->Run(std::make_unique<ThrApply>(list, session->Undo)));
        const int renamed = WithImage(list, TStateImage::Done);
        Print("renamed", renamed);
        Print("failed", WithImage(list, TStateImage::Failed));
        return changed > 0 && renamed == changed ? 0 : 1;
    }
    return Usage();
}

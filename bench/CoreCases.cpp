// Our side of the cases over a real tree, each operation timed inside the process from its
// start to the end of its end steps, with what comes before it done untimed:
//
//   bench_core add FOLDER                    add the tree to an empty list
//   bench_core add-id3v1 FOLDER              the same with "Read ID3v1 tags only", as adds were
//                                            before the richer tags
//   bench_core add-again FOLDER              add it, then time adding it again (first_ms too)
//   bench_core add-names FOLDER              the add of a run that reads no tags, as the tool's
//                                            when its patterns use none
//   bench_core replace FOLDER PATTERN TEXT   add, then time search and replace in name mode
//   bench_core apply FOLDER PATTERN TEXT     add, replace, then time applying the changes
//   bench_core apply-journal FOLDER PATTERN TEXT   the same, writing the journal as the program
//                                            does (into journal::journalFolder())
//   bench_core apply-resolved FOLDER PATTERN TEXT  the same with the resolved apply, journalled
//   bench_core undo FOLDER PATTERN TEXT      add, replace, apply journalled, then time the undo
//                                            of that batch, journalled: reading its journal and
//                                            the reverse moves
//   bench_core check FOLDER PATTERN TEXT     add, replace, then time checking the changes
//   bench_core chain plain|resolved FOLDER N make N files n0..n(N-1) in FOLDER, each to be
//                                            renamed to the next name, and time the renames:
//                                            plain lists the chain from its free end, as
//                                            Apply Changes needs it; resolved from its start
//
// Search and replace runs with wildcards and variables on, as «--wildcards --vars» does. Prints
// "bench: KEY N" lines for bench_measure; the exit status is 1 when the result is not what the case
// expects (nothing added, nothing changed, a rename that failed).

#include "BenchHost.h"
#include "journal/BatchReader.h"
#include "journal/BatchWriter.h"
#include "journal/JournalFolder.h"
#include "metadata/FileTags.h"
#include "operations/AddFolderWorker.h"
#include "operations/ApplyWorker.h"
#include "operations/CheckWorker.h"
#include "operations/EntryFiles.h"
#include "operations/ResolvedApplyWorker.h"
#include "operations/SearchWorker.h"
#include "operations/UndoApplyWorker.h"
#include "text/Text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::operations;

namespace {

void print(const char* key, double value) {
    std::printf("bench: %s %.3f\n", key, value);
}

double addTree(BenchSession& session, const Text& folder) {
    return session.run(std::make_unique<AddFolderWorker>(session.list, session.undo, folder, true));
}

double replace(BenchSession& session, const char* pattern, const char* text) {
    SearchEngine& engine = session.engine;
    engine.setFindWhat(fromUtf8(pattern));
    engine.setReplaceWith(fromUtf8(text));
    engine.setUseWildcards(true);
    engine.setUseVars(true);
    engine.setUseParams(false);
    return session.run(std::make_unique<SearchWorker>(session.list, session.undo, engine,
                                                      WorkMode::Name, false, true));
}

int changed(const FileList& list) {
    int theChanged = 0;
    for (int i = 0; i < list.count(); ++i)
        theChanged += list.name(i) != list.originalName(i) ? 1 : 0;
    return theChanged;
}

int tagged(const FileList& list) {
    int theTagged = 0;
    for (int i = 0; i < list.count(); ++i)
        theTagged += list.hasTag(i) ? 1 : 0;
    return theTagged;
}

int withImage(const FileList& list, StateImage image) {
    int count = 0;
    for (int i = 0; i < list.count(); ++i)
        count += list.stateImage(i) == image ? 1 : 0;
    return count;
}

int usage() {
    std::fprintf(stderr, "usage: bench_core add|add-id3v1|add-again|add-names FOLDER\n"
                         "       bench_core replace|apply|apply-journal|apply-resolved|undo|check "
                         "FOLDER PATTERN TEXT\n"
                         "       bench_core chain plain|resolved FOLDER N\n");
    return 2;
}

// One chain of count renames, n(i) to n(i+1); the files are made first, untimed.
int chain(const std::string& way, const std::string& folder, int count) {
    std::filesystem::create_directories(folder);
    const std::string base = folder.ends_with('/') ? folder : folder + "/";
    const auto chainName = [](int i) {
        std::string name(1, 'n');
        name += std::to_string(i);
        return name;
    };
    for (int i = 0; i < count; ++i)
        std::ofstream(base + chainName(i));
    auto session = std::make_unique<BenchSession>();
    FileList& list = session->list;
    const bool resolved = way == "resolved";
    for (int k = 0; k < count; ++k) {
        const int i = resolved ? k : count - 1 - k;
        addFileEntry(list, fromUtf8(base + chainName(i)), 0, 0);
        list.setName(k, fromUtf8(chainName(i + 1)));
    }
    std::unique_ptr<Worker> worker;
    if (resolved)
        worker = std::make_unique<ResolvedApplyWorker>(list, session->undo);
    else
        worker = std::make_unique<ApplyWorker>(list, session->undo);
    print("ms", session->run(std::move(worker)));
    const int renamed = withImage(list, StateImage::Done);
    print("renamed", renamed);
    return renamed == count ? 0 : 1;
}

// A batch opened as the session opens it, before the run; null, said why, when it cannot be.
std::unique_ptr<journal::BatchWriter> openJournal(journal::BatchHeader header) {
    auto journal = std::make_unique<journal::BatchWriter>();
    if (!journal->open(journal::journalFolder(), std::move(header))) {
        std::fprintf(stderr, "bench_core: %s\n", journal->error().c_str());
        return nullptr;
    }
    return journal;
}

// The list's changes applied the resolved way, journalled; timed.
int resolvedCase(BenchSession& session) {
    FileList& list = session.list;
    const int theChanged = changed(list);
    journal::BatchHeader header;
    header.kind = journal::BatchKind::Resolved;
    auto journal = openJournal(header);
    if (!journal)
        return 1;
    auto worker = std::make_unique<ResolvedApplyWorker>(list, session.undo);
    worker->setJournal(std::move(journal));
    print("ms", session.run(std::move(worker)));
    const int renamed = withImage(list, StateImage::Done);
    print("renamed", renamed);
    print("failed", withImage(list, StateImage::Failed));
    return theChanged > 0 && renamed == theChanged ? 0 : 1;
}

// The batch just applied taken back, as Session::undoApply does it: its journal read, the undo's
// own batch opened, the reverse moves; all of it timed.
int undoCase(BenchSession& session) {
    FileList& list = session.list;
    const int theChanged = changed(list);
    journal::BatchHeader header;
    auto journal = openJournal(header);
    if (!journal)
        return 1;
    const std::string path = journal->path();
    auto apply = std::make_unique<ApplyWorker>(list, session.undo);
    apply->setJournal(std::move(journal));
    session.run(std::move(apply));
    if (withImage(list, StateImage::Done) != theChanged || theChanged == 0)
        return 1;

    const auto start = std::chrono::steady_clock::now();
    std::string error;
    std::optional<journal::Batch> batch = journal::readBatch(path, &error);
    if (!batch) {
        std::fprintf(stderr, "bench_core: %s\n", error.c_str());
        return 1;
    }
    journal::BatchHeader undoHeader;
    undoHeader.kind = journal::BatchKind::Undo;
    undoHeader.undoes = batch->header.id;
    auto undoJournal = openJournal(undoHeader);
    if (!undoJournal)
        return 1;
    auto result = std::make_shared<UndoResult>();
    const double readMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double runMs = session.run(std::make_unique<UndoApplyWorker>(
        list, session.undo, std::move(*batch), std::move(undoJournal), result));
    print("ms", readMs + runMs);
    print("read_ms", readMs);
    print("renamed_back", static_cast<double>(result->renamedBack));
    print("left_alone", static_cast<double>(result->leftAlone));
    return result->renamedBack == static_cast<std::size_t>(theChanged) && result->leftAlone == 0
               ? 0
               : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return usage();
    const std::string kind = argv[1];
    if (kind == "chain") {
        const std::string way = argc == 5 ? argv[2] : "";
        if (way != "plain" && way != "resolved")
            return usage();
        return chain(way, argv[3], std::atoi(argv[4]));
    }
    const bool withPattern = kind == "replace" || kind == "apply" || kind == "apply-journal" ||
                             kind == "apply-resolved" || kind == "undo" || kind == "check";
    if (argc != (withPattern ? 5 : 3))
        return usage();
    const Text folder = fromUtf8(argv[2]);

    auto session = std::make_unique<BenchSession>();
    FileList& list = session->list;
    if (kind == "add" || kind == "add-id3v1" || kind == "add-names") {
        metadata::setId3v1Only(kind == "add-id3v1");
        metadata::setTagsRead(kind != "add-names");
        print("ms", addTree(*session, folder));
        print("entries", list.count());
        print("tags", tagged(list));
        return list.count() > 0 ? 0 : 1;
    }
    if (kind == "add-again") {
        print("first_ms", addTree(*session, folder));
        const int count = list.count();
        print("ms", addTree(*session, folder));
        print("entries", list.count());
        return count > 0 && list.count() == count ? 0 : 1;
    }
    if (kind == "replace") {
        addTree(*session, folder);
        print("ms", replace(*session, argv[3], argv[4]));
        print("entries", list.count());
        print("changed", changed(list));
        return changed(list) > 0 ? 0 : 1;
    }
    if (kind == "apply" || kind == "apply-journal") {
        addTree(*session, folder);
        replace(*session, argv[3], argv[4]);
        const int theChanged = changed(list);
        auto worker = std::make_unique<ApplyWorker>(list, session->undo);
        if (kind == "apply-journal") {
            // Opened before the run, as the session does.
            auto journal = std::make_unique<journal::BatchWriter>();
            if (!journal->open(journal::journalFolder(), {})) {
                std::fprintf(stderr, "bench_core: %s\n", journal->error().c_str());
                return 1;
            }
            worker->setJournal(std::move(journal));
        }
        print("ms", session->run(std::move(worker)));
        const int renamed = withImage(list, StateImage::Done);
        print("renamed", renamed);
        print("failed", withImage(list, StateImage::Failed));
        return theChanged > 0 && renamed == theChanged ? 0 : 1;
    }
    if (kind == "apply-resolved" || kind == "undo") {
        addTree(*session, folder);
        replace(*session, argv[3], argv[4]);
        return kind == "undo" ? undoCase(*session) : resolvedCase(*session);
    }
    if (kind == "check") {
        addTree(*session, folder);
        replace(*session, argv[3], argv[4]);
        const int theChanged = changed(list);
        print("ms", session->run(std::make_unique<CheckWorker>(list, session->undo)));
        const int willRename = withImage(list, StateImage::Done);
        print("would_rename", willRename);
        print("would_fail", withImage(list, StateImage::Failed));
        return theChanged > 0 && willRename == theChanged ? 0 : 1;
    }
    return usage();
}

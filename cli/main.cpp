// morwick-cli: the command-line companion of the window, on the same core.

#include "cli/BatchList.h"
#include "cli/BatchRun.h"
#include "cli/ChangedEntries.h"
#include "cli/CliOptions.h"
#include "cli/ErrorLines.h"
#include "cli/HelpText.h"
#include "cli/InterruptWatch.h"
#include "cli/JsonWriter.h"
#include "cli/NullWriter.h"
#include "cli/PathArguments.h"
#include "cli/PlanFile.h"
#include "cli/ProgressLine.h"
#include "cli/RunSummary.h"
#include "cli/TabWriter.h"
#include "cli/UnfinishedNotice.h"
#include "journal/JournalFolder.h"
#include "metadata/FileTags.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

using namespace morwick;
using namespace morwick::cli;

namespace {

constexpr int ExitFailedEntries = 1;
constexpr int ExitUsage = 2;
constexpr int ExitSignalBase = 128;

int usageError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return ExitUsage;
}

// After a search or a duplicate search, what it found is what changed.
bool lastOperationFinds(const CliOptions& options) {
    if (options.apply || options.check || options.plan || options.operations.empty())
        return false;
    const CliOperationKind last = options.operations.back().kind;
    return last == CliOperationKind::Find || last == CliOperationKind::Duplicates;
}

bool writeList(std::FILE* stream, const CliOptions& options, const BatchRun& batch) {
    const EntryFilter shown = options.changedOnly
                                  ? changedEntries(batch.namesBefore(), lastOperationFinds(options))
                                  : EntryFilter();
    if (options.json)
        return writeJson(stream, batch.list(), batch.namesBefore(), shown);
    if (options.null)
        return writeNullSeparated(stream, batch.list(), batch.namesBefore(), shown);
    return writeTabSeparated(stream, batch.list(), batch.namesBefore(), shown);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CliParse parse = parseCommandLine(args);
    if (!parse.error.empty())
        return usageError(parse.error);
    const CliOptions& options = parse.options;
    if (options.help) {
        std::fwrite(helpText().data(), 1, helpText().size(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(versionText().c_str(), stdout);
        return 0;
    }
    if (options.batches) {
        const std::vector<journal::BatchSummary> batches =
            journal::listBatches(journal::journalFolder());
        if (!(options.json ? writeBatchJson(stdout, batches) : writeBatchLines(stdout, batches))) {
            std::fprintf(stderr, "morwick-cli: cannot write the list: %s\n", std::strerror(errno));
            return ExitFailedEntries;
        }
        return 0;
    }
    // Tags are read on add only for a run whose operations show them.
    metadata::setId3v1Only(options.id3v1Only);
    metadata::setTagsRead(usesParameters(options));
    const AddRequests paths = resolvePaths(options.paths);
    if (!paths.error.empty())
        return usageError(paths.error);
    // The whole plan is read and checked before the first rename.
    PlanFiles plan;
    if (options.plan) {
        plan = loadPlan(*options.plan);
        if (!plan.error.empty())
            return usageError(plan.error);
    }
    // A plan is applied, or with --check checked.
    const bool apply = options.apply || (options.plan && !options.check);

    ProgressLine progress(stderr, !options.quiet && isatty(STDERR_FILENO) == 1);
    BatchRun batch(progress);
    int signal = 0;
    bool undoRefused = false;
    {
        InterruptWatch watch([&batch](int) { batch.interrupt(); });
        if (options.undo) {
            writeUnfinishedNotices(stderr);
            if (!batch.undoApply(options.undoId) && !batch.undoError().empty()) {
                std::fprintf(stderr, "morwick-cli: cannot undo: %s\n", batch.undoError().c_str());
                undoRefused = true;
            }
        }
        if (options.plan)
            batch.addPlan(plan);
        for (const AddRequest& request : paths.requests)
            batch.add(request, options.recursive);
        batch.sort(options.sort);
        for (const CliOperation& operation : options.operations)
            batch.run(operation, options);
        if (apply) {
            // A batch cut short is only told of; the apply goes on as asked.
            writeUnfinishedNotices(stderr);
            if (options.resolve)
                batch.applyResolved();
            else
                batch.apply();
            if (!batch.journalError().empty())
                std::fprintf(stderr, "morwick-cli: cannot write the journal: %s\n",
                             batch.journalError().c_str());
        }
        if (options.check)
            batch.check();
        signal = watch.signal();
    }

    if (!writeList(stdout, options, batch)) {
        std::fprintf(stderr, "morwick-cli: cannot write the list: %s\n", std::strerror(errno));
        return ExitFailedEntries;
    }
    // JSON carries the reasons in its records.
    if (!options.json)
        writeErrorLines(stderr, batch.list());
    if (options.summary)
        std::fputs(summaryLine(countOutcomes(batch.list(), batch.namesBefore())).c_str(), stderr);
    if (signal != 0)
        return ExitSignalBase + signal;
    if ((apply || options.check || options.undo) && batch.failedCount() > 0)
        return ExitFailedEntries;
    if (undoRefused)
        return ExitFailedEntries;
    if (batch.unreadFolderCount() > 0 || batch.anyRunFailed() || !batch.journalError().empty())
        return ExitFailedEntries;
    return 0;
}

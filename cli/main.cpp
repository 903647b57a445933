// morwick-cli: the command-line companion of the window, on the same core.

#include "cli/BatchRun.h"
#include "cli/CliOptions.h"
#include "cli/HelpText.h"
#include "cli/InterruptWatch.h"
#include "cli/JsonWriter.h"
#include "cli/PathArguments.h"
#include "cli/ProgressLine.h"
#include "cli/TabWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int ExitFailedEntries = 1;
constexpr int ExitUsage = 2;
constexpr int ExitSignalBase = 128;

int UsageError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return ExitUsage;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const TCliParse parse = ParseCommandLine(args);
    if (!parse.Error.empty())
        return UsageError(parse.Error);
    const TCliOptions& options = parse.Options;
    if (options.Help) {
        std::fwrite(HelpText().data(), 1, HelpText().size(), stdout);
        return 0;
    }
    if (options.Version) {
        std::fputs(VersionText().c_str(), stdout);
        return 0;
    }
    const TAddRequests paths = ResolvePaths(options.Paths);
    if (!paths.Error.empty())
        return UsageError(paths.Error);

    TProgressLine progress(stderr, !options.Quiet && isatty(STDERR_FILENO) == 1);
    TBatchRun batch(progress);
    int signal = 0;
    {
        TInterruptWatch watch([&batch](int) { batch.Interrupt(); });
        for (const TAddRequest& request : paths.Requests)
            batch.Add(request, options.Recursive);
        for (const TCliOperation& operation : options.Operations)
            batch.Run(operation, options);
        if (options.Apply)
            batch.Apply();
        signal = watch.Signal();
    }

    const bool written =
        options.Json ? WriteJson(stdout, batch.List()) : WriteTabSeparated(stdout, batch.List());
    if (!written) {
        std::fprintf(stderr, "morwick-cli: cannot write the list: %s\n", std::strerror(errno));
        return ExitFailedEntries;
    }
    if (signal != 0)
        return ExitSignalBase + signal;
    if (options.Apply && batch.FailedCount() > 0)
        return ExitFailedEntries;
    return 0;
}

// morwick-cli-completion SHELL: writes the completion script of morwick-cli for bash, zsh or
// fish to standard output. Run by the build; not installed.

#include "cli/CompletionScripts.h"

#include <cstdio>
#include <string>

using namespace morwick::cli;

int main(int argc, char** argv) {
    const std::string shell = argc == 2 ? argv[1] : "";
    const std::vector<CompletedOption> options = completedOptions();
    std::string script;
    if (shell == "bash")
        script = bashCompletion(options);
    else if (shell == "zsh")
        script = zshCompletion(options);
    else if (shell == "fish")
        script = fishCompletion(options);
    else {
        std::fputs("usage: morwick-cli-completion bash|zsh|fish\n", stderr);
        return 2;
    }
    return std::fwrite(script.data(), 1, script.size(), stdout) == script.size() ? 0 : 1;
}

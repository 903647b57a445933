#pragma once

// What the shells complete for morwick-cli, read from the tool's own help and parser: every
// option the help lists, and for each of its arguments the words the parser takes there, so
// that an option or a value added to the tool is completed without touching the scripts.

#include <string>
#include <string_view>
#include <vector>

namespace morwick::cli {

enum class ArgumentKind {
    Words, // one of values
    Paths, // a file or folder
    Free,  // any text (a pattern, a number, an id): nothing to offer
};

struct CompletedArgument {
    std::string placeholder; // as the help writes it: "MODE", "name|ext|whole", "[ID]"
    ArgumentKind kind = ArgumentKind::Free;
    std::vector<std::string> values;
    bool optional = false; // "[ID]": the next word is taken only when it is no option
};

struct CompletedOption {
    std::vector<std::string> names; // "-r", "--recursive"
    std::string description;        // the help's text for it, cut to one short line
    std::vector<CompletedArgument> arguments;
};

// The options of helpText, in its order, each probed with parseCommandLine.
std::vector<CompletedOption> completedOptions();

// The same for any help text in its layout (for tests).
std::vector<CompletedOption> completedOptions(std::string_view help);

} // namespace morwick::cli

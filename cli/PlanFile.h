#pragma once

// --plan FILE: the list of an earlier run, as its JSON or its --null output, read back as the
// files to rename and their new names. Everything is checked before anything is renamed: the
// plan's form, each entry's names, and that each original is there.

#include "cli/PlanEntry.h"
#include "text/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace morwick::cli {

struct PlanRead {
    std::vector<PlanEntry> entries;
    // Why the text is no plan; empty when it is one.
    std::string error;
};

// JSON when the first byte that is not white space is "[" or no byte is NUL, else NUL-ended
// fields in sevens (folder, original, name and four more); no text at all is a plan of no
// entries.
PlanRead parsePlan(std::string_view text);

struct PlanFiles {
    // The files to add, as the add of PATHs writes them (PathArguments.h), in the plan's order.
    std::vector<Text> files;
    // The new name of each file, by its path as the list will hold it, in bytes.
    std::vector<std::pair<std::string, std::string>> names;
    // A one-line message: the plan cannot be read, is malformed, or names a file that is not
    // there; empty when it can be applied.
    std::string error;
};

// source is a path, or "-" for standard input.
PlanFiles loadPlan(const std::string& source);

} // namespace morwick::cli

#pragma once

// The completion scripts of morwick-cli for bash, zsh and fish, written from the options the
// tool's help and parser give (CompletedOptions.h).

#include "cli/CompletedOptions.h"

#include <string>
#include <vector>

namespace morwick::cli {

std::string bashCompletion(const std::vector<CompletedOption>& options);
std::string zshCompletion(const std::vector<CompletedOption>& options);
std::string fishCompletion(const std::vector<CompletedOption>& options);

} // namespace morwick::cli

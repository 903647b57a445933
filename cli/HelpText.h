#pragma once

// The texts of --help and --version.

#include <string>
#include <string_view>

namespace morwick::cli {

std::string_view helpText();
std::string versionText();

} // namespace morwick::cli

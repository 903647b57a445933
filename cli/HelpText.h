#pragma once

// The texts of --help and --version.

#include <string>
#include <string_view>

std::string_view HelpText();
std::string VersionText();

#pragma once

// One entry of a plan (--plan): a file, by its folder and its name on disk, and the name it is
// to get, all as the file system's bytes.

#include <string>

namespace morwick::cli {

struct PlanEntry {
    std::string folder; // ends in the separator
    std::string original;
    std::string name;
};

} // namespace morwick::cli

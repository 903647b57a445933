#pragma once

// The temporary name a case-only rename passes through, in the file's own folder.

#include <string>

namespace morwick::operations {

// The path followed by ".Temp By Morwick " and five random decimal digits; the generator is
// seeded from the clock on each call.
std::string tempName(const std::string& path);

} // namespace morwick::operations

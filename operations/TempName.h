#pragma once

// The temporary name a case-only rename passes through, in the file's own folder.

#include <string>

// The path followed by ".Temp By Morwick " and five random decimal digits; the generator is
// seeded from the clock on each call.
std::string TempName(const std::string& path);

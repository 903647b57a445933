#pragma once

// The temporary name a case-only rename passes through, in the file's own folder.

#include <string>

namespace morwick::operations {

// The longest name a folder holds, in bytes, on the file systems Linux mounts.
inline constexpr std::size_t NameMax = 255;

// name followed by ".Temp By Morwick " and five random decimal digits; the generator is seeded
// from the clock on each call. Where that would pass NameMax bytes, name is cut short first,
// never inside a character's UTF-8 bytes.
std::string tempName(const std::string& name);

} // namespace morwick::operations

#pragma once

// The system's own words for an errno, as strerror gives them ("Read-only file system").

#include <string>

namespace morwick::platform {

// Empty for 0.
std::string errorText(int error);

} // namespace morwick::platform

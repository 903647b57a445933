#pragma once

// The workers make every path absolute when they are created: the end steps and every tag
// read make the program folder current, so a relative path would change meaning mid-run.

#include "text/Text.h"

namespace morwick::operations {

// The path itself when absolute or empty; else the current folder followed by the path.
Text absolutePath(const Text& path);

} // namespace morwick::operations

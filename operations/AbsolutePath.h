#pragma once

// The workers make every path absolute when they are created: the end steps and every tag
// read make the program folder current, so a relative path would change meaning mid-run.

#include "text/Text.h"

// The path itself when absolute or empty; else the current folder followed by the path.
TText AbsolutePath(const TText& path);

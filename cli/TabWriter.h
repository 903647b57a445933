#pragma once

// The list as plain text: one line per entry, the fields folder, original, name, size, report
// and state separated by tabs, in list order. Texts are escaped as OutputEscapes.h says, so no
// field holds a tab or a line break.

#include <cstdio>

class TFileList;

// False when the stream refused the output.
bool WriteTabSeparated(std::FILE* stream, const TFileList& list);

#pragma once

// The list as a JSON array with one object per entry, keys folder, original, name, size,
// report and state, in list order. Texts are escaped as OutputEscapes.h says, so the output is
// valid UTF-8 and every name comes back unchanged.

#include <cstdio>

class TFileList;

// False when the stream refused the output.
bool WriteJson(std::FILE* stream, const TFileList& list);

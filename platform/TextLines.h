#pragma once

// Text files as lines of bytes: read with CR, LF or CR LF as line ends, written with CR LF.

#include "platform/FileContents.h"

#include <string>
#include <string_view>
#include <vector>

namespace morwick::platform {

// Splits on CR LF, CR or LF. A final line end adds no line; an empty line gives an empty one;
// empty contents give no line.
std::vector<std::string> splitLines(std::string_view contents);

// Every line, the last one too, followed by CR LF; no lines give empty contents.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

ReadFileResult readTextLines(const std::string& path, std::vector<std::string>& lines);

// The program's own files: replaced atomically (replaceOwnFile).
bool writeTextLines(const std::string& path, const std::vector<std::string>& lines);

} // namespace morwick::platform

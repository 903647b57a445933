#pragma once

// The reasons behind failed entries, one line each, for standard error beside the plain output:
// "morwick-cli: PATH: REPORT: REASON", the path escaped as in the plain output.

#include <cstdio>

namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::cli {

void writeErrorLines(std::FILE* stream, const filelist::FileList& list);

} // namespace morwick::cli

#pragma once

// Whole-file reads and writes: our own settings files are replaced atomically, a user's file is
// written only where the user asked for it, and nothing ever blocks on a FIFO or device.

#include <string>

namespace morwick::platform {

enum class ReadFileResult { Ok, Missing, NotRegular, Failed };

// Reads the whole of a regular file. Missing when nothing is there; a FIFO, device or folder
// gives NotRegular without being read.
ReadFileResult readFileContents(const std::string& path, std::string& contents);

// For the program's own files only: writes contents to a new file in the same folder, flushes
// it to disk and renames it over path, so that a crash leaves either the old file or the new
// one, never half of one. The old file's permissions are kept.
bool replaceOwnFile(const std::string& path, const std::string& contents);

enum class WriteFileResult { Ok, NotRegular, Failed };

// For a file the user chose to save to: a missing file is created (never replacing one that
// appears meanwhile); an existing regular file, which the user agreed to replace, is replaced
// whole through a new file beside it, keeping its permissions, so that a failed write never
// leaves it half written (a symbolic link is followed and kept; another hard link keeps the
// old text). Anything else is left alone.
WriteFileResult writeUserFile(const std::string& path, const std::string& contents);

} // namespace morwick::platform

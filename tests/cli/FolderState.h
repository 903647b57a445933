#pragma once

// What a folder holds, name by name and byte by byte, so that a test compares the whole of it
// before and after a run.

#include <map>
#include <string>
#include <sys/types.h>

namespace cli_test {

// Path relative to the folder -> what is there: "folder", "link to " + target, or for a file
// "file, N name(s): " + its bytes (N the link count, so a file left under two names shows).
using FolderState = std::map<std::string, std::string>;

// Everything below folder; links are described, never followed.
FolderState folderState(const std::string& folder);

// Path below the folder -> inode, links not followed.
std::map<std::string, ino_t> inodesBelow(const std::string& folder);

// The suffix of the temporary name a case-only rename passes through, its five digits as "#".
extern const char* const TempMark;
// name with a trailing ".Temp By Morwick " and five digits written as TempMark; other names as
// they are.
std::string tempMarked(const std::string& name);
// The state with every temporary name marked, for comparing with a state built by hand.
FolderState tempMarked(const FolderState& state);

// The description folderState gives a file with these bytes and one name.
std::string fileDescription(const std::string& bytes, int names = 1);

} // namespace cli_test

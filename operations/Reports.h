#pragma once

// The report texts the operations write into the entries, with the numbers they carry.

#include "text/Text.h"

#include <cstdint>

namespace reports {

// Applying the renames.
inline constexpr TTextView UnallowedCharacters = U"Unallowed characters";
inline constexpr TTextView NoChangesMade = U"No changes were made";
inline constexpr TTextView FileAlreadyExists = U"File allready exists";
inline constexpr TTextView RenamedSuccessfully = U"Renamed successfully";
inline constexpr TTextView ErrorWhileRenaming = U"Error while renaming";

// Finding duplicates.
inline constexpr TTextView NoDuplicatesFound = U"No duplicates found";
// "Found duplicate, code " and the code with at least three digits.
TText FoundDuplicate(std::int64_t code);

// Search and replace.
TText ResultsFound(std::int64_t count);
TText ReplacesMade(std::int64_t count);

// Insert, delete and change case.
inline constexpr TTextView BordersOutOfRange = U"Borders are out of text range";
inline constexpr TTextView RangeEmpty = U"Range is empty, nohing deleted";
inline constexpr TTextView ChangedCase = U"Changed case";
TText Deleted(std::int64_t count, std::int64_t start);
TText InsertedAt(std::int64_t position);

} // namespace reports

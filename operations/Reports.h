#pragma once

// The report texts the operations write into the entries, with the numbers they carry.

#include "text/Text.h"

#include <cstddef>
#include <cstdint>

namespace morwick::operations {

namespace reports {

// Applying the renames.
inline constexpr TextView UnallowedCharacters = U"Unallowed characters";
inline constexpr TextView NoChangesMade = U"No changes were made";
inline constexpr TextView FileAlreadyExists = U"File allready exists";
inline constexpr TextView RenamedSuccessfully = U"Renamed successfully";
inline constexpr TextView ErrorWhileRenaming = U"Error while renaming";

// Checking the changes: what applying them would do, seen over the whole list.
inline constexpr TextView WillBeRenamed = U"Will be renamed";
inline constexpr TextView SameNewName = U"Same new name as another entry";
inline constexpr TextView NameTooLong = U"Name too long";
inline constexpr TextView NeedsResolvedApply = U"Needs the resolved apply";
// Taking an applied batch back.
inline constexpr TextView RenamedBack = U"Renamed back";
inline constexpr TextView NotRenamedBack = U"Not renamed back";
// "N files renamed back" ("1 file renamed back"), then ", M left as they are" when some were.
Text renamedBackText(std::size_t renamedBack, std::size_t leftAlone);

// Finding duplicates.
inline constexpr TextView NoDuplicatesFound = U"No duplicates found";
// "Found duplicate, code " and the code with at least three digits.
Text foundDuplicate(std::int64_t code);

// Search and replace.
Text resultsFound(std::int64_t count);
Text replacesMade(std::int64_t count);

// Insert, delete and change case.
inline constexpr TextView BordersOutOfRange = U"Borders are out of text range";
inline constexpr TextView RangeEmpty = U"Range is empty, nohing deleted";
inline constexpr TextView ChangedCase = U"Changed case";
Text deleted(std::int64_t count, std::int64_t start);
Text insertedAt(std::int64_t position);

} // namespace reports

} // namespace morwick::operations

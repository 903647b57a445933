#pragma once

// "Normalize Unicode (NFC)": names copied from some systems arrive decomposed, "é" as an e and a
// combining accent, two characters where positions are counted; this writes them composed.

#include "filelist/FileList.h"
#include "filelist/UndoHistory.h"

namespace morwick::filelist {

namespace reports {
inline constexpr TextView Normalized = U"Normalized (NFC)";
} // namespace reports

// Gives each selected entry its name in Normalization Form C: "Normalized (NFC)", or "Name was
// not changed" when it is in that form already. Changes step, opened in any case.
void normalizeNames(FileList& list, UndoHistory& undo);

} // namespace morwick::filelist

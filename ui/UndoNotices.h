#pragma once

// What the status line says about Undo Last Apply: when it was refused, when it ended, and at
// start-up when the journal holds a batch that a crash or kill cut short.

#include "journal/BatchReader.h"
#include "ui/UnreadFoldersNotice.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <vector>

namespace morwick::ui {

// "Nothing was renamed back: no applied batch to undo"
QString undoRefusedText(const QString& reason);
// "3 files renamed back", then ", 1 left as they are" when some were.
QString renamedBackNotice(std::size_t renamedBack, std::size_t leftAlone);

// At start-up: the batch Undo Last Apply would take back, when it has no end record (a crash or
// kill cut it short), with the command that takes it back; its hint tells when it began and
// names its journal file. None when that batch ended, or there is none.
std::optional<StatusNotice> cutShortNotice(const std::vector<journal::BatchSummary>& batches);

} // namespace morwick::ui

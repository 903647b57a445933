#include "ui/UndoNotices.h"

#include "operations/Reports.h"
#include "session/UndoChoice.h"
#include "ui/QtText.h"

#include <QDateTime>
#include <QFile>

namespace morwick::ui {

namespace {

QString files(std::size_t count) {
    return count == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(count);
}

} // namespace

QString undoRefusedText(const QString& reason) {
    return QStringLiteral("Nothing was renamed back: ") + reason;
}

QString renamedBackNotice(std::size_t renamedBack, std::size_t leftAlone) {
    return toQString(operations::reports::renamedBackText(renamedBack, leftAlone));
}

std::optional<StatusNotice> cutShortNotice(const std::vector<journal::BatchSummary>& batches) {
    const std::vector<std::string> unfinished = session::unfinishedBatches(batches);
    const std::optional<journal::BatchSummary> next = session::batchToUndo(batches, std::nullopt);
    // A cut batch with newer ones after it was left as it is by a later run: no more said.
    if (unfinished.empty() || !next || next->id != unfinished.front()) {
        return std::nullopt;
    }
    const QString what = next->kind == journal::BatchKind::Undo ? QStringLiteral("An undo")
                                                                : QStringLiteral("An apply");
    StatusNotice notice;
    notice.text = what + QStringLiteral(" of %1 was cut short: Undo Last Apply (Ctrl+Shift+Z) "
                                        "takes it back")
                             .arg(files(next->entries));
    // The journal's count of renames may lag behind the disk's by the outcomes a crash lost.
    notice.hint = QStringLiteral("Begun %1, %2 of %3 recorded as renamed; journal file %4")
                      .arg(QDateTime::fromSecsSinceEpoch(next->time)
                               .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                      .arg(next->renamed)
                      .arg(files(next->entries), QFile::decodeName(next->path.c_str()));
    return notice;
}

} // namespace morwick::ui

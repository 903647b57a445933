#include "ui/UnreadFoldersNotice.h"

#include "text/TextTools.h"
#include "ui/QtText.h"

namespace morwick::ui {

StatusNotice unreadFoldersNotice(const operations::UnreadFolders& unread) {
    StatusNotice notice;
    notice.text = unread.count == 1
                      ? QStringLiteral("1 folder could not be read")
                      : QStringLiteral("%1 folders could not be read").arg(unread.count);
    // The folder as the user would name it: without the separator at its end.
    TextView folder = unread.firstFolder;
    if (folder.size() > 1 && folder.back() == text::PathSeparator) {
        folder.remove_suffix(1);
    }
    notice.hint =
        toQString(folder) + QStringLiteral(": ") + QString::fromLocal8Bit(unread.firstReason);
    return notice;
}

} // namespace morwick::ui

#pragma once

// What the status line says after an add that could not read some folders.

#include "operations/UnreadFolders.h"

#include <QString>

namespace morwick::ui {

struct StatusNotice {
    QString text; // "2 folders could not be read"
    QString hint; // the first one's path and reason: "/home/ann/private: Permission denied"
};

StatusNotice unreadFoldersNotice(const operations::UnreadFolders& unread);

} // namespace morwick::ui

#include "ui/FileListView.h"

#include <QScrollBar>

namespace morwick::ui {

void FileListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QScrollBar* sideways = horizontalScrollBar();
    const int kept = sideways->value();
    QTableView::scrollTo(index, hint);
    sideways->setValue(kept);
}

} // namespace morwick::ui

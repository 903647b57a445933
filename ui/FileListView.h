#pragma once

// The file list's view: a table whose moves from row to row scroll it up and down only. A move
// to a row (Ctrl+End from the name editor ends on the last column) never scrolls it sideways,
// so "File name" stays where the user put it.

#include <QTableView>

namespace morwick::ui {

class FileListView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
};

} // namespace morwick::ui

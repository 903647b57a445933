#pragma once

// Draws the file list's cells as usual; a cell too narrow for its text shows the whole text as
// its tool tip (with the model's own tip, a failed rename's reason, below it).

#include <QStyledItemDelegate>

namespace morwick::ui {

class CutCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Whether the cell's text is drawn cut short at the cell's present size.
    bool isCut(const QAbstractItemView* view, const QStyleOptionViewItem& option,
               const QModelIndex& index) const;
};

} // namespace morwick::ui

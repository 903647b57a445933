#include "ui/SelectionMirror.h"

#include "filelist/FileList.h"
#include "ui/FileListModel.h"

#include <QItemSelectionModel>

namespace {

// Below this many rows the flags are read one by one; above it in one pass under one lock.
constexpr int FewRows = 256;

} // namespace

TSelectionMirror::TSelectionMirror(TFileList& list, TFileListModel& model,
                                   QItemSelectionModel& selection, QObject* parent)
    : QObject(parent), list_(list), model_(model), selection_(selection) {
    connect(&selection_, &QItemSelectionModel::selectionChanged, this, &TSelectionMirror::FromView);
    connect(&model_, &TFileListModel::SelectionFlagsChanged, this, &TSelectionMirror::FromList);
    connect(&model_, &TFileListModel::SelectionReset, this, [this] {
        if (model_.rowCount() > 0) {
            FromList(0, model_.rowCount() - 1);
        } else {
            emit Changed();
        }
    });
}

void TSelectionMirror::FromView(const QItemSelection& selected, const QItemSelection& deselected) {
    if (applying_ || model_.Restructuring()) {
        return;
    }
    applying_ = true;
    // Deselected first: a range may leave and come back in one change (ClearAndSelect).
    for (const QItemSelectionRange& range : deselected) {
        list_.SetSelectedRange(range.top(), range.bottom(), false);
    }
    for (const QItemSelectionRange& range : selected) {
        list_.SetSelectedRange(range.top(), range.bottom(), true);
    }
    applying_ = false;
    emit Changed();
}

QItemSelection TSelectionMirror::SelectedRuns(int first, int last) const {
    QItemSelection runs;
    const int lastColumn = model_.columnCount() - 1;
    const auto addRun = [&](int top, int bottom) {
        runs.append(QItemSelectionRange(model_.index(top, 0), model_.index(bottom, lastColumn)));
    };
    const int selected = list_.SelectedCount();
    if (selected == 0) {
        return runs;
    }
    if (selected == list_.Count()) {
        addRun(first, last);
        return runs;
    }
    int runStart = -1;
    const auto visit = [&](int row, bool isSelected) {
        if (isSelected && runStart < 0) {
            runStart = row;
        } else if (!isSelected && runStart >= 0) {
            addRun(runStart, row - 1);
            runStart = -1;
        }
    };
    if (last - first < FewRows) {
        for (int row = first; row <= last; ++row) {
            visit(row, list_.IsSelected(row));
        }
    } else {
        int row = first;
        for (int index : list_.SelectedIndexes()) {
            if (index < first) {
                continue;
            }
            if (index > last) {
                break;
            }
            if (index != row) {
                visit(row, false);
            }
            visit(index, true);
            row = index + 1;
        }
        visit(row, false);
    }
    if (runStart >= 0) {
        addRun(runStart, last);
    }
    return runs;
}

void TSelectionMirror::FromList(int first, int last) {
    if (applying_) {
        return;
    }
    applying_ = true;
    if (first == last) {
        const bool wanted = list_.IsSelected(first);
        if (selection_.isRowSelected(first) != wanted) {
            selection_.select(model_.index(first, 0), (wanted ? QItemSelectionModel::Select
                                                              : QItemSelectionModel::Deselect) |
                                                          QItemSelectionModel::Rows);
        }
    } else {
        const QItemSelection runs = SelectedRuns(first, last);
        const QItemSelection whole(model_.index(first, 0),
                                   model_.index(last, model_.columnCount() - 1));
        if (runs.size() == 1 && runs.first() == whole.first()) {
            selection_.select(whole, QItemSelectionModel::Select);
        } else {
            selection_.select(whole, QItemSelectionModel::Deselect);
            selection_.select(runs, QItemSelectionModel::Select);
        }
    }
    FollowCurrentEntry();
    applying_ = false;
    emit Changed();
}

void TSelectionMirror::FollowCurrentEntry() {
    const QModelIndex focused = selection_.currentIndex();
    if (focused.isValid() && list_.IsSelected(focused.row())) {
        return;
    }
    const int current = list_.CurrentIndex();
    if (current >= 0 && current < model_.rowCount()) {
        selection_.setCurrentIndex(model_.index(current, 0), QItemSelectionModel::NoUpdate);
    }
}

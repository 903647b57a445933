#include "ui/SelectionMirror.h"

#include "filelist/FileList.h"
#include "ui/FileListModel.h"

#include <QItemSelectionModel>

namespace morwick::ui {

namespace {

// Below this many rows the flags are read one by one; above it in one pass under one lock.
constexpr int FewRows = 256;

} // namespace

SelectionMirror::SelectionMirror(filelist::FileList& list, FileListModel& model,
                                 QItemSelectionModel& selection, QObject* parent)
    : QObject(parent), m_list(list), m_model(model), m_selection(selection) {
    connect(&m_selection, &QItemSelectionModel::selectionChanged, this, &SelectionMirror::fromView);
    connect(&m_model, &FileListModel::SelectionFlagsChanged, this, &SelectionMirror::fromList);
    connect(&m_model, &FileListModel::selectionReset, this, [this] {
        if (m_model.rowCount() > 0) {
            fromList(0, m_model.rowCount() - 1);
        } else {
            emit changed();
        }
    });
}

void SelectionMirror::fromView(const QItemSelection& selected, const QItemSelection& deselected) {
    if (m_applying || m_model.restructuring()) {
        return;
    }
    m_applying = true;
    // Deselected first: a range may leave and come back in one change (ClearAndSelect).
    for (const QItemSelectionRange& range : deselected) {
        m_list.setSelectedRange(range.top(), range.bottom(), false);
    }
    for (const QItemSelectionRange& range : selected) {
        m_list.setSelectedRange(range.top(), range.bottom(), true);
    }
    m_applying = false;
    emit changed();
}

QItemSelection SelectionMirror::selectedRuns(int first, int last) const {
    QItemSelection runs;
    const int lastColumn = m_model.columnCount() - 1;
    const auto addRun = [&](int top, int bottom) {
        runs.append(QItemSelectionRange(m_model.index(top, 0), m_model.index(bottom, lastColumn)));
    };
    const int selected = m_list.selectedCount();
    if (selected == 0) {
        return runs;
    }
    if (selected == m_list.count()) {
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
            visit(row, m_list.isSelected(row));
        }
    } else {
        int row = first;
        for (int index : m_list.selectedIndexes()) {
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

void SelectionMirror::fromList(int first, int last) {
    if (m_applying) {
        return;
    }
    m_applying = true;
    if (first == last) {
        const bool wanted = m_list.isSelected(first);
        if (m_selection.isRowSelected(first) != wanted) {
            m_selection.select(m_model.index(first, 0), (wanted ? QItemSelectionModel::Select
                                                                : QItemSelectionModel::Deselect) |
                                                            QItemSelectionModel::Rows);
        }
    } else {
        const QItemSelection runs = selectedRuns(first, last);
        const QItemSelection whole(m_model.index(first, 0),
                                   m_model.index(last, m_model.columnCount() - 1));
        if (runs.size() == 1 && runs.first() == whole.first()) {
            m_selection.select(whole, QItemSelectionModel::Select);
        } else {
            m_selection.select(whole, QItemSelectionModel::Deselect);
            m_selection.select(runs, QItemSelectionModel::Select);
        }
    }
    followCurrentEntry();
    m_applying = false;
    emit changed();
}

void SelectionMirror::followCurrentEntry() {
    const QModelIndex focused = m_selection.currentIndex();
    if (focused.isValid() && m_list.isSelected(focused.row())) {
        return;
    }
    const int current = m_list.currentIndex();
    if (current >= 0 && current < m_model.rowCount()) {
        m_selection.setCurrentIndex(m_model.index(current, 0), QItemSelectionModel::NoUpdate);
    }
}

} // namespace morwick::ui

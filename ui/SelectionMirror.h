#pragma once

// Keeps the view's selection and the entries' Selected flags the same, in both directions: the
// user's clicks and keys select entries in the list, and the list's own changes (Select All,
// the entry that moves into a removed one's place, undo) show in the view. The flags are the
// truth; a worker reads them under the list's lock.
//
// Costs follow the size of the change, not of the list: a click on one row of a million writes
// one flag (or the rows it deselects), and a change of one flag touches one row of the view.

#include <QItemSelection>
#include <QObject>

class QItemSelectionModel;
namespace morwick::filelist {
class FileList;
} // namespace morwick::filelist

namespace morwick::ui {

class FileListModel;

class SelectionMirror : public QObject {
    Q_OBJECT
public:
    SelectionMirror(filelist::FileList& list, FileListModel& model, QItemSelectionModel& selection,
                    QObject* parent = nullptr);

signals:
    // Entries were selected or unselected, from either side (onSelectionChanged).
    void changed();

private:
    void fromView(const QItemSelection& selected, const QItemSelection& deselected);
    void fromList(int first, int last);
    // The selected runs of rows first..last, as the list's flags have them.
    QItemSelection selectedRuns(int first, int last) const;
    // The view's keyboard focus joins the selection when it stands outside it.
    void followCurrentEntry();

    filelist::FileList& m_list;
    FileListModel& m_model;
    QItemSelectionModel& m_selection;
    bool m_applying = false;
};

} // namespace morwick::ui

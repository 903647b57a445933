#pragma once

// The name editor line: editCtrl shows the current entry's work part and commits it, and its
// keys (and those of the two status fields) move through the list without leaving the editor.
// The file list never keeps the focus: it hands it on here.

#include "filelist/WorkPart.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QTableView;
class QWidget;
namespace morwick::filelist {
class FileList;
class UndoHistory;
} // namespace morwick::filelist

namespace morwick::ui {

class FocusMarks;

class NameEditor : public QObject {
    Q_OBJECT
public:
    struct Controls {
        QWidget* window = nullptr;
        QLineEdit* editCtrl = nullptr;
        QLineEdit* itemInfoEdit = nullptr;
        QLineEdit* statusInfoEdit = nullptr;
        QTableView* listView = nullptr;
    };
    struct WindowState {
        std::function<bool()> running;
        std::function<filelist::WorkMode()> workMode;
    };

    NameEditor(filelist::FileList& list, filelist::UndoHistory& undo, Controls controls,
               WindowState state, FocusMarks& marks, QObject* parent = nullptr);

    // The current entry's work part into the editor, the caret and selection kept.
    void refreshNameEditor();
    // Enabled while there is a current entry and no operation runs; the focus; edEnter.
    void updateNameEditorState();
    // The editor takes the focus, or itemInfoEdit when the editor cannot.
    void focusNameEditor();
    // The editor's text becomes the current entry's work part; then on to the next entry, or
    // the editor refreshed.
    void commitNameEditor(bool moveNext);
    // The keys of the editor and the status fields; true when the key was consumed.
    bool handleKeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands a navigation key to the list's own keyboard handling.
    void sendToList(int key, Qt::KeyboardModifiers modifiers);

    filelist::FileList& m_list;
    filelist::UndoHistory& m_undo;
    Controls m_controls;
    WindowState m_state;
    FocusMarks& m_marks;
};

} // namespace morwick::ui

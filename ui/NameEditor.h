#pragma once

// The name editor line: EditCtrl shows the current entry's work part and commits it, and its
// keys (and those of the two status fields) move through the list without leaving the editor.
// The file list never keeps the focus: it hands it on here.

#include "filelist/WorkPart.h"

#include <QObject>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QTableView;
class QWidget;
class TFileList;
class TFocusMarks;
class TZbUndo;

class TNameEditor : public QObject {
    Q_OBJECT
public:
    struct TControls {
        QWidget* Window = nullptr;
        QLineEdit* EditCtrl = nullptr;
        QLineEdit* edItemInfo = nullptr;
        QLineEdit* edStatusInfo = nullptr;
        QTableView* ListView = nullptr;
    };
    struct TWindowState {
        std::function<bool()> Running;
        std::function<TWorkMode()> WorkMode;
    };

    TNameEditor(TFileList& list, TZbUndo& undo, TControls controls, TWindowState state,
                TFocusMarks& marks, QObject* parent = nullptr);

    // The current entry's work part into the editor, the caret and selection kept.
    void RefreshNameEditor();
    // Enabled while there is a current entry and no operation runs; the focus; edEnter.
    void UpdateNameEditorState();
    // The editor takes the focus, or edItemInfo when the editor cannot.
    void FocusNameEditor();
    // The editor's text becomes the current entry's work part; then on to the next entry, or
    // the editor refreshed.
    void CommitNameEditor(bool moveNext);
    // The keys of the editor and the status fields; true when the key was consumed.
    bool EdKeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands a navigation key to the list's own keyboard handling.
    void SendToList(int key, Qt::KeyboardModifiers modifiers);

    TFileList& list_;
    TZbUndo& undo_;
    TControls controls_;
    TWindowState state_;
    TFocusMarks& marks_;
};

#include "ui/NameEditor.h"

#include "filelist/FileList.h"
#include "filelist/NameCommit.h"
#include "ui/FocusMarks.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

namespace {

bool IsEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TNameEditor::TNameEditor(TFileList& list, TZbUndo& undo, TControls controls, TWindowState state,
                         TFocusMarks& marks, QObject* parent)
    : QObject(parent), list_(list), undo_(undo), controls_(controls), state_(std::move(state)),
      marks_(marks) {
    for (QLineEdit* field : {controls_.EditCtrl, controls_.edItemInfo, controls_.edStatusInfo}) {
        field->installEventFilter(this);
    }
    controls_.ListView->installEventFilter(this);
    marks_.Watch(controls_.EditCtrl);
}

void TNameEditor::RefreshNameEditor() {
    UpdateNameEditorState();
    const int current = list_.CurrentIndex();
    if (current < 0) {
        return;
    }
    QLineEdit* editor = controls_.EditCtrl;
    // The same character position in name after name, so one spot is edited in each.
    const int start =
        editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
    const int length = static_cast<int>(editor->selectedText().size());
    editor->setText(ToQString(list_.GetWorkPart(current, state_.WorkMode())));
    const int size = static_cast<int>(editor->text().size());
    const int newStart = std::min(start, size);
    const int newLength = std::min(length, size - newStart);
    if (newLength > 0) {
        editor->setSelection(newStart, newLength);
    } else {
        editor->setCursorPosition(newStart);
    }
    if (editor->isEnabled() && editor->isVisible() && !editor->hasFocus()) {
        editor->setFocus(Qt::OtherFocusReason);
    }
}

void TNameEditor::UpdateNameEditorState() {
    const bool hasCurrent = list_.CurrentIndex() >= 0;
    if (!hasCurrent) {
        controls_.EditCtrl->clear();
    }
    controls_.EditCtrl->setEnabled(hasCurrent && !state_.Running());
    FocusNameEditor();
    marks_.Enter(controls_.EditCtrl);
}

void TNameEditor::FocusNameEditor() {
    QLineEdit* editor = controls_.EditCtrl;
    if (editor->isEnabled() && editor->isVisible()) {
        if (!editor->hasFocus()) {
            editor->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    QWidget* window = controls_.Window;
    QLineEdit* info = controls_.edItemInfo;
    if (info->isVisible() && info->isEnabled() && window->isVisible() && window->isEnabled()) {
        info->setFocus(Qt::OtherFocusReason);
    }
}

void TNameEditor::CommitNameEditor(bool moveNext) {
    if (::CommitNameEditor(list_, undo_, state_.WorkMode(), ToText(controls_.EditCtrl->text())) <
        0) {
        return;
    }
    if (moveNext) {
        EdKeyDown(Qt::Key_Down, Qt::NoModifier);
    } else {
        RefreshNameEditor();
    }
}

bool TNameEditor::EdKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;
    if (IsEnter(key) && modifiers == Qt::NoModifier && !state_.Running()) {
        CommitNameEditor(false);
        key = Qt::Key_Down;
    }
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool upDown = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown ||
                        key == Qt::Key_PageUp;
    const bool homeEnd = key == Qt::Key_Home || key == Qt::Key_End;
    if (!(upDown && !control) && !(homeEnd && control)) {
        return false;
    }
    QTableView* view = controls_.ListView;
    const int current = list_.CurrentIndex();
    if (list_.SelectedCount() > 1 && !shift && current >= 0) {
        // The move starts from the first selected entry.
        view->selectionModel()->setCurrentIndex(view->model()->index(current, 0),
                                                QItemSelectionModel::NoUpdate);
    }
    SendToList(key, modifiers);
    if (homeEnd && (key == Qt::Key_End || current >= 0)) {
        // Only the entry reached stays selected.
        const int count = list_.Count();
        if (current >= 0) {
            list_.SetSelectedRange(current, count - 1, false);
        }
        list_.SetSelected(key == Qt::Key_Home ? 0 : count - 1, true);
    }
    return true;
}

void TNameEditor::SendToList(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(controls_.ListView, &press);
}

bool TNameEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.ListView) {
        // ListViewEnter: the keys go to the editor, which passes navigation on to the list.
        if (event->type() == QEvent::FocusIn) {
            FocusNameEditor();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return EdKeyDown(key->key(), key->modifiers());
    }
    return false;
}

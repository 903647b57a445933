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

namespace morwick::ui {

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

NameEditor::NameEditor(filelist::FileList& list, filelist::UndoHistory& undo, Controls controls,
                       WindowState state, FocusMarks& marks, QObject* parent)
    : QObject(parent), m_list(list), m_undo(undo), m_controls(controls), m_state(std::move(state)),
      m_marks(marks) {
    for (QLineEdit* field :
         {m_controls.editCtrl, m_controls.itemInfoEdit, m_controls.statusInfoEdit}) {
        field->installEventFilter(this);
    }
    m_controls.listView->installEventFilter(this);
    m_marks.watch(m_controls.editCtrl);
}

void NameEditor::refreshNameEditor() {
    updateNameEditorState();
    const int current = m_list.currentIndex();
    if (current < 0) {
        return;
    }
    QLineEdit* editor = m_controls.editCtrl;
    // The same character position in name after name, so one spot is edited in each.
    const int start =
        editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
    const int length = static_cast<int>(editor->selectedText().size());
    editor->setText(toQString(m_list.getWorkPart(current, m_state.workMode())));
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

void NameEditor::updateNameEditorState() {
    const bool hasCurrent = m_list.currentIndex() >= 0;
    if (!hasCurrent) {
        m_controls.editCtrl->clear();
    }
    m_controls.editCtrl->setEnabled(hasCurrent && !m_state.running());
    focusNameEditor();
    m_marks.enter(m_controls.editCtrl);
}

void NameEditor::focusNameEditor() {
    QLineEdit* editor = m_controls.editCtrl;
    if (editor->isEnabled() && editor->isVisible()) {
        if (!editor->hasFocus()) {
            editor->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    QWidget* window = m_controls.window;
    QLineEdit* info = m_controls.itemInfoEdit;
    if (info->isVisible() && info->isEnabled() && window->isVisible() && window->isEnabled()) {
        info->setFocus(Qt::OtherFocusReason);
    }
}

void NameEditor::commitNameEditor(bool moveNext) {
    if (filelist::commitNameEditor(m_list, m_undo, m_state.workMode(),
                                   toText(m_controls.editCtrl->text())) < 0) {
        return;
    }
    if (moveNext) {
        handleKeyDown(Qt::Key_Down, Qt::NoModifier);
    } else {
        refreshNameEditor();
    }
}

bool NameEditor::handleKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    modifiers &= ~Qt::KeypadModifier;
    if (isEnter(key) && modifiers == Qt::NoModifier && !m_state.running()) {
        commitNameEditor(false);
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
    QTableView* view = m_controls.listView;
    const int current = m_list.currentIndex();
    if (m_list.selectedCount() > 1 && !shift && current >= 0) {
        // The move starts from the first selected entry.
        view->selectionModel()->setCurrentIndex(view->model()->index(current, 0),
                                                QItemSelectionModel::NoUpdate);
    }
    sendToList(key, modifiers);
    if (homeEnd && (key == Qt::Key_End || current >= 0)) {
        // Only the entry reached stays selected.
        const int count = m_list.count();
        if (current >= 0) {
            m_list.setSelectedRange(current, count - 1, false);
        }
        m_list.setSelected(key == Qt::Key_Home ? 0 : count - 1, true);
    }
    return true;
}

void NameEditor::sendToList(int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(m_controls.listView, &press);
}

bool NameEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controls.listView) {
        // ListViewEnter: the keys go to the editor, which passes navigation on to the list.
        if (event->type() == QEvent::FocusIn) {
            focusNameEditor();
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        return handleKeyDown(key->key(), key->modifiers());
    }
    return false;
}

} // namespace morwick::ui

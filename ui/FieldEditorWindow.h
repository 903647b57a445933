#pragma once

// The field editor: a modal multi-line editor for the panels' drop-down fields, with text-file
// import and export, clipboard and undo, and the insert commands of the pattern language.

#include "ui/InsertMarkers.h"

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <string>

class QAction;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace morwick::ui {

class FileDialogs;
class MessageBoxes;

class FieldEditorWindow : public QDialog {
    Q_OBJECT
public:
    explicit FieldEditorWindow(QWidget* parent = nullptr);
    ~FieldEditorWindow() override;

    // Where the markers and keys come from at each insertion: the window's engine. Until set,
    // the engine's design values.
    void setMarkerSource(InsertMarkerSource source) { m_markerSource = std::move(source); }
    // The question before closing and the error boxes; the dialogs of the file commands. The
    // form does not own them; null gives the real ones back.
    void setMessageBoxes(MessageBoxes* boxes);
    void setFileDialogs(FileDialogs* dialogs);

    // One use: shows text modally, with the wildcard and parameter tool bars as asked. True,
    // with text replaced by the edited text (lines joined by CR LF), when the user accepted.
    bool editFieldText(QString& text, bool showWildcards, bool showParameters);

    // Handlers, run by the buttons, the keys and the popup.
    void onAccept();
    void onCancel();
    void onOpen();
    void onInsertFile();
    void onSaveAs();
    void onUndo();
    void onCut();
    void onCopy();
    void onPaste();
    void onMarker(Marker marker);
    void onParam(int index);
    void onSelectAll();

    QPlainTextEdit* memo;
    QToolBar* toolBar1;
    QToolBar* toolBar2;
    QToolBar* toolBar3;
    QToolBar* toolBar4;
    QToolBar* toolBar5;
    QMenu* popUp;
    QMenu* insertWildcardMenu;
    QMenu* insertParameterMenu;

    // The text area holds changes since this use began.
    bool modified() const { return m_modified; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // FormCloseQuery: a close other than by Accept or Cancel asks about changes.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Esc from anywhere: Cancel.
    void reject() override;

private:
    void buildToolBars();
    void buildPopUp();
    QAction* addButton(QToolBar* bar, const QString& name, const QString& hint, const QIcon& icon,
                       int width, void (FieldEditorWindow::*handler)());
    // handleKeyDown: true when the key was one of the window's.
    bool handleKeyDown(QKeyEvent* event);
    void onTextChanged();
    void insertIntoMemo(const Text& text);
    void finish(bool accepted);
    // The file's bytes; an error box naming the file when it cannot be read.
    bool readFileOrTell(const QString& path, std::string& contents);

    std::unique_ptr<MessageBoxes> m_ownBoxes;
    std::unique_ptr<FileDialogs> m_ownDialogs;
    MessageBoxes* m_boxes;
    FileDialogs* m_dialogs;
    InsertMarkerSource m_markerSource;

    QWidget* m_secondRow = nullptr;
    bool m_accepted = false;
    bool m_closedByButton = false;
    bool m_modified = false;
    bool m_undoneLast = false; // the last Undo is the one a second Undo takes back
    bool m_undoing = false;
    bool m_placed = false;
};

} // namespace morwick::ui

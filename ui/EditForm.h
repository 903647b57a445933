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
class TFileDialogs;
class TMessageBoxes;

class TEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TEditForm(QWidget* parent = nullptr);
    ~TEditForm() override;

    // Where the markers and keys come from at each insertion: the window's engine. Until set,
    // the engine's design values.
    void SetMarkerSource(TInsertMarkerSource source) { markerSource_ = std::move(source); }
    // The question before closing and the error boxes; the dialogs of the file commands. The
    // form does not own them; null gives the real ones back.
    void SetMessageBoxes(TMessageBoxes* boxes);
    void SetFileDialogs(TFileDialogs* dialogs);

    // One use: shows text modally, with the wildcard and parameter tool bars as asked. True,
    // with text replaced by the edited text (lines joined by CR LF), when the user accepted.
    bool EditFieldText(QString& text, bool showWildcards, bool showParameters);

    // Handlers, run by the buttons, the keys and the popup.
    void tbAcceptClick();
    void tbCancelClick();
    void tbOpenClick();
    void tbInsertClick();
    void tbSaveAsClick();
    void tbUndoClick();
    void tbCutClick();
    void tbCopyClick();
    void tbPasteClick();
    void tbMarkerClick(TMarker marker);
    void tbParamClick(int index);
    void pmSelectAllClick();

    QPlainTextEdit* Memo;
    QToolBar* ToolBar1;
    QToolBar* ToolBar2;
    QToolBar* ToolBar3;
    QToolBar* ToolBar4;
    QToolBar* ToolBar5;
    QMenu* PopUp;
    QMenu* pmInsertWildcard;
    QMenu* pmInsertParameter;

    // The text area holds changes since this use began.
    bool Modified() const { return modified_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // FormCloseQuery: a close other than by Accept or Cancel asks about changes.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Esc from anywhere: Cancel.
    void reject() override;

private:
    void BuildToolBars();
    void BuildPopUp();
    QAction* AddButton(QToolBar* bar, const QString& name, const QString& hint, const QIcon& icon,
                       int width, void (TEditForm::*handler)());
    // FormKeyDown: true when the key was one of the window's.
    bool FormKeyDown(QKeyEvent* event);
    void MemoChange();
    void InsertIntoMemo(const TText& text);
    void Finish(bool accepted);
    // The file's bytes; an error box naming the file when it cannot be read.
    bool ReadFileOrTell(const QString& path, std::string& contents);

    std::unique_ptr<TMessageBoxes> ownBoxes_;
    std::unique_ptr<TFileDialogs> ownDialogs_;
    TMessageBoxes* boxes_;
    TFileDialogs* dialogs_;
    TInsertMarkerSource markerSource_;

    QWidget* secondRow_ = nullptr;
    bool accepted_ = false;
    bool closedByButton_ = false;
    bool modified_ = false;
    bool undoneLast_ = false; // the last Undo is the one a second Undo takes back
    bool undoing_ = false;
    bool placed_ = false;
};

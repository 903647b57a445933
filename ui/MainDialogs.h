#pragma once

// What the main window asks of the user through modal boxes: the file-open dialog, the folder
// dialog, the Yes/No/Cancel question and error messages; and the desktop's "open" of a file.
// Behind one small interface, so that a test answers without a modal loop.

#include "filelist/ListCommands.h" // TAnswer

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

class TMainDialogs {
public:
    virtual ~TMainDialogs() = default;

    // OpenDialog: full paths of the chosen existing files; empty when cancelled.
    virtual QStringList OpenFileNames(QWidget* parent, const QString& title,
                                      const QString& startFolder) = 0;
    // BrowseForFolderDialog: the chosen folder; empty when cancelled.
    virtual QString FolderName(QWidget* parent, const QString& title,
                               const QString& startFolder) = 0;
    // A question with a question icon and Yes, No and Cancel; closing the box is Cancel.
    virtual TAnswer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // Opens the file with the program the desktop associates with it; failures are silent.
    virtual void OpenWithDesktop(const QString& path) = 0;
};

// The dialogs in use now: the window's seam may change them after its helpers are made.
using TDialogSource = std::function<TMainDialogs&()>;

// The real ones: QFileDialog, QMessageBox, QDesktopServices.
class TQtMainDialogs : public TMainDialogs {
public:
    QStringList OpenFileNames(QWidget* parent, const QString& title,
                              const QString& startFolder) override;
    QString FolderName(QWidget* parent, const QString& title, const QString& startFolder) override;
    TAnswer AskYesNoCancel(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
    void OpenWithDesktop(const QString& path) override;
};

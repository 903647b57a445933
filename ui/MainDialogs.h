#pragma once

// What the main window asks of the user through modal boxes: the file-open dialog, the folder
// dialog, the Yes/No/Cancel question and error messages; and the desktop's "open" of a file.
// Behind one small interface, so that a test answers without a modal loop.

#include "filelist/ListCommands.h" // Answer

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace morwick::ui {

class MainDialogs {
public:
    virtual ~MainDialogs() = default;

    // openDialog: full paths of the chosen existing files; empty when cancelled.
    virtual QStringList openFileNames(QWidget* parent, const QString& title,
                                      const QString& startFolder) = 0;
    // browseForFolderDialog: the chosen folder; empty when cancelled.
    virtual QString folderName(QWidget* parent, const QString& title,
                               const QString& startFolder) = 0;
    // A question with a question icon and Yes, No and Cancel; closing the box is Cancel.
    virtual filelist::Answer askYesNoCancel(QWidget* parent, const QString& text) = 0;
    // The same question before a file is deleted: Enter answers No there, as Esc never deletes.
    virtual filelist::Answer askToDelete(QWidget* parent, const QString& text) {
        return askYesNoCancel(parent, text);
    }
    virtual void showError(QWidget* parent, const QString& text) = 0;
    // Opens the file with the program the desktop associates with it; failures are silent.
    virtual void openWithDesktop(const QString& path) = 0;
};

// The dialogs in use now: the window's seam may change them after its helpers are made.
using DialogSource = std::function<MainDialogs&()>;

// The real ones: QFileDialog, QMessageBox, QDesktopServices.
class QtMainDialogs : public MainDialogs {
public:
    QStringList openFileNames(QWidget* parent, const QString& title,
                              const QString& startFolder) override;
    QString folderName(QWidget* parent, const QString& title, const QString& startFolder) override;
    filelist::Answer askYesNoCancel(QWidget* parent, const QString& text) override;
    filelist::Answer askToDelete(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
    void openWithDesktop(const QString& path) override;
};

} // namespace morwick::ui

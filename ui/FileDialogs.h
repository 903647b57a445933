#pragma once

// The file-open and file-save dialogs behind a small interface, so that a test picks a file
// without a modal loop.

#include <QString>

class QWidget;

namespace morwick::ui {

struct FileDialogSetup {
    QString title;
    QString filter;        // Qt's form: "Text file (*.txt);;Any file (*)"
    QString defaultSuffix; // added to a name typed without one (save only)
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // An existing file's path, or empty text when the user cancelled.
    virtual QString openFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
    // The path to save to, the user having agreed to replace a file that is there; empty text
    // when the user cancelled.
    virtual QString saveFileName(QWidget* parent, const FileDialogSetup& setup) = 0;
};

// The real dialogs (QFileDialog): resizable, path and file must exist for opening, the
// question before replacing a file for saving.
class QtFileDialogs : public FileDialogs {
public:
    QString openFileName(QWidget* parent, const FileDialogSetup& setup) override;
    QString saveFileName(QWidget* parent, const FileDialogSetup& setup) override;
};

} // namespace morwick::ui

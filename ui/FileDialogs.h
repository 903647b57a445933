#pragma once

// The file-open and file-save dialogs behind a small interface, so that a test picks a file
// without a modal loop.

#include <QString>

class QWidget;

struct TFileDialogSetup {
    QString Title;
    QString Filter;        // Qt's form: "Text file (*.txt);;Any file (*)"
    QString DefaultSuffix; // added to a name typed without one (save only)
};

class TFileDialogs {
public:
    virtual ~TFileDialogs() = default;
    // An existing file's path, or empty text when the user cancelled.
    virtual QString OpenFileName(QWidget* parent, const TFileDialogSetup& setup) = 0;
    // The path to save to, the user having agreed to replace a file that is there; empty text
    // when the user cancelled.
    virtual QString SaveFileName(QWidget* parent, const TFileDialogSetup& setup) = 0;
};

// The real dialogs (QFileDialog): resizable, path and file must exist for opening, the
// question before replacing a file for saving.
class TQtFileDialogs : public TFileDialogs {
public:
    QString OpenFileName(QWidget* parent, const TFileDialogSetup& setup) override;
    QString SaveFileName(QWidget* parent, const TFileDialogSetup& setup) override;
};

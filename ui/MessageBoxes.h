#pragma once

// The window's message boxes behind a small interface, so that a test answers a question or
// reads an error without a modal loop.

#include "filelist/ListCommands.h" // Answer

#include <QString>

class QWidget;

namespace morwick::ui {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A question with the buttons Yes, No and Cancel; closing the box answers Cancel.
    virtual filelist::Answer askYesNoCancel(QWidget* parent, const QString& text) = 0;
    // An error the user is told of; only OK.
    virtual void showError(QWidget* parent, const QString& text) = 0;
};

// The real Yes/No/Cancel box with the application's title; byDefault is the button Enter
// presses.
filelist::Answer askYesNoCancelBox(QWidget* parent, const QString& text,
                                   filelist::Answer byDefault);

// The real boxes (QMessageBox) with the application's title.
class QtMessageBoxes : public MessageBoxes {
public:
    filelist::Answer askYesNoCancel(QWidget* parent, const QString& text) override;
    void showError(QWidget* parent, const QString& text) override;
};

} // namespace morwick::ui

#pragma once

// The window's message boxes behind a small interface, so that a test answers a question or
// reads an error without a modal loop.

#include "filelist/ListCommands.h" // TAnswer

#include <QString>

class QWidget;

class TMessageBoxes {
public:
    virtual ~TMessageBoxes() = default;
    // A question with the buttons Yes, No and Cancel; closing the box answers Cancel.
    virtual TAnswer AskYesNoCancel(QWidget* parent, const QString& text) = 0;
    // An error the user is told of; only OK.
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
};

// The real boxes (QMessageBox) with the application's title.
class TQtMessageBoxes : public TMessageBoxes {
public:
    TAnswer AskYesNoCancel(QWidget* parent, const QString& text) override;
    void ShowError(QWidget* parent, const QString& text) override;
};

#pragma once

// What the field editor's tests share: message boxes and file dialogs that answer as the test
// says and record what was asked, and an editor made fresh for each test in a program folder
// of its own.

#include "support/FreshHome.h"
#include "ui/EditForm.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

// Answers from answers in turn, Cancel when they run out; records the questions and errors.
class TFakeBoxes : public TMessageBoxes {
public:
    TAnswer AskYesNoCancel(QWidget*, const QString& text) override {
        questions << text;
        if (answers.empty())
            return TAnswer::Cancel;
        const TAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowError(QWidget*, const QString& text) override { errors << text; }

    std::deque<TAnswer> answers;
    QStringList questions;
    QStringList errors;
};

// Chooses nextOpen and nextSave (empty: cancelled); records the dialogs' setups.
class TFakeDialogs : public TFileDialogs {
public:
    QString OpenFileName(QWidget*, const TFileDialogSetup& setup) override {
        openTitles << setup.Title;
        return nextOpen;
    }
    QString SaveFileName(QWidget*, const TFileDialogSetup& setup) override {
        saveSetups.push_back(setup);
        return nextSave;
    }

    QString nextOpen;
    QString nextSave;
    QStringList openTitles;
    std::vector<TFileDialogSetup> saveSetups;
};

// A test class derives from it after QObject, calls MakeEditor in init and DropEditor in
// cleanup.
class TEditorFixture {
protected:
    void MakeEditor() {
        home = std::make_unique<TFreshHome>();
        boxes = TFakeBoxes();
        dialogs = TFakeDialogs();
        form = std::make_unique<TEditForm>();
        form->SetMessageBoxes(&boxes);
        form->SetFileDialogs(&dialogs);
    }
    void DropEditor() {
        form.reset();
        home.reset();
    }

    std::unique_ptr<TFreshHome> home;
    std::unique_ptr<TEditForm> form;
    TFakeBoxes boxes;
    TFakeDialogs dialogs;
};

#pragma once

// What the field editor's tests share: message boxes and file dialogs that answer as the test
// says and record what was asked, and an editor made fresh for each test in a program folder
// of its own.

#include "support/FreshHome.h"
#include "ui/FieldEditorWindow.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

// Answers from answers in turn, Cancel when they run out; records the questions and errors.
class FakeBoxes : public morwick::ui::MessageBoxes {
public:
    morwick::filelist::Answer askYesNoCancel(QWidget*, const QString& text) override {
        questions << text;
        if (answers.empty())
            return morwick::filelist::Answer::Cancel;
        const morwick::filelist::Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showError(QWidget*, const QString& text) override { errors << text; }

    std::deque<morwick::filelist::Answer> answers;
    QStringList questions;
    QStringList errors;
};

// Chooses nextOpen and nextSave (empty: cancelled); records the dialogs' setups.
class FakeDialogs : public morwick::ui::FileDialogs {
public:
    QString openFileName(QWidget*, const morwick::ui::FileDialogSetup& setup) override {
        openTitles << setup.title;
        return nextOpen;
    }
    QString saveFileName(QWidget*, const morwick::ui::FileDialogSetup& setup) override {
        saveSetups.push_back(setup);
        return nextSave;
    }

    QString nextOpen;
    QString nextSave;
    QStringList openTitles;
    std::vector<morwick::ui::FileDialogSetup> saveSetups;
};

// A test class derives from it after QObject, calls makeEditor in init and dropEditor in
// cleanup.
class EditorFixture {
protected:
    void makeEditor() {
        m_home = std::make_unique<FreshHome>();
        m_boxes = FakeBoxes();
        m_dialogs = FakeDialogs();
        m_form = std::make_unique<morwick::ui::FieldEditorWindow>();
        m_form->setMessageBoxes(&m_boxes);
        m_form->setFileDialogs(&m_dialogs);
    }
    void dropEditor() {
        m_form.reset();
        m_home.reset();
    }

    std::unique_ptr<FreshHome> m_home;
    std::unique_ptr<morwick::ui::FieldEditorWindow> m_form;
    FakeBoxes m_boxes;
    FakeDialogs m_dialogs;
};

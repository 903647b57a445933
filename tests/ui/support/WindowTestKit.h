#pragma once

// What the main window's tests share: dialogs that answer as the test says, a temporary tree of
// files, a window made fresh for each test in a program folder of its own, and windows started
// one after another in the same folder.

#include "operations/EntryFiles.h"
#include "support/FreshHome.h"
#include "ui/MainDialogs.h"
#include "ui/MainForm.h"
#include "ui/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

// Answers the window's questions from lists the test fills; records what was asked.
class TTestDialogs : public TMainDialogs {
public:
    QStringList Files;        // OpenDialog's choice; empty: cancelled
    QString Folder;           // the folder dialog's choice; empty: cancelled
    QList<TAnswer> Answers;   // taken in turn; Cancel when they run out
    QStringList Titles;       // of the dialogs shown
    QStringList StartFolders; // where they opened
    QStringList Questions;    // the question boxes' texts
    QStringList Errors;       // error messages
    QStringList Opened;       // files handed to the desktop

    QStringList OpenFileNames(QWidget*, const QString& title, const QString& start) override {
        Titles.append(title);
        StartFolders.append(start);
        return Files;
    }
    QString FolderName(QWidget*, const QString& title, const QString& start) override {
        Titles.append(title);
        StartFolders.append(start);
        return Folder;
    }
    TAnswer AskYesNoCancel(QWidget*, const QString& text) override {
        Questions.append(text);
        return Answers.isEmpty() ? TAnswer::Cancel : Answers.takeFirst();
    }
    void ShowError(QWidget*, const QString& text) override { Errors.append(text); }
    void OpenWithDesktop(const QString& path) override { Opened.append(path); }
};

// A fresh folder of files, removed with the object.
class TTempTree {
public:
    QString Path() const { return folder.path(); }
    QString FilePath(const QString& relative) const { return folder.filePath(relative); }
    // Makes the file (and its folders) with size bytes.
    QString Make(const QString& relative, int size = 1) const {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray(size, 'x'));
        }
        return path;
    }

private:
    QTemporaryDir folder;
};

// A main window with the test's dialogs, shown and active, in the program folder the test has
// set; a second one in the same folder is a restart. Its Quit does nothing, so that a close
// ends no test.
inline std::unique_ptr<TMainForm> StartWindow(TTestDialogs& dialogs) {
    auto window = std::make_unique<TMainForm>();
    window->SetDialogs(&dialogs);
    window->SetQuit([] {});
    window->show();
    window->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
    return window;
}

// A shown, active main window with test dialogs, in a program folder of its own.
struct TWindowUnderTest {
    TFreshHome Home;
    TTestDialogs Dialogs;
    std::unique_ptr<TMainForm> Window = std::make_unique<TMainForm>();

    TWindowUnderTest() { Window->SetDialogs(&Dialogs); }

    bool Show() {
        Window->show();
        Window->activateWindow();
        return QTest::qWaitForWindowActive(Window.get());
    }

    template <typename TWidget> TWidget* Find(const char* name) const {
        return Window->findChild<TWidget*>(QString::fromLatin1(name));
    }

    // Entries for these names in folder (which need not exist), as an add would make them.
    void AddEntries(const QStringList& names, const QString& folder = QStringLiteral("/nowhere"),
                    std::uint64_t size = 1) {
        for (const QString& name : names) {
            AddFileEntry(Window->List(), ToText(folder + QLatin1Char('/') + name), 0, size);
        }
    }

    // A click on the row's first cell, then the selection refresh it starts.
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        auto* view = Find<QTableView>("ListView");
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
        Settle();
    }

    // Waits for the selection refresh that a change of selection starts (10 ms later).
    void Settle() {
        auto* timer = Window->findChild<QTimer*>(QStringLiteral("ReadTagsTimer"));
        QTRY_VERIFY(!timer->isActive());
    }

    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < Window->List().Count(); ++i) {
            names.append(ToQString(Window->List().Name(i)));
        }
        return names;
    }

    QList<int> SelectedRows() const {
        QList<int> rows;
        for (int row : Window->List().SelectedIndexes()) {
            rows.append(row);
        }
        return rows;
    }
};

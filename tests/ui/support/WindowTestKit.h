#pragma once

// What the main window's tests share: dialogs that answer as the test says, a temporary tree of
// files, a window made fresh for each test in a program folder of its own, and windows started
// one after another in the same folder.

#include "operations/EntryFiles.h"
#include "support/FreshHome.h"
#include "ui/MainDialogs.h"
#include "ui/MainWindow.h"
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
class TestDialogs : public morwick::ui::MainDialogs {
public:
    QStringList files;                        // openDialog's choice; empty: cancelled
    QString folder;                           // the folder dialog's choice; empty: cancelled
    QList<morwick::filelist::Answer> answers; // taken in turn; Cancel when they run out
    QStringList titles;                       // of the dialogs shown
    QStringList startFolders;                 // where they opened
    QStringList questions;                    // the question boxes' texts
    QStringList errors;                       // error messages
    QStringList opened;                       // files handed to the desktop

    QStringList openFileNames(QWidget*, const QString& title, const QString& start) override {
        titles.append(title);
        startFolders.append(start);
        return files;
    }
    QString folderName(QWidget*, const QString& title, const QString& start) override {
        titles.append(title);
        startFolders.append(start);
        return folder;
    }
    morwick::filelist::Answer askYesNoCancel(QWidget*, const QString& text) override {
        questions.append(text);
        return answers.isEmpty() ? morwick::filelist::Answer::Cancel : answers.takeFirst();
    }
    void showError(QWidget*, const QString& text) override { errors.append(text); }
    void openWithDesktop(const QString& path) override { opened.append(path); }
};

// A fresh folder of files, removed with the object.
class TempTree {
public:
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& relative) const { return m_folder.filePath(relative); }
    // Makes the file (and its folders) with size bytes.
    QString make(const QString& relative, int size = 1) const {
        QString path = m_folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray(size, 'x'));
        }
        return path;
    }

private:
    QTemporaryDir m_folder;
};

// A main window with the test's dialogs, shown and active, in the program folder the test has
// set; a second one in the same folder is a restart. Its Quit does nothing, so that a close
// ends no test.
inline std::unique_ptr<morwick::ui::MainWindow> startWindow(TestDialogs& dialogs) {
    auto window = std::make_unique<morwick::ui::MainWindow>();
    window->setDialogs(&dialogs);
    window->setQuit([] {});
    window->show();
    window->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
    return window;
}

// A shown, active main window with test dialogs, in a program folder of its own.
struct WindowUnderTest {
    FreshHome home;
    TestDialogs dialogs;
    std::unique_ptr<morwick::ui::MainWindow> window = std::make_unique<morwick::ui::MainWindow>();

    WindowUnderTest() { window->setDialogs(&dialogs); }

    bool show() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    template <typename Widget> Widget* find(const char* name) const {
        return window->findChild<Widget*>(QString::fromLatin1(name));
    }

    // Entries for these names in folder (which need not exist), as an add would make them.
    void addEntries(const QStringList& names, const QString& m_folder = QStringLiteral("/nowhere"),
                    std::uint64_t size = 1) {
        for (const QString& name : names) {
            morwick::operations::addFileEntry(
                window->list(), morwick::ui::toText(m_folder + QLatin1Char('/') + name), 0, size);
        }
    }

    // A click on the row's first cell, then the selection refresh it starts.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        auto* view = find<QTableView>("ListView");
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, cell.center());
        settle();
    }

    // Waits for the selection refresh that a change of selection starts (10 ms later).
    void settle() {
        auto* timer = window->findChild<QTimer*>(QStringLiteral("ReadTagsTimer"));
        QTRY_VERIFY(!timer->isActive());
    }

    QStringList names() const {
        QStringList theNames;
        for (int i = 0; i < window->list().count(); ++i) {
            theNames.append(morwick::ui::toQString(window->list().name(i)));
        }
        return theNames;
    }

    QList<int> selectedRows() const {
        QList<int> rows;
        for (int row : window->list().selectedIndexes()) {
            rows.append(row);
        }
        return rows;
    }
};

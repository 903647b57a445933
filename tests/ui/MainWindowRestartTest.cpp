// What the main window keeps from one run to the next: closing it writes "Options.ini" and the
// three history files, a new window in the same program folder comes back with the ticks, the
// case button, the column widths, the bounds, the dialogs' folders and the histories; Exit
// writes nothing; option and history files as a user or an older run may leave them; files that
// cannot be read or written are named in an error message.

#include "platform/IniFile.h"
#include "support/TestFiles.h"
#include "support/WindowTestKit.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>

using namespace morwick;
using namespace morwick::platform;
using namespace morwick::filelist;
using namespace morwick::ui;

namespace {

// The tick boxes in the order of the option file's keys.
constexpr const char* TickBoxes[] = {
    "chMatchCase",   "chWholeWords", "chParamsSR", "chVariables", "chWildcards", "chSelOnlySR",
    "chSelOnlyCase", "chSelOnlyID",  "chBorder1",  "chBorder2",   "chParamsID",
};
constexpr const char* historyFields[] = {"edSearchWhat", "edReplaceWith", "edTextToInsert"};

// A file that is not there reads as empty: Exit must leave no history behind.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class MainWindowRestartTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshHome> m_home;
    std::unique_ptr<TempTree> m_tree;
    TestDialogs m_dialogs;

    QString inHome(const QString& name) const { return QDir(m_home->path()).filePath(name); }

    static void waitForTheEnd(MainWindow& window) {
        QTRY_VERIFY(!window.running());
        QTRY_VERIFY(window.findChild<QWidget*>(QStringLiteral("ThreadPanel"))->isHidden());
        QCoreApplication::processEvents();
    }
    static QCheckBox* tick(MainWindow& window, const char* name) {
        return window.findChild<QCheckBox*>(QString::fromLatin1(name));
    }
    static QComboBox* field(MainWindow& window, const char* name) {
        return window.findChild<QComboBox*>(QString::fromLatin1(name));
    }
    static QTableView* list(MainWindow& window) {
        return window.findChild<QTableView*>(QStringLiteral("ListView"));
    }
    // "Report" is not stored: it takes what the other columns leave, at least 80 pixels.
    static int lastColumnWidth(const QTableView& view) {
        int others = 0;
        for (int column = 0; column < 4; ++column) {
            others += view.columnWidth(column);
        }
        return std::max(80, view.viewport()->width() - others);
    }
    static void type(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
    std::string optionsValue(const char* section, const char* key) const {
        platform::IniFile ini;
        if (!ini.load(QFile::encodeName(inHome(QStringLiteral("Options.ini"))).toStdString())) {
            return "(unreadable)";
        }
        return ini.hasKey(section, key) ? ini.readString(section, key, "") : "(missing)";
    }

private slots:
    void init() {
        m_home = std::make_unique<FreshHome>();
        m_tree = std::make_unique<TempTree>();
        m_dialogs = TestDialogs();
    }
    void cleanup() {
        m_tree.reset();
        m_home.reset();
    }

    void theFirstStartHasTheStartValues();
    void aRestartRestoresWhatTheCloseSaved();
    void exitSavesNothing();
    void maximisedWritesTheStateOnly();
    void anOptionFileLackingKeys();
    void aHistoryFileOf15Lines();
    void filesThatCannotBeReadOrWrittenAreNamed();
};

void MainWindowRestartTest::theFirstStartHasTheStartValues() {
    auto window = startWindow(m_dialogs);
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("CaptionPanelsHolder"))->isHidden());
    OperationPanels& panels = window->panels();
    QVERIFY(panels.searchReplace->replaceOn());
    QVERIFY(panels.insertDelete->insertMode());
    QVERIFY(panels.insertDelete->insertButton->isChecked());
    QCOMPARE(panels.insertDelete->border1Label->text(),
             QStringLiteral("Position to insert text to:"));
    QCOMPARE(window->workMode(), WorkMode::Name);
    for (QRadioButton* button : panels.changeCase->rbCase) {
        QVERIFY(!button->isChecked());
    }
    for (const char* name : TickBoxes) {
        QVERIFY2(!tick(*window, name)->isChecked(), name);
    }
    const int widths[] = {140, 90, 110, 70};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(list(*window)->columnWidth(column), widths[column]);
    }
    QCOMPARE(list(*window)->columnWidth(4), lastColumnWidth(*list(*window)));
    QCOMPARE(window->findChild<QLineEdit*>(QStringLiteral("edStatusInfo"))->text(),
             QStringLiteral("No files"));
    QVERIFY(!window->action(action::Undo)->isEnabled());
    QVERIFY(!window->action(action::InsertCharsWildcard)->isEnabled());
    QVERIFY(!window->action(action::InsertTitleParam)->isEnabled());
    QCOMPARE(window->geometry().size(), QSize(677, 511));
    QVERIFY(m_dialogs.errors.isEmpty());
}

void MainWindowRestartTest::aRestartRestoresWhatTheCloseSaved() {
    const QString chosen = m_tree->make(QStringLiteral("picked/one.mp3"));
    m_tree->make(QStringLiteral("folder/two.mp3"));
    // Every other tick box, so that both states are seen coming back.
    QList<bool> ticks;
    QRect bounds;
    {
        auto window = startWindow(m_dialogs);
        for (int i = 0; const char* name : TickBoxes) {
            const bool on = i++ % 2 == 0;
            tick(*window, name)->setChecked(on);
            ticks.append(on);
        }
        window->panels().changeCase->rbCase[5]->click();
        list(*window)->setColumnWidth(0, 222);
        list(*window)->setColumnWidth(3, 61);
        list(*window)->setColumnWidth(4, 150); // "Report" is not kept
        window->resize(720, 480);
        window->move(33, 144);
        bounds = window->frameGeometry();

        m_dialogs.files = {chosen};
        window->action(action::AddFiles)->trigger();
        waitForTheEnd(*window);
        m_dialogs.folder = m_tree->filePath(QStringLiteral("folder"));
        window->action(action::AddFolder)->trigger();
        waitForTheEnd(*window);

        OperationPanels& panels = window->panels();
        window->panels().showOperationPanel(panels.searchReplace);
        type(panels.searchReplace->searchWhatEdit, QStringLiteral("zzz"));
        type(panels.searchReplace->replaceWithEdit, QStringLiteral("yyy"));
        QTest::mouseClick(panels.searchReplace->startButton, Qt::LeftButton);
        waitForTheEnd(*window);
        type(panels.searchReplace->searchWhatEdit, QStringLiteral("two"));
        QTest::mouseClick(panels.searchReplace->startButton, Qt::LeftButton);
        waitForTheEnd(*window);
        window->panels().showOperationPanel(panels.insertDelete);
        type(panels.insertDelete->textToInsertEdit, QStringLiteral("in"));
        QTest::mouseClick(panels.insertDelete->startButton, Qt::LeftButton);
        waitForTheEnd(*window);
        QVERIFY(window->close());
    }
    QVERIFY(m_dialogs.errors.isEmpty());
    for (const char* name : historyFields) {
        QVERIFY(QFileInfo::exists(inHome(QString::fromLatin1(name) + QStringLiteral(".rec"))));
    }
    QCOMPARE(contents(inHome(QStringLiteral("edSearchWhat.rec"))), QByteArray("two\r\nzzz\r\n"));

    auto window = startWindow(m_dialogs);
    for (int i = 0; const char* name : TickBoxes) {
        QVERIFY2(tick(*window, name)->isChecked() == ticks[i++], name);
    }
    // A true "Wildcards" ran its click handling.
    QCOMPARE(tick(*window, "chVariables")->isEnabled(), tick(*window, "chWildcards")->isChecked());
    QVERIFY(window->panels().changeCase->rbCase[5]->isChecked());
    QCOMPARE(window->panels().changeCase->selectedCaseMode(), 5);
    const int widths[] = {222, 90, 110, 61};
    for (int column = 0; column < 4; ++column) {
        QCOMPARE(list(*window)->columnWidth(column), widths[column]);
    }
    QCOMPARE(list(*window)->columnWidth(4), lastColumnWidth(*list(*window)));
    QCOMPARE(window->frameGeometry(), bounds);
    // The dialogs open where the last run left them.
    m_dialogs.files.clear();
    m_dialogs.folder.clear();
    m_dialogs.startFolders.clear();
    window->action(action::AddFiles)->trigger();
    window->action(action::AddFolderTree)->trigger();
    QCOMPARE(m_dialogs.startFolders, QStringList({m_tree->filePath(QStringLiteral("picked")),
                                                  m_tree->filePath(QStringLiteral("folder"))}));
    // The histories, newest first, the newest shown.
    const QStringList expected[] = {{"two", "zzz"}, {"yyy"}, {"in"}};
    for (int i = 0; const char* name : historyFields) {
        QComboBox* theField = field(*window, name);
        QStringList items;
        for (int item = 0; item < theField->count(); ++item) {
            items.append(theField->itemText(item));
        }
        QCOMPARE(items, expected[i++]);
        QCOMPARE(theField->currentText(), items.first());
    }
}

void MainWindowRestartTest::exitSavesNothing() {
    {
        auto window = startWindow(m_dialogs);
        tick(*window, "chMatchCase")->setChecked(true);
        window->action(action::Exit)->trigger();
    }
    QVERIFY(!QFileInfo::exists(inHome(QStringLiteral("Options.ini"))));
    for (const char* name : historyFields) {
        QVERIFY(!QFileInfo::exists(inHome(QString::fromLatin1(name) + QStringLiteral(".rec"))));
    }
    // With files from an earlier close, Exit leaves them as they were.
    {
        auto window = startWindow(m_dialogs);
        QVERIFY(window->close());
    }
    const QByteArray before = contents(inHome(QStringLiteral("Options.ini")));
    QVERIFY(!before.isEmpty());
    {
        auto window = startWindow(m_dialogs);
        tick(*window, "chWholeWords")->setChecked(true);
        list(*window)->setColumnWidth(1, 5);
        field(*window, "edSearchWhat")->addItem(QStringLiteral("lost"));
        window->action(action::Exit)->trigger();
    }
    QCOMPARE(contents(inHome(QStringLiteral("Options.ini"))), before);
    QCOMPARE(contents(inHome(QStringLiteral("edSearchWhat.rec"))), QByteArray());
}

void MainWindowRestartTest::maximisedWritesTheStateOnly() {
    {
        auto theWindow = startWindow(m_dialogs);
        theWindow->move(12, 130);
        QVERIFY(theWindow->close());
    }
    QCOMPARE(optionsValue("Window", "WindowState"), "0");
    const std::string theWidth = optionsValue("Window", "Width");
    QCOMPARE(optionsValue("Window", "Left"), "12");
    {
        auto theWindow = startWindow(m_dialogs);
        theWindow->setWindowState(Qt::WindowMaximized);
        QVERIFY(theWindow->close());
    }
    QCOMPARE(optionsValue("Window", "WindowState"), "2");
    QCOMPARE(optionsValue("Window", "Width"), theWidth);
    QCOMPARE(optionsValue("Window", "Left"), "12");
    auto theWindow = startWindow(m_dialogs);
    QVERIFY(theWindow->windowState() & Qt::WindowMaximized);
}

void MainWindowRestartTest::anOptionFileLackingKeys() {
    writeAll(inHome(QStringLiteral("Options.ini")),
             "; kept\r\n[checkboxes]\r\nwildcards=7\r\nMatchCase=yes\r\n[RadioBoxes]\r\n"
             "Case3=1\r\nCase6=1\r\n[Window]\r\nWindowState=0\r\n[Mine]\r\nKey=Value\r\n");
    {
        auto theWindow = startWindow(m_dialogs);
        QVERIFY(tick(*theWindow, "chWildcards")->isChecked());
        QVERIFY(tick(*theWindow, "chVariables")->isEnabled());
        // Not a whole number: 0.
        QVERIFY(!tick(*theWindow, "chMatchCase")->isChecked());
        // The last true case flag wins.
        QVERIFY(theWindow->panels().changeCase->rbCase[5]->isChecked());
        for (int column = 0; column < 4; ++column) {
            QCOMPARE(list(*theWindow)->columnWidth(column), 0);
        }
        QCOMPARE(list(*theWindow)->columnWidth(4), lastColumnWidth(*list(*theWindow)));
        // No size: the smallest the window allows.
        QCOMPARE(theWindow->size(), theWindow->minimumSize());
        QVERIFY(theWindow->close());
    }
    const QByteArray after = contents(inHome(QStringLiteral("Options.ini")));
    QVERIFY(after.startsWith("; kept\r\n"));
    QVERIFY(after.contains("[Mine]\r\nKey=Value\r\n"));
    QCOMPARE(optionsValue("CheckBoxes", "Wildcards"), "1");
    QCOMPARE(optionsValue("RadioBoxes", "Case3"), "0");
    QCOMPARE(optionsValue("RadioBoxes", "Case6"), "1");
    QVERIFY(m_dialogs.errors.isEmpty());
}

void MainWindowRestartTest::aHistoryFileOf15Lines() {
    QByteArray lines;
    const char* ends[] = {"\r\n", "\n", "\r"};
    for (int i = 1; i <= 15; ++i) {
        lines += "text " + QByteArray::number(i) + ends[i % 3];
    }
    writeAll(inHome(QStringLiteral("edSearchWhat.rec")), lines);
    m_tree->make(QStringLiteral("a.txt"));
    {
        auto window = startWindow(m_dialogs);
        QComboBox* theField = field(*window, "edSearchWhat");
        QCOMPARE(theField->count(), 15);
        QCOMPARE(theField->currentText(), QStringLiteral("text 1"));
        QCOMPARE(theField->itemText(14), QStringLiteral("text 15"));
        m_dialogs.folder = m_tree->path();
        window->action(action::AddFolder)->trigger();
        waitForTheEnd(*window);
        window->panels().showOperationPanel(window->panels().searchReplace);
        // A stored text in other letters neither moves nor adds.
        type(theField, QStringLiteral("TEXT 7"));
        QTest::mouseClick(window->panels().searchReplace->startButton, Qt::LeftButton);
        waitForTheEnd(*window);
        QCOMPARE(theField->count(), 15);
        QCOMPARE(theField->currentText(), QStringLiteral("text 7"));
        QCOMPARE(theField->itemText(6), QStringLiteral("text 7"));
        type(theField, QStringLiteral("new"));
        QTest::mouseClick(window->panels().searchReplace->startButton, Qt::LeftButton);
        waitForTheEnd(*window);
        QCOMPARE(theField->count(), 15);
        QCOMPARE(theField->itemText(0), QStringLiteral("new"));
        QCOMPARE(theField->itemText(14), QStringLiteral("text 14"));
        QVERIFY(window->close());
    }
    QByteArray expected = "new\r\n";
    for (int i = 1; i <= 14; ++i) {
        expected += "text " + QByteArray::number(i) + "\r\n";
    }
    QCOMPARE(contents(inHome(QStringLiteral("edSearchWhat.rec"))), expected);
}

void MainWindowRestartTest::filesThatCannotBeReadOrWrittenAreNamed() {
    // Folders where the files should be: there, but neither readable nor writable as files.
    const QString history = inHome(QStringLiteral("edReplaceWith.rec"));
    const QString theOptions = inHome(QStringLiteral("Options.ini"));
    QVERIFY(QDir().mkpath(history));
    QVERIFY(QDir().mkpath(theOptions));
    auto window = startWindow(m_dialogs);
    QCOMPARE(m_dialogs.errors,
             QStringList({QStringLiteral("Cannot read the file \"%1\".").arg(history)}));
    // The window is ready all the same, and the other histories are saved.
    QVERIFY(window->action(action::AddFiles)->isEnabled());
    field(*window, "edSearchWhat")->addItem(QStringLiteral("kept"));
    m_dialogs.errors.clear();
    QVERIFY(window->close());
    QCOMPARE(m_dialogs.errors,
             QStringList({QStringLiteral("Cannot write the file \"%1\".").arg(history),
                          QStringLiteral("Cannot write the file \"%1\".").arg(theOptions)}));
    QCOMPARE(contents(inHome(QStringLiteral("edSearchWhat.rec"))), QByteArray("kept\r\n"));
    QVERIFY(QFileInfo(history).isDir());
}

QTEST_MAIN(MainWindowRestartTest)
#include "MainWindowRestartTest.moc"

// The main window's static parts: the command set with its captions, hints and shortcuts, the
// menus, tool bars and popups, and the areas of the window with their sizes and colours.

#include "ui/MainWindow.h"

#include "support/FreshHome.h"
#include "ui/StateImages.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

namespace {

struct CommandRow {
    const char* name;
    const char* caption;
    const char* menu;
    const char* shortcut;
    const char* hint;
};

// The command table as the program's users know it.
// clang-format off
const CommandRow commands[] = {
    {"acClearList", "Clear file list", "mnFile", "Ctrl+Backspace", "Clear all items from the file list"},
    {"acAddFiles", "Add file(s)...", "mnFile", "Ctrl+F", "Add one or more files in to the list"},
    {"acAddFolder", "Add folder...", "mnFile", "", "Add single folder in to the list"},
    {"acAddFolderTree", "Add folder tree...", "mnFile", "Ctrl+T", "Add folder and all of it's subfolders in to the list"},
    {"acApplyChanges", "Apply Changes", "mnFile", "F12", "Rename files on HD using information from the list"},
    {"acCheckChanges", "Check Changes", "mnFile", "Ctrl+F12", "Tell what applying the changes would do, without renaming any file"},
    {"acApplyResolved", "Apply Changes, Resolving Chains and Swaps", "mnFile", "Shift+F12", "Rename files on HD, in an order that lets chains and swaps of names go through"},
    {"acUndoApply", "Undo Last Apply", "mnFile", "Ctrl+Shift+Z", "Rename files on HD back to the names they had before the last apply"},
    {"acExit", "Exit", "mnFile", "Alt+F4", "Close this program"},
    {"acUndo", "Undo", "mnEdit", "Ctrl+Z", "Cancel last change you made"},
    {"acCut", "Cut", "mnEdit", "Ctrl+X", "Cut text on to clipboard"},
    {"acCopy", "Copy", "mnEdit", "Ctrl+C", "Copy text on to clipboard"},
    {"acPaste", "Paste", "mnEdit", "Ctrl+V", "Paste text from clipboard"},
    {"acDelete", "Delete", "mnEdit", "Del", "Delete selected items from the list"},
    {"acDeleteItem", "Delete list item(s)", "mnEdit", "Ctrl+Del", "Remove selected items from the file list"},
    {"acPhysiclyDelete", "Physicly delete file(s)", "mnEdit", "Ctrl+Shift+Del", "Delete selected items (files) from hard disk"},
    {"acSelectAll", "Select All", "mnEdit", "Ctrl+A", "Select all items on the list"},
    {"acInvertSelection", "Invert selection", "mnEdit", "Ctrl+I", "Invert selection of items"},
    {"acCrop", "Crop selection", "mnEdit", "Ctrl+P", "Delete all items except currently sellected ones"},
    {"acFindDuplicats", "Find duplicates", "mnEdit", "", "Find items with same file name among the all files on the list"},
    {"acExecFile", "Execute file", "mnEdit", "Ctrl+Enter", "Run or open selected file"},
    {"acRemoveDead", "Remove invalid items", "mnEdit", "", "Remove all items that are not valid any more (files are moved or deleted) from the selection"},
    {"acOriginalNames", "Revert changes", "mnEdit", "", "Set original file names to the selection"},
    {"acReloadTags", "Reload ID3 tags", "mnEdit", "", "Reload ID3 tags from HD, for the selected items"},
    {"acIWChar", "Insert characters wildcard", "mnInsert", "", "Insert characters wildcard"},
    {"acIWText", "Insert text wildcard", "mnInsert", "", "Insert text wildcard"},
    {"acIWDigit", "Insert digits wildcard", "mnInsert", "", "Insert digits wildcard"},
    {"acIWNumber", "Insert number wildcard", "mnInsert", "", "Insert number wildcard"},
    {"acIWOpenVar", "Open user variable", "mnInsert", "", "Open user variable"},
    {"acIWCloseVar", "Close user variable", "mnInsert", "", "Close user variable"},
    {"acIPID31", "Insert ID3 Title parameter", "mnInsert", "Ctrl+1", "Insert ID3 Title parameter"},
    {"acIPID32", "Insert ID3 Artist parameter", "mnInsert", "Ctrl+2", "Insert ID3 Artist parameter"},
    {"acIPID33", "Insert ID3 Album parameter", "mnInsert", "Ctrl+3", "Insert ID3 Album parameter"},
    {"acIPID34", "Insert ID3 Comment parameter", "mnInsert", "Ctrl+4", "Insert ID3 Comment parameter"},
    {"acIPID35", "Insert ID3 Year parameter", "mnInsert", "Ctrl+5", "Insert ID3 Year parameter"},
    {"acIPID36", "Insert ID3 Track number parameter", "mnInsert", "Ctrl+6", "Insert ID3 Track number parameter"},
    {"acIPID37", "Insert ID3 genre parameter", "mnInsert", "Ctrl+7", "Insert ID3 genre parameter"},
    {"acIPName", "Insert file name parameter", "mnInsert", "Ctrl+8", "Insert file name parameter"},
    {"acIPFolder", "Insert folder name parameter", "mnInsert", "Ctrl+9", "Insert folder name parameter"},
    {"acIPIndex", "Insert item index parameter", "mnInsert", "Ctrl+0", "Insert item index parameter"},
    {"acIPAlbumArtist", "Insert album artist parameter", "mnInsert", "", "Insert album artist parameter"},
    {"acIPDisc", "Insert volume (disc number) parameter", "mnInsert", "", "Insert disc number parameter"},
    {"acIPDuration", "Insert playing time parameter", "mnInsert", "", "Insert playing time (m:ss) parameter"},
    {"acIPBitrate", "Insert bitrate (kbit/s) parameter", "mnInsert", "", "Insert bitrate (kbit/s) parameter"},
    {"acIPParent", "Insert parent folder name parameter", "mnInsert", "", "Insert the name of the file's own folder"},
    {"acIPDate", "Insert date (EXIF or file) parameter", "mnInsert", "", "Insert the date a photo was taken, else the file's date (YYYY-MM-DD)"},
    {"acIPTime", "Insert time (24-hour, EXIF or file) parameter", "mnInsert", "", "Insert the time a photo was taken, else the file's time (HH-MM-SS)"},
    {"acIPCamera", "Insert camera model (JPEG EXIF) parameter", "mnInsert", "", "Insert the camera model of a photo"},
    {"acIPWidth", "Insert picture width parameter", "mnInsert", "", "Insert the width of a photo in pixels"},
    {"acIPHeight", "Insert picture height parameter", "mnInsert", "", "Insert the height of a photo in pixels"},
    {"acSearchWin", "Search and replace", "mnOperations", "F6", "Search and replace text"},
    {"acIDWin", "Insert and delete", "mnOperations", "F7", "Insert or delete text on some position"},
    {"acCaseWin", "Change case", "mnOperations", "F8", "Change text case to uppercase, lowercase, etc."},
    {"acClearReports", "Clear reports", "mnOperations", "F10", "Clear column with reports and icons representing them"},
    {"acHelp", "Help", "mnHelp", "F1", "Open program's help file"},
    {"acAbout", "About...", "mnHelp", "", "About this program"},
    {"acNormalizeNFC", "Normalize Unicode (NFC)", "mnEdit", "", "Write the selected names in composed form, each accented letter one character"},
    {"acIPCounter", "Insert sequence counter parameter", "mnInsert", "", "Insert counter parameter"},
};
// clang-format on

struct MenuRow {
    const char* name;
    const char* caption;
    QStringList entries; // "|" for a separator
};

// clang-format off
const MenuRow MainMenu[] = {
    {"mnFile", "&File", {"&Clear file list", "|", "A&dd file(s)...", "Add &folder...",
        "Add f&older tree...", "|", "A&pply Changes", "Chec&k Changes", "Apply Changes, &Resolving Chains and Swaps", "&Undo Last Apply", "|", "E&xit"}},
    {"mnEdit", "&Edit", {"&Undo", "|", "&Cut", "C&opy", "&Paste", "&Delete", "|",
        "Dele&te list item(s)", "P&hysicly delete file(s)", "|", "&Select All",
        "&Invert selection", "C&rop selection", "Find duplicates", "|", "E&xecute file", "|",
        "R&emove invalid items", "Re&vert changes", "Re&load ID3 tags", "Read ID&3v1 tags only",
        "&Normalize Unicode (NFC)"}},
    {"mnInsert", "&Insert", {"&Insert characters wildcard", "I&nsert text wildcard",
        "In&sert digits wildcard", "Insert n&umber wildcard", "|", "&Open user variable",
        "&Close user variable", "|", "Ins&ert ID3 Title parameter",
        "Inse&rt ID3 Artist parameter", "Inser&t ID3 Album parameter",
        "Insert I&D3 Comment parameter", "Insert ID&3 Year parameter",
        "Insert ID3 Tr&ack number parameter", "Insert ID3 &genre parameter", "|",
        "Insert &file name parameter", "Insert fo&lder name parameter",
        "Insert ite&m index parameter", "|", "Insert al&bum artist parameter",
        "Insert &volume (disc number) parameter", "Insert pla&ying time parameter",
        "Insert bitrate (&kbit/s) parameter", "Insert &parent folder name parameter",
        "Insert date (E&XIF or file) parameter", "Insert time (&24-hour, EXIF or file) parameter",
        "Insert camera model (&JPEG EXIF) parameter", "Insert picture &width parameter",
        "Insert picture &height parameter", "Insert se&quence counter parameter"}},
    {"mnOperations", "&Operations", {"&Search and replace", "&Insert and delete", "&Change case",
        "|", "C&lear reports"}},
    {"mnHelp", "&Help", {"&Help", "&About..."}},
};

const MenuRow ToolBars[] = {
    {"ActionToolBar1", "", {"acAddFiles", "acAddFolder", "acAddFolderTree", "|", "acUndo"}},
    {"ActionToolBar2", "", {"acSearchWin", "acIDWin", "acCaseWin", "|", "acApplyChanges"}},
    {"ActionToolBar3", "", {"acHelp", "acAbout"}},
};
// clang-format on

QString withoutAccessLetters(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QStringList entryTexts(const QWidget* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    return texts;
}

QStringList entryNames(const QWidget* bar) {
    QStringList names;
    for (const QAction* action : bar->actions()) {
        names.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
    }
    return names;
}

// Whether widget is the rightmost of the controls shown on line.
bool rightmostIn(const QWidget* line, const QWidget* widget) {
    for (const QWidget* other : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != widget && other->isVisible() && other->x() >= widget->x()) {
            return false;
        }
    }
    return widget->isVisible() && widget->parentWidget() == line;
}

// Lets a test ask the window for its tool bar menu.
class ProbeWindow : public MainWindow {
public:
    using MainWindow::createPopupMenu;
};

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshHome> m_home;
    std::unique_ptr<ProbeWindow> m_window;

    template <typename Widget> Widget* find(const char* name) {
        auto* widget = m_window->findChild<Widget*>(QString::fromLatin1(name));
        if (!widget) {
            qWarning("no %s", name);
        }
        return widget;
    }

private slots:
    void initTestCase() { m_home = std::make_unique<FreshHome>(); }
    void init() { m_window = std::make_unique<ProbeWindow>(); }
    void cleanup() { m_window.reset(); }

    void everyCommandAsWritten_data();
    void everyCommandAsWritten();
    void noOtherCommands();
    void commandsAtStart();
    void shortcutsWorkWhereverTheFocusIs_data();
    void shortcutsWorkWhereverTheFocusIs();
    void mainMenu();
    void toolBars();
    void toolBarsCannotBeHidden();
    void listPopUp();
    void popUp();
    void popupsOpenOnTheirControls();
    void layoutTopToBottom();
    void listView();
    void nameEditorLine();
    void workModeToggles_data();
    void workModeToggles();
    void toggleColours();
    void progressLine();
    void statusLine();
    void icons();
};

void MainWindowTest::everyCommandAsWritten_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; const auto& command : commands) {
        QTest::newRow(command.name) << i++;
    }
}

void MainWindowTest::everyCommandAsWritten() {
    QFETCH(int, row);
    const CommandRow& command = commands[row];
    auto* action = find<QAction>(command.name);
    QVERIFY(action);
    QCOMPARE(withoutAccessLetters(action->text()), QString::fromLatin1(command.caption));
    QCOMPARE(action->toolTip(), QString::fromLatin1(command.hint));
    QCOMPARE(action->statusTip(), QString::fromLatin1(command.hint));
    // The shortcut as the menu writes it.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
             QString::fromLatin1(command.shortcut));
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(m_window->actions().contains(action));
    auto* menu = find<QMenu>(command.menu);
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(action));
}

void MainWindowTest::noOtherCommands() {
    QStringList names;
    for (const QAction* action : m_window->actions()) {
        names.append(action->objectName());
    }
    QStringList expected;
    for (const auto& command : commands) {
        expected.append(QString::fromLatin1(command.name));
    }
    QCOMPARE(names, expected);
}

void MainWindowTest::commandsAtStart() {
    // An empty list, no undo step, no focus yet: what a first start shows. Undo Last Apply
    // takes a batch of an earlier run, with no list.
    const QByteArrayList alwaysOn = {"acAddFiles", "acAddFolder", "acAddFolderTree", "acUndoApply",
                                     "acExit",     "acSearchWin", "acIDWin",         "acCaseWin",
                                     "acHelp",     "acAbout"};
    for (const auto& command : commands) {
        auto* action = find<QAction>(command.name);
        QVERIFY(action);
        QVERIFY2(action->isEnabled() == alwaysOn.contains(command.name), command.name);
    }
}

void MainWindowTest::shortcutsWorkWhereverTheFocusIs_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("focus");
    for (int i = 0; const auto& command : commands) {
        if (*command.shortcut) {
            // The list hands the focus on; the text fields would keep many of these keys.
            for (const char* focus : {"ListView", "EditCtrl", "edItemInfo", "btBChange"}) {
                QTest::addRow("%s in %s", command.name, focus) << i << QString::fromLatin1(focus);
            }
        }
        ++i;
    }
}

void MainWindowTest::shortcutsWorkWhereverTheFocusIs() {
    QFETCH(int, row);
    QFETCH(QString, focus);
    const CommandRow& command = commands[row];
    auto* action = find<QAction>(command.name);
    QVERIFY(action);
    // Only the key's way to the command counts here, not what the command does.
    action->setEnabled(true);
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(action, &QAction::triggered);

    // An entry to edit, so that the name editor takes the focus.
    m_window->list().addEntry(U"/nowhere/song.mp3", 0, 1);
    m_window->list().setSelected(0, true);
    m_window->refreshSelection();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    auto* target = m_window->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == m_window.get());
    if (focus != QStringLiteral("ListView")) {
        QCOMPARE(focused, target);
    }

    // The focus moves refresh the commands: enabled once more after them.
    action->setEnabled(true);
    const QKeySequence written = QKeySequence::fromString(QString::fromLatin1(command.shortcut));
    QTest::keyClick(focused, written[0].key(), written[0].keyboardModifiers());
    QCOMPARE(triggered.count(), 1);
    if (written[0].key() == Qt::Key_Enter) {
        // The main Enter key as well as the keypad's.
        QTest::keyClick(focused, Qt::Key_Return, written[0].keyboardModifiers());
        QCOMPARE(triggered.count(), 2);
    }
}

void MainWindowTest::mainMenu() {
    QMenuBar* bar = m_window->menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("ActionMainMenuBar"));
    QCOMPARE(bar->font().family(), QStringLiteral("Tahoma"));
    QStringList titles;
    for (const QAction* entry : bar->actions()) {
        titles.append(entry->text());
    }
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Insert", "&Operations", "&Help"}));
    for (int i = 0; const auto& row : MainMenu) {
        auto* menu = find<QMenu>(row.name);
        QVERIFY(menu);
        QCOMPARE(bar->actions().at(i++), menu->menuAction());
        QCOMPARE(menu->title(), QString::fromLatin1(row.caption));
        QCOMPARE(entryTexts(menu), row.entries);
    }
}

void MainWindowTest::toolBars() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    int lastRight = -1;
    for (const auto& row : ToolBars) {
        auto* bar = find<QToolBar>(row.name);
        QVERIFY(bar);
        QCOMPARE(entryNames(bar), row.entries);
        QCOMPARE(bar->iconSize(), QSize(30, 30));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(m_window->toolBarArea(bar), Qt::TopToolBarArea);
        // Left to right, in one row.
        QVERIFY(bar->x() > lastRight);
        lastRight = bar->geometry().right();
        QVERIFY(bar->isVisible());
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) {
                continue;
            }
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            QVERIFY(button);
            QCOMPARE(button->toolTip(), action->statusTip());
            QVERIFY(!action->icon().isNull());
        }
    }
    // The band stays below the menu bar and above the list.
    QVERIFY(find<QToolBar>("ActionToolBar1")->y() >= m_window->menuBar()->geometry().bottom());
}

void MainWindowTest::toolBarsCannotBeHidden() {
    QCOMPARE(m_window->createPopupMenu(), nullptr);
    for (const auto& row : ToolBars) {
        auto* bar = find<QToolBar>(row.name);
        QVERIFY(bar);
        QVERIFY(bar->isMovable());
        QVERIFY(!bar->isFloatable());
        QCOMPARE(bar->allowedAreas(), Qt::TopToolBarArea);
        QVERIFY(!bar->toggleViewAction()->isEnabled());
    }
}

void MainWindowTest::listPopUp() {
    auto* menu = find<QMenu>("ListPopUp");
    QVERIFY(menu);
    QCOMPARE(entryTexts(menu),
             QStringList({"Copy file name", "Copy original name", "Copy path", "|",
                          "Dele&te list item(s)", "P&hysicly delete file(s)", "|", "&Select All",
                          "&Invert selection", "C&rop selection", "Find duplicates", "|",
                          "E&xecute file", "|", "R&emove invalid items", "Re&vert changes",
                          "Re&load ID3 tags", "&Normalize Unicode (NFC)"}));
    const struct {
        const char* name;
        const char* hint;
    } copyEntries[] = {
        {"puCopyName", "Copy file name on to clipboard"},
        {"puCopyOriginalName", "Copy original file name (before changes) on to clipboard"},
        {"puCopyPath", "Copy file path to clipboard"},
    };
    for (int i = 0; const auto& entry : copyEntries) {
        QAction* action = menu->actions().at(i++);
        QCOMPARE(action->objectName(), QString::fromLatin1(entry.name));
        QCOMPARE(action->toolTip(), QString::fromLatin1(entry.hint));
        // A menu entry of its own, not one of the window's commands.
        QVERIFY(!m_window->actions().contains(action));
    }
    // The other entries are the commands themselves.
    QCOMPARE(menu->actions().at(4), m_window->action(action::DeleteItem));
    QCOMPARE(menu->actions().at(16), m_window->action(action::ReloadTags));
}

void MainWindowTest::popUp() {
    auto* menu = find<QMenu>("PopUp");
    QVERIFY(menu);
    QCOMPARE(entryTexts(menu),
             QStringList({"&Select All", "&Invert selection", "|", "&Cut", "C&opy", "&Paste", "|",
                          "Insert Wildcard", "Insert Parameter"}));
    QCOMPARE(menu->actions().at(7)->menu(), find<QMenu>("pmInsertWildcard"));
    QCOMPARE(menu->actions().at(8)->menu(), find<QMenu>("pmInsertParameter"));
    QCOMPARE(menu->actions().at(3), m_window->action(action::Cut));
}

void MainWindowTest::popupsOpenOnTheirControls() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const struct {
        const char* control;
        const char* popup;
    } cases[] = {
        {"ListView", "ListPopUp"},
        {"EditCtrl", "PopUp"},
        {"edItemInfo", "PopUp"},
        {"edStatusInfo", "PopUp"},
    };
    // As when there is an entry to edit: a disabled field shows no popup.
    find<QWidget>("EditCtrl")->setEnabled(true);
    for (const auto& testCase : cases) {
        auto* theControl = find<QWidget>(testCase.control);
        QVERIFY(theControl);
        QWidget* receiver = theControl;
        if (auto* view = qobject_cast<QTableView*>(theControl)) {
            receiver = view->viewport();
        }
        QWidget* opened = nullptr;
        QTimer::singleShot(0, this, [&] {
            opened = QApplication::activePopupWidget();
            if (opened) {
                opened->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                receiver->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(receiver, &event);
        QVERIFY2(opened, testCase.control);
        QCOMPARE(opened->objectName(), QString::fromLatin1(testCase.popup));
    }
}

void MainWindowTest::layoutTopToBottom() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Zelbo's Morwick"));
    QCOMPARE(m_window->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(m_window->font().pointSize(), 8);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCOMPARE(m_window->size(), QSize(677, 511));
    QCOMPARE(m_window->pos(), QPoint(0, 108));

    const auto top = [&](const char* name) {
        auto* widget = find<QWidget>(name);
        return widget ? widget->mapTo(m_window.get(), QPoint(0, 0)).y() : -1;
    };
    const auto height = [&](const char* name) {
        auto* widget = find<QWidget>(name);
        return widget ? widget->height() : -1;
    };
    for (const char* shown :
         {"ActionMainMenuBar", "ActionToolBar1", "RightPanel", "BottomPanel", "StatusBar"}) {
        QVERIFY2(find<QWidget>(shown)->isVisible(), shown);
        QVERIFY2(height(shown) > 0, shown);
    }
    // The progress line takes the name editor's place only while an operation runs.
    QVERIFY(find<QWidget>("ThreadPanel")->isHidden());
    QVERIFY(top("ActionMainMenuBar") < top("ActionToolBar1"));
    QVERIFY(top("ActionToolBar1") < top("RightPanel"));
    QCOMPARE(top("RightPanel") + height("RightPanel"), top("BottomPanel"));
    QCOMPARE(top("BottomPanel") + height("BottomPanel"), top("StatusBar"));
    QCOMPARE(top("StatusBar") + height("StatusBar"), m_window->height());
    // The band: one row of tool bars between the menu bar and the list.
    for (const auto& row : ToolBars) {
        QCOMPARE(top(row.name), top("ActionToolBar1"));
        QVERIFY(top(row.name) + height(row.name) <= top("RightPanel"));
    }

    auto* holder = find<QWidget>("CaptionPanelsHolder");
    QVERIFY(holder);
    QVERIFY(holder->isHidden());
    QCOMPARE(holder->parentWidget(), find<QWidget>("RightPanel"));
    auto* list = find<QWidget>("ListView");
    QVERIFY(list);
    QCOMPARE(list->parentWidget(), find<QWidget>("RightPanel"));
    QCOMPARE(list->width(), find<QWidget>("RightPanel")->width());
}

void MainWindowTest::listView() {
    auto* view = find<QTableView>("ListView");
    QVERIFY(view);
    const struct {
        const char* caption;
        int width;
    } columns[] = {
        {"File name", 140}, {"Original name", 90}, {"Folder", 110}, {"Size", 70}, {"Report", 80},
    };
    QCOMPARE(view->model()->columnCount(), 5);
    for (int i = 0; const auto& column : columns) {
        QCOMPARE(view->model()->headerData(i, Qt::Horizontal).toString(),
                 QString::fromLatin1(column.caption));
        QCOMPARE(view->columnWidth(i), column.width);
        ++i;
    }
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(view->alternatingRowColors());
    QCOMPARE(view->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    QVERIFY(view->verticalHeader()->isHidden());
    QVERIFY(view->horizontalHeader()->sectionsClickable());
    QCOMPARE(view->iconSize(), QSize(15, 15));
    QVERIFY(view->toolTip().isEmpty());
    // The headers show no selection; sharing the list's, each paint would walk every row.
    QVERIFY(view->horizontalHeader()->selectionModel() != view->selectionModel());
    QVERIFY(view->verticalHeader()->selectionModel() != view->selectionModel());
    // The selected rows look the same whether the list has the focus or not: it never keeps it.
    const QPalette palette = view->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        QCOMPARE(palette.color(group, QPalette::Highlight), QColor(0x82, 0xD2, 0xA0));
        QCOMPARE(palette.color(group, QPalette::HighlightedText), QColor(Qt::black));
        QCOMPARE(palette.color(group, QPalette::Base), QColor(Qt::white));
        QCOMPARE(palette.color(group, QPalette::AlternateBase), QColor(0xEB, 0xF3, 0xED));
    }
}

void MainWindowTest::nameEditorLine() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
    } buttons[] = {
        {"btWorkWithName", "NAME", "Work with file names (parts without extension)"},
        {"btWorkWithExt", "EXT", "Work with extensions of file names"},
        {"btBChange", "Change", "Change item's name"},
    };
    for (const auto& expected : buttons) {
        auto* button = find<QPushButton>(expected.name);
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QString::fromLatin1(expected.caption));
        QCOMPARE(button->toolTip(), QString::fromLatin1(expected.hint));
    }
    auto* theChange = find<QPushButton>("btBChange");
    QCOMPARE(theChange->font().family(), QStringLiteral("Arial Narrow"));
    QCOMPARE(theChange->font().pointSize(), 12);
    QVERIFY(theChange->font().bold());
    QCOMPARE(theChange->palette().color(QPalette::ButtonText), QColor(0x57, 0x38, 0x78));
    // At the right edge of the line.
    auto* line = find<QWidget>("BottomPanel");
    QVERIFY(rightmostIn(line, theChange));

    auto* editor = find<QLineEdit>("EditCtrl");
    QVERIFY(editor);
    QCOMPARE(editor->toolTip(), QStringLiteral("File name editor"));
    QCOMPARE(editor->font().family(), QStringLiteral("Courier New"));
    QCOMPARE(editor->font().pointSize(), 10);
    QVERIFY(editor->font().bold());
    QCOMPARE(editor->palette().color(QPalette::Active, QPalette::Base), QColor(0xEB, 0xF3, 0xED));
    // The list is empty: nothing to edit, drawn on the button face with black text.
    QVERIFY(!editor->isEnabled());
    QCOMPARE(editor->palette().color(QPalette::Disabled, QPalette::Base),
             editor->palette().color(QPalette::Active, QPalette::Button));
    QCOMPARE(editor->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    // Between the toggles and the Change button, taking the rest of the line.
    auto* ext = find<QPushButton>("btWorkWithExt");
    QVERIFY(editor->x() > ext->geometry().right());
    QVERIFY(editor->geometry().right() < theChange->x());
    QVERIFY(editor->width() > line->width() / 2);
    auto* dot = find<QLabel>("lbDot");
    QVERIFY(dot);
    QCOMPARE(dot->text(), QStringLiteral("."));
    QVERIFY(dot->x() > find<QPushButton>("btWorkWithName")->geometry().right());
    QVERIFY(dot->geometry().right() < ext->x());
}

void MainWindowTest::workModeToggles_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("nameDown");
    QTest::addColumn<bool>("extDown");
    QTest::addColumn<int>("mode");
    const int name = int(WorkMode::Name);
    const int extension = int(WorkMode::Extension);
    const int whole = int(WorkMode::Whole);
    QTest::newRow("start: name mode") << QStringList() << true << false << name;
    QTest::newRow("NAME from name mode: extension mode")
        << QStringList{"NAME"} << false << true << extension;
    QTest::newRow("NAME from extension mode: whole-name mode")
        << QStringList{"NAME", "NAME"} << true << true << whole;
    QTest::newRow("NAME from whole-name mode: extension mode")
        << QStringList{"NAME", "NAME", "NAME"} << false << true << extension;
    QTest::newRow("EXT from name mode: whole-name mode")
        << QStringList{"EXT"} << true << true << whole;
    QTest::newRow("EXT from extension mode: name mode")
        << QStringList{"NAME", "EXT"} << true << false << name;
    QTest::newRow("EXT from whole-name mode: name mode")
        << QStringList{"EXT", "EXT"} << true << false << name;
}

void MainWindowTest::workModeToggles() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, nameDown);
    QFETCH(bool, extDown);
    QFETCH(int, mode);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* name = find<QPushButton>("btWorkWithName");
    auto* ext = find<QPushButton>("btWorkWithExt");
    for (const QString& click : clicks) {
        QTest::mouseClick(click == QStringLiteral("NAME") ? name : ext, Qt::LeftButton);
    }
    QCOMPARE(name->isChecked(), nameDown);
    QCOMPARE(ext->isChecked(), extDown);
    QCOMPARE(int(m_window->workMode()), mode);
}

void MainWindowTest::toggleColours() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* name = find<QPushButton>("btWorkWithName");
    auto* ext = find<QPushButton>("btWorkWithExt");
    // A corner inside the border, clear of the caption.
    const auto face = [](QPushButton* button) { return button->grab().toImage().pixelColor(4, 4); };
    const QColor highlight(0x82, 0xD2, 0xA0);
    QCOMPARE(face(name), highlight);
    QCOMPARE(face(ext), ext->palette().color(QPalette::Button));
    QTest::mouseClick(ext, Qt::LeftButton);
    QCOMPARE(face(ext), highlight);
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(face(name), name->palette().color(QPalette::Button));
}

void MainWindowTest::progressLine() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* line = find<QWidget>("ThreadPanel");
    QVERIFY(line);
    QVERIFY(line->isHidden());
    QVERIFY(find<QWidget>("BottomPanel")->isVisible());
    auto* progress = find<QProgressBar>("ThreadProgress");
    auto* stop = find<QPushButton>("btStopProcess");
    QVERIFY(progress && stop);
    QCOMPARE(stop->text(), QStringLiteral("Stop process"));
    QCOMPARE(stop->toolTip(), QStringLiteral("Stop current operation"));
    QCOMPARE(stop->font().family(), QStringLiteral("Arial Narrow"));

    // As while an operation runs: the bar widens with the window, the button at its right edge.
    line->show();
    find<QWidget>("BottomPanel")->hide();
    QApplication::processEvents();
    QVERIFY(progress->isVisible() && stop->isVisible());
    QVERIFY(progress->geometry().right() < stop->x());
    QVERIFY(rightmostIn(line, stop));
    const int narrow = progress->width();
    m_window->resize(m_window->width() + 100, m_window->height());
    QApplication::processEvents();
    QCOMPARE(progress->width(), narrow + 100);
}

void MainWindowTest::statusLine() {
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* bar = find<QStatusBar>("StatusBar");
    auto* item = find<QLineEdit>("edItemInfo");
    auto* count = find<QLineEdit>("edStatusInfo");
    QVERIFY(bar && item && count);
    QCOMPARE(m_window->statusBar(), bar);
    QCOMPARE(count->text(), QStringLiteral("No files"));
    QCOMPARE(count->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QVERIFY(item->text().isEmpty());
    QVERIFY(item->x() < count->x());
    QVERIFY(item->width() > count->width());
    QCOMPARE(item->palette().color(QPalette::Text), QColor(0x57, 0x38, 0x78));
    QCOMPARE(count->palette().color(QPalette::Text), QColor(Qt::black));
    for (QLineEdit* field : {item, count}) {
        QVERIFY(field->isReadOnly());
        QVERIFY(!field->hasFrame());
        QCOMPARE(field->font().family(), QStringLiteral("Lucida Console"));
        QCOMPARE(field->font().pointSize(), 8);
        // A click gives the focus; Tab passes by.
        QCOMPARE(field->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(field->palette().color(QPalette::Base), bar->palette().color(QPalette::Window));
        QVERIFY(field->toolTip().isEmpty());
    }
}

void MainWindowTest::icons() {
    for (const auto& command : commands) {
        auto* action = find<QAction>(command.name);
        QVERIFY(action);
        if (!action->icon().isNull()) {
            QVERIFY2(!action->icon().pixmap(QSize(30, 30)).isNull(), command.name);
        }
    }
    for (int state : {0, 1, 2}) {
        const QPixmap image = stateImage(state).pixmap(QSize(15, 15));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(15, 15));
    }
    const auto drawnPixels = [](int state) {
        const QImage image = stateImage(state).pixmap(QSize(15, 15)).toImage();
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                drawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
            }
        }
        return drawn;
    };
    // No image, but the room for one, so that the names stay in line.
    for (int state : {-1, 3, 4}) {
        QCOMPARE(stateImage(state).pixmap(QSize(15, 15)).size(), QSize(15, 15));
        QCOMPARE(drawnPixels(state), 0);
    }
    for (int state : {0, 1, 2}) {
        QVERIFY(drawnPixels(state) > 10);
    }
    // The three state images differ from one another.
    const QImage done = stateImage(0).pixmap(QSize(15, 15)).toImage();
    QVERIFY(done != stateImage(1).pixmap(QSize(15, 15)).toImage());
    QVERIFY(done != stateImage(2).pixmap(QSize(15, 15)).toImage());
    QVERIFY(!m_window->windowIcon().isNull());
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

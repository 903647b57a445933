// The main window's static parts: the command set with its captions, hints and shortcuts, the
// menus, tool bars and popups, and the areas of the window with their sizes and colours.

#include "ui/MainForm.h"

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

namespace {

struct TCommandRow {
    const char* Name;
    const char* Caption;
    const char* Menu;
    const char* Shortcut;
    const char* Hint;
};

// The command table as the program's users know it.
// clang-format off
const TCommandRow Commands[] = {
    {"acClearList", "Clear file list", "mnFile", "Ctrl+Backspace", "Clear all items from the file list"},
    {"acAddFiles", "Add file(s)...", "mnFile", "Ctrl+F", "Add one or more files in to the list"},
    {"acAddFolder", "Add folder...", "mnFile", "", "Add single folder in to the list"},
    {"acAddFolderTree", "Add folder tree...", "mnFile", "Ctrl+T", "Add folder and all of it's subfolders in to the list"},
    {"acApplyChanges", "Apply Changes", "mnFile", "F12", "Rename files on HD using information from the list"},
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
    {"acSearchWin", "Search and replace", "mnOperations", "F6", "Search and replace text"},
    {"acIDWin", "Insert and delete", "mnOperations", "F7", "Insert or delete text on some position"},
    {"acCaseWin", "Change case", "mnOperations", "F8", "Change text case to uppercase, lowercase, etc."},
    {"acClearReports", "Clear reports", "mnOperations", "F10", "Clear column with reports and icons representing them"},
    {"acHelp", "Help", "mnHelp", "F1", "Open program's help file"},
    {"acAbout", "About...", "mnHelp", "", "About this program"},
};
// clang-format on

struct TMenuRow {
    const char* Name;
    const char* Caption;
    QStringList Entries; // "|" for a separator
};

// clang-format off
const TMenuRow MainMenu[] = {
    {"mnFile", "&File", {"&Clear file list", "|", "A&dd file(s)...", "Add &folder...",
        "Add f&older tree...", "|", "A&pply Changes", "|", "E&xit"}},
    {"mnEdit", "&Edit", {"&Undo", "|", "&Cut", "C&opy", "&Paste", "&Delete", "|",
        "Dele&te list item(s)", "P&hysicly delete file(s)", "|", "&Select All",
        "&Invert selection", "C&rop selection", "Find duplicates", "|", "E&xecute file", "|",
        "R&emove invalid items", "Re&vert changes", "Re&load ID3 tags"}},
    {"mnInsert", "&Insert", {"&Insert characters wildcard", "I&nsert text wildcard",
        "In&sert digits wildcard", "Insert n&umber wildcard", "|", "&Open user variable",
        "&Close user variable", "|", "Ins&ert ID3 Title parameter",
        "Inse&rt ID3 Artist parameter", "Inser&t ID3 Album parameter",
        "Insert I&D3 Comment parameter", "Insert ID&3 Year parameter",
        "Insert ID3 Tr&ack number parameter", "Insert ID3 &genre parameter", "|",
        "Insert &file name parameter", "Insert fo&lder name parameter",
        "Insert ite&m index parameter"}},
    {"mnOperations", "&Operations", {"&Search and replace", "&Insert and delete", "&Change case",
        "|", "C&lear reports"}},
    {"mnHelp", "&Help", {"&Help", "&About..."}},
};

const TMenuRow ToolBars[] = {
    {"ActionToolBar1", "", {"acAddFiles", "acAddFolder", "acAddFolderTree", "|", "acUndo"}},
    {"ActionToolBar2", "", {"acSearchWin", "acIDWin", "acCaseWin", "|", "acApplyChanges"}},
    {"ActionToolBar3", "", {"acHelp", "acAbout"}},
};
// clang-format on

QString WithoutAccessLetters(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

QStringList EntryTexts(const QWidget* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    }
    return texts;
}

QStringList EntryNames(const QWidget* bar) {
    QStringList names;
    for (const QAction* action : bar->actions()) {
        names.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
    }
    return names;
}

// Whether widget is the rightmost of the controls shown on line.
bool RightmostIn(const QWidget* line, const QWidget* widget) {
    for (const QWidget* other : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != widget && other->isVisible() && other->x() >= widget->x()) {
            return false;
        }
    }
    return widget->isVisible() && widget->parentWidget() == line;
}

// Lets a test ask the window for its tool bar menu.
class TProbeForm : public TMainForm {
public:
    using TMainForm::createPopupMenu;
};

} // namespace

class TMainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TFreshHome> home;
    std::unique_ptr<TProbeForm> window;

    template <typename TWidget> TWidget* Find(const char* name) {
        auto* widget = window->findChild<TWidget*>(QString::fromLatin1(name));
        if (!widget) {
            qWarning("no %s", name);
        }
        return widget;
    }

private slots:
    void initTestCase() { home = std::make_unique<TFreshHome>(); }
    void init() { window = std::make_unique<TProbeForm>(); }
    void cleanup() { window.reset(); }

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

void TMainFormTest::everyCommandAsWritten_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; const auto& command : Commands) {
        QTest::newRow(command.Name) << i++;
    }
}

void TMainFormTest::everyCommandAsWritten() {
    QFETCH(int, row);
    const TCommandRow& command = Commands[row];
    auto* action = Find<QAction>(command.Name);
    QVERIFY(action);
    QCOMPARE(WithoutAccessLetters(action->text()), QString::fromLatin1(command.Caption));
    QCOMPARE(action->toolTip(), QString::fromLatin1(command.Hint));
    QCOMPARE(action->statusTip(), QString::fromLatin1(command.Hint));
    // The shortcut as the menu writes it.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText),
             QString::fromLatin1(command.Shortcut));
    QCOMPARE(action->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(window->actions().contains(action));
    auto* menu = Find<QMenu>(command.Menu);
    QVERIFY(menu);
    QVERIFY(menu->actions().contains(action));
}

void TMainFormTest::noOtherCommands() {
    QStringList names;
    for (const QAction* action : window->actions()) {
        names.append(action->objectName());
    }
    QStringList expected;
    for (const auto& command : Commands) {
        expected.append(QString::fromLatin1(command.Name));
    }
    QCOMPARE(names, expected);
}

void TMainFormTest::commandsAtStart() {
    // An empty list, no undo step, no focus yet: what a first start shows.
    const QByteArrayList alwaysOn = {"acAddFiles", "acAddFolder", "acAddFolderTree",
                                     "acExit",     "acSearchWin", "acIDWin",
                                     "acCaseWin",  "acHelp",      "acAbout"};
    for (const auto& command : Commands) {
        auto* action = Find<QAction>(command.Name);
        QVERIFY(action);
        QVERIFY2(action->isEnabled() == alwaysOn.contains(command.Name), command.Name);
    }
}

void TMainFormTest::shortcutsWorkWhereverTheFocusIs_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("focus");
    for (int i = 0; const auto& command : Commands) {
        if (*command.Shortcut) {
            // The list hands the focus on; the text fields would keep many of these keys.
            for (const char* focus : {"ListView", "EditCtrl", "edItemInfo", "btBChange"}) {
                QTest::addRow("%s in %s", command.Name, focus) << i << QString::fromLatin1(focus);
            }
        }
        ++i;
    }
}

void TMainFormTest::shortcutsWorkWhereverTheFocusIs() {
    QFETCH(int, row);
    QFETCH(QString, focus);
    const TCommandRow& command = Commands[row];
    auto* action = Find<QAction>(command.Name);
    QVERIFY(action);
    // Only the key's way to the command counts here, not what the command does.
    action->setEnabled(true);
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy triggered(action, &QAction::triggered);

    // An entry to edit, so that the name editor takes the focus.
    window->List().AddEntry(U"/nowhere/song.mp3", 0, 1);
    window->List().SetSelected(0, true);
    window->RefreshSelection();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto* target = window->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && focused->window() == window.get());
    if (focus != QStringLiteral("ListView")) {
        QCOMPARE(focused, target);
    }

    // The focus moves refresh the commands: enabled once more after them.
    action->setEnabled(true);
    const QKeySequence written = QKeySequence::fromString(QString::fromLatin1(command.Shortcut));
    QTest::keyClick(focused, written[0].key(), written[0].keyboardModifiers());
    QCOMPARE(triggered.count(), 1);
    if (written[0].key() == Qt::Key_Enter) {
        // The main Enter key as well as the keypad's.
        QTest::keyClick(focused, Qt::Key_Return, written[0].keyboardModifiers());
        QCOMPARE(triggered.count(), 2);
    }
}

void TMainFormTest::mainMenu() {
    QMenuBar* bar = window->menuBar();
    QCOMPARE(bar->objectName(), QStringLiteral("ActionMainMenuBar"));
    QCOMPARE(bar->font().family(), QStringLiteral("Tahoma"));
    QStringList titles;
    for (const QAction* entry : bar->actions()) {
        titles.append(entry->text());
    }
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Insert", "&Operations", "&Help"}));
    for (int i = 0; const auto& row : MainMenu) {
        auto* menu = Find<QMenu>(row.Name);
        QVERIFY(menu);
        QCOMPARE(bar->actions().at(i++), menu->menuAction());
        QCOMPARE(menu->title(), QString::fromLatin1(row.Caption));
        QCOMPARE(EntryTexts(menu), row.Entries);
    }
}

void TMainFormTest::toolBars() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    int lastRight = -1;
    for (const auto& row : ToolBars) {
        auto* bar = Find<QToolBar>(row.Name);
        QVERIFY(bar);
        QCOMPARE(EntryNames(bar), row.Entries);
        QCOMPARE(bar->iconSize(), QSize(30, 30));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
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
    QVERIFY(Find<QToolBar>("ActionToolBar1")->y() >= window->menuBar()->geometry().bottom());
}

void TMainFormTest::toolBarsCannotBeHidden() {
    QCOMPARE(window->createPopupMenu(), nullptr);
    for (const auto& row : ToolBars) {
        auto* bar = Find<QToolBar>(row.Name);
        QVERIFY(bar);
        QVERIFY(bar->isMovable());
        QVERIFY(!bar->isFloatable());
        QCOMPARE(bar->allowedAreas(), Qt::TopToolBarArea);
        QVERIFY(!bar->toggleViewAction()->isEnabled());
    }
}

void TMainFormTest::listPopUp() {
    auto* menu = Find<QMenu>("ListPopUp");
    QVERIFY(menu);
    QCOMPARE(EntryTexts(menu),
             QStringList({"Copy file name", "Copy original name", "Copy path", "|",
                          "Dele&te list item(s)", "P&hysicly delete file(s)", "|", "&Select All",
                          "&Invert selection", "C&rop selection", "Find duplicates", "|",
                          "E&xecute file", "|", "R&emove invalid items", "Re&vert changes",
                          "Re&load ID3 tags"}));
    const struct {
        const char* Name;
        const char* Hint;
    } copyEntries[] = {
        {"puCopyName", "Copy file name on to clipboard"},
        {"puCopyOriginalName", "Copy original file name (before changes) on to clipboard"},
        {"puCopyPath", "Copy file path to clipboard"},
    };
    for (int i = 0; const auto& entry : copyEntries) {
        QAction* action = menu->actions().at(i++);
        QCOMPARE(action->objectName(), QString::fromLatin1(entry.Name));
        QCOMPARE(action->toolTip(), QString::fromLatin1(entry.Hint));
        // A menu entry of its own, not one of the window's commands.
        QVERIFY(!window->actions().contains(action));
    }
    // The other entries are the commands themselves.
    QCOMPARE(menu->actions().at(4), window->Action(acDeleteItem));
    QCOMPARE(menu->actions().at(16), window->Action(acReloadTags));
}

void TMainFormTest::popUp() {
    auto* menu = Find<QMenu>("PopUp");
    QVERIFY(menu);
    QCOMPARE(EntryTexts(menu),
             QStringList({"&Select All", "&Invert selection", "|", "&Cut", "C&opy", "&Paste", "|",
                          "Insert Wildcard", "Insert Parameter"}));
    QCOMPARE(menu->actions().at(7)->menu(), Find<QMenu>("pmInsertWildcard"));
    QCOMPARE(menu->actions().at(8)->menu(), Find<QMenu>("pmInsertParameter"));
    QCOMPARE(menu->actions().at(3), window->Action(acCut));
}

void TMainFormTest::popupsOpenOnTheirControls() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const struct {
        const char* Control;
        const char* Popup;
    } cases[] = {
        {"ListView", "ListPopUp"},
        {"EditCtrl", "PopUp"},
        {"edItemInfo", "PopUp"},
        {"edStatusInfo", "PopUp"},
    };
    // As when there is an entry to edit: a disabled field shows no popup.
    Find<QWidget>("EditCtrl")->setEnabled(true);
    for (const auto& testCase : cases) {
        auto* control = Find<QWidget>(testCase.Control);
        QVERIFY(control);
        QWidget* receiver = control;
        if (auto* view = qobject_cast<QTableView*>(control)) {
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
        QVERIFY2(opened, testCase.Control);
        QCOMPARE(opened->objectName(), QString::fromLatin1(testCase.Popup));
    }
}

void TMainFormTest::layoutTopToBottom() {
    QCOMPARE(window->windowTitle(), QStringLiteral("Zelbo's Morwick"));
    QCOMPARE(window->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(window->font().pointSize(), 8);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(window->size(), QSize(677, 511));
    QCOMPARE(window->pos(), QPoint(0, 108));

    const auto top = [&](const char* name) {
        auto* widget = Find<QWidget>(name);
        return widget ? widget->mapTo(window.get(), QPoint(0, 0)).y() : -1;
    };
    const auto height = [&](const char* name) {
        auto* widget = Find<QWidget>(name);
        return widget ? widget->height() : -1;
    };
    for (const char* shown :
         {"ActionMainMenuBar", "ActionToolBar1", "RightPanel", "BottomPanel", "StatusBar"}) {
        QVERIFY2(Find<QWidget>(shown)->isVisible(), shown);
        QVERIFY2(height(shown) > 0, shown);
    }
    // The progress line takes the name editor's place only while an operation runs.
    QVERIFY(Find<QWidget>("ThreadPanel")->isHidden());
    QVERIFY(top("ActionMainMenuBar") < top("ActionToolBar1"));
    QVERIFY(top("ActionToolBar1") < top("RightPanel"));
    QCOMPARE(top("RightPanel") + height("RightPanel"), top("BottomPanel"));
    QCOMPARE(top("BottomPanel") + height("BottomPanel"), top("StatusBar"));
    QCOMPARE(top("StatusBar") + height("StatusBar"), window->height());
    // The band: one row of tool bars between the menu bar and the list.
    for (const auto& row : ToolBars) {
        QCOMPARE(top(row.Name), top("ActionToolBar1"));
        QVERIFY(top(row.Name) + height(row.Name) <= top("RightPanel"));
    }

    auto* holder = Find<QWidget>("CaptionPanelsHolder");
    QVERIFY(holder);
    QVERIFY(holder->isHidden());
    QCOMPARE(holder->parentWidget(), Find<QWidget>("RightPanel"));
    auto* list = Find<QWidget>("ListView");
    QVERIFY(list);
    QCOMPARE(list->parentWidget(), Find<QWidget>("RightPanel"));
    QCOMPARE(list->width(), Find<QWidget>("RightPanel")->width());
}

void TMainFormTest::listView() {
    auto* view = Find<QTableView>("ListView");
    QVERIFY(view);
    const struct {
        const char* Caption;
        int Width;
    } columns[] = {
        {"File name", 160}, {"Original name", 100}, {"Folder", 200}, {"Size", 100}, {"Report", 80},
    };
    QCOMPARE(view->model()->columnCount(), 5);
    for (int i = 0; const auto& column : columns) {
        QCOMPARE(view->model()->headerData(i, Qt::Horizontal).toString(),
                 QString::fromLatin1(column.Caption));
        QCOMPARE(view->columnWidth(i), column.Width);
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

void TMainFormTest::nameEditorLine() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const struct {
        const char* Name;
        const char* Caption;
        const char* Hint;
    } buttons[] = {
        {"btWorkWithName", "NAME", "Work with file names (parts without extension)"},
        {"btWorkWithExt", "EXT", "Work with extensions of file names"},
        {"btBChange", "Change", "Change item's name"},
    };
    for (const auto& expected : buttons) {
        auto* button = Find<QPushButton>(expected.Name);
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QString::fromLatin1(expected.Caption));
        QCOMPARE(button->toolTip(), QString::fromLatin1(expected.Hint));
    }
    auto* change = Find<QPushButton>("btBChange");
    QCOMPARE(change->font().family(), QStringLiteral("Arial Narrow"));
    QCOMPARE(change->font().pointSize(), 12);
    QVERIFY(change->font().bold());
    QCOMPARE(change->palette().color(QPalette::ButtonText), QColor(0x57, 0x38, 0x78));
    // At the right edge of the line.
    auto* line = Find<QWidget>("BottomPanel");
    QVERIFY(RightmostIn(line, change));

    auto* editor = Find<QLineEdit>("EditCtrl");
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
    auto* ext = Find<QPushButton>("btWorkWithExt");
    QVERIFY(editor->x() > ext->geometry().right());
    QVERIFY(editor->geometry().right() < change->x());
    QVERIFY(editor->width() > line->width() / 2);
    auto* dot = Find<QLabel>("lbDot");
    QVERIFY(dot);
    QCOMPARE(dot->text(), QStringLiteral("."));
    QVERIFY(dot->x() > Find<QPushButton>("btWorkWithName")->geometry().right());
    QVERIFY(dot->geometry().right() < ext->x());
}

void TMainFormTest::workModeToggles_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("nameDown");
    QTest::addColumn<bool>("extDown");
    QTest::addColumn<int>("mode");
    const int name = int(TWorkMode::Name);
    const int extension = int(TWorkMode::Extension);
    const int whole = int(TWorkMode::Whole);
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

void TMainFormTest::workModeToggles() {
    QFETCH(QStringList, clicks);
    QFETCH(bool, nameDown);
    QFETCH(bool, extDown);
    QFETCH(int, mode);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* name = Find<QPushButton>("btWorkWithName");
    auto* ext = Find<QPushButton>("btWorkWithExt");
    for (const QString& click : clicks) {
        QTest::mouseClick(click == QStringLiteral("NAME") ? name : ext, Qt::LeftButton);
    }
    QCOMPARE(name->isChecked(), nameDown);
    QCOMPARE(ext->isChecked(), extDown);
    QCOMPARE(int(window->WorkMode()), mode);
}

void TMainFormTest::toggleColours() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* name = Find<QPushButton>("btWorkWithName");
    auto* ext = Find<QPushButton>("btWorkWithExt");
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

void TMainFormTest::progressLine() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* line = Find<QWidget>("ThreadPanel");
    QVERIFY(line);
    QVERIFY(line->isHidden());
    QVERIFY(Find<QWidget>("BottomPanel")->isVisible());
    auto* progress = Find<QProgressBar>("ThreadProgress");
    auto* stop = Find<QPushButton>("btStopProcess");
    QVERIFY(progress && stop);
    QCOMPARE(stop->text(), QStringLiteral("Stop process"));
    QCOMPARE(stop->toolTip(), QStringLiteral("Stop current operation"));
    QCOMPARE(stop->font().family(), QStringLiteral("Arial Narrow"));

    // As while an operation runs: the bar widens with the window, the button at its right edge.
    line->show();
    Find<QWidget>("BottomPanel")->hide();
    QApplication::processEvents();
    QVERIFY(progress->isVisible() && stop->isVisible());
    QVERIFY(progress->geometry().right() < stop->x());
    QVERIFY(RightmostIn(line, stop));
    const int narrow = progress->width();
    window->resize(window->width() + 100, window->height());
    QApplication::processEvents();
    QCOMPARE(progress->width(), narrow + 100);
}

void TMainFormTest::statusLine() {
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* bar = Find<QStatusBar>("StatusBar");
    auto* item = Find<QLineEdit>("edItemInfo");
    auto* count = Find<QLineEdit>("edStatusInfo");
    QVERIFY(bar && item && count);
    QCOMPARE(window->statusBar(), bar);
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

void TMainFormTest::icons() {
    for (const auto& command : Commands) {
        auto* action = Find<QAction>(command.Name);
        QVERIFY(action);
        if (!action->icon().isNull()) {
            QVERIFY2(!action->icon().pixmap(QSize(30, 30)).isNull(), command.Name);
        }
    }
    for (int state : {0, 1, 2}) {
        const QPixmap image = StateImage(state).pixmap(QSize(15, 15));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(15, 15));
    }
    const auto drawnPixels = [](int state) {
        const QImage image = StateImage(state).pixmap(QSize(15, 15)).toImage();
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
        QCOMPARE(StateImage(state).pixmap(QSize(15, 15)).size(), QSize(15, 15));
        QCOMPARE(drawnPixels(state), 0);
    }
    for (int state : {0, 1, 2}) {
        QVERIFY(drawnPixels(state) > 10);
    }
    // The three state images differ from one another.
    const QImage done = StateImage(0).pixmap(QSize(15, 15)).toImage();
    QVERIFY(done != StateImage(1).pixmap(QSize(15, 15)).toImage());
    QVERIFY(done != StateImage(2).pixmap(QSize(15, 15)).toImage());
    QVERIFY(!window->windowIcon().isNull());
}

QTEST_MAIN(TMainFormTest)
#include "MainFormTest.moc"

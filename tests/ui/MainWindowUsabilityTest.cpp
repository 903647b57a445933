// The main window as a new user meets it: selected text that can be seen in every field, a size
// that panels and modes leave alone, a status line that shows the current entry's path and no
// menu hints, rows that move without scrolling sideways, one focus mark where the keys go, number
// fields that clamp, edit commands ready from the first paint, a delete question that Enter
// answers with No, a list whose last column takes the rest of its width, a minimum size that fits
// every panel, a folder dialog that only chooses, and the About window's four-part version.

#include "Version.h"
#include "support/WindowTestKit.h"
#include "ui/AboutWindow.h"
#include "ui/ChangeCasePanel.h"
#include "ui/FieldEditorWindow.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"
#include "ui/WindowStyle.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolButton>
#include <QToolTip>
#include <cmath>
#include <functional>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

namespace {

// Where MORWICK_TEST_SHOTS names a folder, the widget as drawn goes there as NAME.png, to be
// looked at.
void shoot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("MORWICK_TEST_SHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

// The contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double first = luminance(a) + 0.05;
    const double second = luminance(b) + 0.05;
    return std::max(first, second) / std::min(first, second);
}

int pixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

QPalette darkPalette() {
    QPalette palette;
    for (auto [role, colour] : {std::pair{QPalette::Window, QColor(0x30, 0x30, 0x30)},
                                {QPalette::WindowText, QColor(Qt::white)},
                                {QPalette::Base, QColor(0x20, 0x20, 0x20)},
                                {QPalette::Text, QColor(Qt::white)},
                                {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                                {QPalette::ButtonText, QColor(Qt::white)},
                                {QPalette::Highlight, QColor(0x2A, 0x82, 0xDA)},
                                {QPalette::HighlightedText, QColor(Qt::black)}}) {
        palette.setColor(role, colour);
    }
    return palette;
}

// Runs step on the next turn of the event loop, while a modal box or menu holds the loop.
void whenOpen(const std::function<void()>& step) {
    QTimer::singleShot(0, qApp, step);
}

} // namespace

class MainWindowUsabilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;
    std::unique_ptr<TempTree> m_tree;

    OperationPanels& panels() const { return m_ui->window->panels(); }
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    QString originalPath(int row) const {
        return toQString(m_ui->window->list().entryOriginalPath(row));
    }
    // Adds real files through "Add file(s)..." and waits for the end of the add.
    void addFiles(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names) {
            paths.append(m_tree->make(name));
        }
        m_ui->dialogs.files = paths;
        m_ui->window->action(action::AddFiles)->trigger();
        QTRY_VERIFY(!m_ui->window->running());
        QTRY_VERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        m_ui = std::make_unique<WindowUnderTest>();
        m_tree = std::make_unique<TempTree>();
    }
    void cleanup() {
        m_ui.reset();
        m_tree.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void selectedTextStandsOut_data();
    void selectedTextStandsOut();
    void panelsKeepTheWindowSize_data();
    void panelsKeepTheWindowSize();
    void menuHintsStayOutOfTheStatusLine();
    void rowMovesNeverScrollSideways_data();
    void rowMovesNeverScrollSideways();
    void oneFocusMarkWhereTheKeysGo_data();
    void oneFocusMarkWhereTheKeysGo();
    void numberFieldsClampToTheirRange_data();
    void numberFieldsClampToTheirRange();
    void editCommandsReadyFromTheStart_data();
    void editCommandsReadyFromTheStart();
    void enterNeverDeletesAFile_data();
    void enterNeverDeletesAFile();
    void reportColumnTakesTheRestOfTheWidth_data();
    void reportColumnTakesTheRestOfTheWidth();
    void cutCellsShowTheirWholeText();
    void sortedColumnShowsItsDirection();
    void everyPanelFitsTheSmallestWindow_data();
    void everyPanelFitsTheSmallestWindow();
    void theFolderDialogOnlyChooses();
    void aboutShowsTheFourPartVersion();
    void theOuterSizeHoldsRestartAfterRestart();
};

void MainWindowUsabilityTest::selectedTextStandsOut_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("dark");
    for (const char* field : {"EditCtrl", "edSearchWhat", "edBorder1"}) {
        for (const bool dark : {false, true}) {
            QTest::addRow("%s%s", field, dark ? ", dark desktop" : "")
                << QString::fromLatin1(field) << dark;
        }
    }
}

// Home, then Shift+Right five times: the five characters show on a colour of their own, unlike
// the field on the focus and off it, with text that can be read on it.
void MainWindowUsabilityTest::selectedTextStandsOut() {
    QFETCH(QString, field);
    QFETCH(bool, dark);
    if (dark) {
        QApplication::setPalette(darkPalette());
        m_ui = std::make_unique<WindowUnderTest>();
    }
    m_ui->addEntries({QStringLiteral("07 - Intro.mp3")});
    m_ui->window->action(action::InsertDeletePanel)->trigger();
    m_ui->window->action(action::SearchPanel)->trigger();
    QVERIFY(m_ui->show());
    m_ui->clickRow(0);
    auto* target = m_ui->window->findChild<QWidget*>(field);
    QLineEdit* edit = qobject_cast<QLineEdit*>(target);
    if (edit == nullptr) {
        edit = target->findChild<QLineEdit*>();
    }
    if (field == QLatin1String("edSearchWhat")) {
        static_cast<QComboBox*>(target)->setEditText(QStringLiteral("Intro - 07"));
    } else if (field == QLatin1String("edBorder1")) {
        m_ui->window->action(action::InsertDeletePanel)->trigger();
        static_cast<QSpinBox*>(target)->setValue(100);
    }
    target->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Home);
    for (int i = 0; i < 5 && i < edit->text().size(); ++i) {
        QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
    }
    QVERIFY(edit->hasSelectedText());
    shoot(target, QStringLiteral("selection-") + field + (dark ? QStringLiteral("-dark") : ""));

    const QPalette palette = edit->palette();
    const QColor selection = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor focused = edit->palette().color(QPalette::Active, QPalette::Base);
    const QColor unfocused = QColor(style::field);
    QVERIFY2(contrast(selection, focused) >= 3.0, qPrintable(selection.name()));
    QVERIFY2(contrast(selection, unfocused) >= 3.0, qPrintable(selection.name()));
    QVERIFY(contrast(palette.color(QPalette::Active, QPalette::HighlightedText), selection) >= 4.5);
    // The selection is drawn in that colour, not only set.
    QVERIFY(pixelsOf(edit->grab().toImage(), selection.rgb()) > 20);
}

void MainWindowUsabilityTest::panelsKeepTheWindowSize_data() {
    QTest::addColumn<QString>("steps"); // F6, F7, F8, D(elete), I(nsert), E(XT)
    QTest::newRow("delete mode, then search") << "7D6";
    QTest::newRow("insert and delete, then search") << "76";
    QTest::newRow("delete mode, then case") << "7D8";
    QTest::newRow("every panel in turn") << "678867";
    QTest::newRow("modes back and forth") << "7DIDI6D";
    QTest::newRow("extension mode with a panel") << "6E7E8";
}

// Showing, hiding and switching panels and modes never changes the window's size.
void MainWindowUsabilityTest::panelsKeepTheWindowSize() {
    QFETCH(QString, steps);
    m_ui->addEntries({QStringLiteral("a.txt")});
    QVERIFY(m_ui->show());
    m_ui->clickRow(0);
    const QSize size = m_ui->window->size();
    auto* insertDelete = panels().insertDelete;
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'D':
            QTest::mouseClick(insertDelete->deleteButton, Qt::LeftButton);
            break;
        case 'I':
            QTest::mouseClick(insertDelete->insertButton, Qt::LeftButton);
            break;
        case 'E':
            QTest::mouseClick(m_ui->find<QPushButton>("btWorkWithExt"), Qt::LeftButton);
            break;
        default:
            press(Qt::Key_F1 + (step.toLatin1() - '1'));
        }
        QCoreApplication::processEvents();
        QCOMPARE(m_ui->window->size(), size);
    }
    shoot(m_ui->window.get(), QStringLiteral("panels-") + steps);
}

// Right-click on a drop-down field, Down to "Insert Wildcard", Right into "Insert Wildcard", Esc
// three times: the status line still shows the current entry's path, and each new selection's.
void MainWindowUsabilityTest::menuHintsStayOutOfTheStatusLine() {
    m_ui->addEntries({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    m_ui->window->action(action::SearchPanel)->trigger();
    QVERIFY(m_ui->show());
    m_ui->clickRow(0);
    auto* info = m_ui->find<QLineEdit>("edItemInfo");
    QCOMPARE(info->text(), originalPath(0));
    panels().searchReplace->wildcardsBox->setChecked(true);
    QLineEdit* field = panels().searchReplace->searchWhatEdit->lineEdit();
    field->setFocus(Qt::MouseFocusReason);
    bool walked = false;
    whenOpen([&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);
        // Down over the edit commands to "Insert Wildcard".
        for (int i = 0; i < 7 && !(menu->activeAction() && menu->activeAction()->menu()); ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QVERIFY(menu->activeAction() && menu->activeAction()->menu());
        QTest::keyClick(menu, Qt::Key_Right);
        for (int i = 0; i < 3; ++i) {
            if (QWidget* open = QApplication::activePopupWidget()) {
                QTest::keyClick(open, Qt::Key_Escape);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        }
        walked = true;
    });
    emit field->customContextMenuRequested(field->rect().center());
    QVERIFY(walked);
    QCoreApplication::processEvents();
    shoot(m_ui->window.get(), QStringLiteral("status-after-menu"));
    QVERIFY(m_ui->window->statusBar()->currentMessage().isEmpty());
    QVERIFY(info->isVisible());
    QCOMPARE(info->text(), originalPath(0));
    m_ui->clickRow(1);
    QVERIFY(info->isVisible());
    QCOMPARE(info->text(), originalPath(1));
}

void MainWindowUsabilityTest::rowMovesNeverScrollSideways_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("row"); // reached from the middle row
    QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier) << 39;
    QTest::newRow("Ctrl+Home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 0;
    QTest::newRow("Down") << int(Qt::Key_Down) << int(Qt::NoModifier) << 21;
    QTest::newRow("Up") << int(Qt::Key_Up) << int(Qt::NoModifier) << 19;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << -1;
    QTest::newRow("Shift+Down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << -1;
}

// With a panel open the list is narrower than its columns; keys in the name editor move between
// rows and "File name" stays in view.
void MainWindowUsabilityTest::rowMovesNeverScrollSideways() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, row);
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        names.append(QStringLiteral("track %1.mp3").arg(i, 2, 10, QLatin1Char('0')));
    }
    m_ui->addEntries(names);
    m_ui->window->action(action::InsertDeletePanel)->trigger();
    QVERIFY(m_ui->show());
    m_ui->clickRow(20);
    auto* view = m_ui->find<QTableView>("ListView");
    QScrollBar* sideways = view->horizontalScrollBar();
    QVERIFY(sideways->maximum() > 0);
    QCOMPARE(sideways->value(), 0);
    auto* editor = m_ui->find<QLineEdit>("EditCtrl");
    QCOMPARE(QApplication::focusWidget(), editor);
    QTest::keyClick(editor, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    m_ui->settle();
    shoot(m_ui->window.get(), QStringLiteral("rows-") + QTest::currentDataTag());
    QCOMPARE(sideways->value(), 0);
    if (row >= 0) {
        QCOMPARE(m_ui->window->list().currentIndex(), row);
    }
}

void MainWindowUsabilityTest::oneFocusMarkWhereTheKeysGo_data() {
    QTest::addColumn<QString>("button"); // the editor button clicked while the name editor types
    QTest::addColumn<QString>("field");  // where the keys go after Esc
    QTest::addColumn<int>("panel");
    QTest::newRow("search for what") << "edSearchWhatExp"
                                     << "edSearchWhat" << int(action::SearchPanel);
    QTest::newRow("replace with") << "EdReplaceWithExp"
                                  << "edReplaceWith" << int(action::SearchPanel);
    QTest::newRow("text to insert") << "edTextToInsertExp"
                                    << "edTextToInsert" << int(action::InsertDeletePanel);
}

// Focus in the name editor, a click on a field's editor button, Esc: the keys go to the field, the
// only one drawn as focused.
void MainWindowUsabilityTest::oneFocusMarkWhereTheKeysGo() {
    QFETCH(QString, button);
    QFETCH(QString, field);
    QFETCH(int, panel);
    FieldEditorWindow editor(m_ui->window.get());
    m_ui->window->setFieldEditorWindow(&editor);
    m_ui->addEntries({QStringLiteral("a.txt")});
    m_ui->window->action(static_cast<action::Id>(panel))->trigger();
    QVERIFY(m_ui->show());
    m_ui->clickRow(0);
    auto* nameEditor = m_ui->find<QLineEdit>("EditCtrl");
    QCOMPARE(QApplication::focusWidget(), nameEditor);
    bool shown = false;
    whenOpen([&] {
        shown = editor.isVisible();
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    QTest::mouseClick(m_ui->window->findChild<QWidget*>(button), Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(!editor.isVisible());
    // The desktop gives the window back its activation.
    m_ui->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_ui->window.get()));
    QCoreApplication::processEvents();
    shoot(m_ui->window.get(), QStringLiteral("focus-") + field);

    auto* target = m_ui->window->findChild<QWidget*>(field);
    QVERIFY(target->isAncestorOf(QApplication::focusWidget()));
    QStringList marked;
    for (const char* name : {"EditCtrl", "edSearchWhat", "edReplaceWith", "edTextToInsert",
                             "edBorder1", "edBorder2"}) {
        auto* each = m_ui->window->findChild<QWidget*>(QString::fromLatin1(name));
        if (each->isVisible() &&
            each->palette().color(QPalette::Active, QPalette::Base) == QColor(style::Highlight)) {
            marked.append(QString::fromLatin1(name));
        }
    }
    QCOMPARE(marked, QStringList{field});
    // Typing goes there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    QVERIFY(qobject_cast<QComboBox*>(target)->currentText().endsWith(QStringLiteral("xy")));
}

void MainWindowUsabilityTest::numberFieldsClampToTheirRange_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    for (const char* field : {"edBorder1", "edBorder2"}) {
        QTest::addRow("%s: 150", field) << QString::fromLatin1(field) << "150" << 100;
        QTest::addRow("%s: 100", field) << QString::fromLatin1(field) << "100" << 100;
        QTest::addRow("%s: 101", field) << QString::fromLatin1(field) << "101" << 100;
        QTest::addRow("%s: 99999", field) << QString::fromLatin1(field) << "99999" << 100;
        QTest::addRow("%s: 42", field) << QString::fromLatin1(field) << "42" << 42;
        QTest::addRow("%s: 7", field) << QString::fromLatin1(field) << "7" << 7;
    }
}

// Every digit typed counts: beyond 100 the field holds 100.
void MainWindowUsabilityTest::numberFieldsClampToTheirRange() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, value);
    m_ui->window->action(action::InsertDeletePanel)->trigger();
    QVERIFY(m_ui->show());
    QTest::mouseClick(panels().insertDelete->deleteButton, Qt::LeftButton);
    auto* box = m_ui->window->findChild<QSpinBox*>(field);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->value(), value);
    QCOMPARE(box->text(), QString::number(value));
    // Leaving the field keeps the value.
    m_ui->find<QLineEdit>("edItemInfo")->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->value(), value);
    shoot(panels().insertDelete, QStringLiteral("number-") + field + typed);
}

void MainWindowUsabilityTest::editCommandsReadyFromTheStart_data() {
    QTest::addColumn<bool>("entries");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty list") << false << "edItemInfo";
    QTest::newRow("a current entry") << true << "EditCtrl";
}

// From the first paint the field that takes the keys has the focus, and Cut, Copy, Paste and
// Delete are enabled as after a click on it.
void MainWindowUsabilityTest::editCommandsReadyFromTheStart() {
    QFETCH(bool, entries);
    QFETCH(QString, focus);
    if (entries) {
        m_ui->addEntries({QStringLiteral("a.txt")});
        m_ui->window->list().setSelected(0, true);
        m_ui->window->refreshSelection();
    }
    const auto enabled = [this] {
        QStringList on;
        for (action::Id id : {action::Cut, action::Copy, action::Paste, action::Delete}) {
            if (m_ui->window->action(id)->isEnabled()) {
                on.append(m_ui->window->action(id)->objectName());
            }
        }
        return on;
    };
    const QStringList all = {QStringLiteral("acCut"), QStringLiteral("acCopy"),
                             QStringLiteral("acPaste"), QStringLiteral("acDelete")};
    m_ui->window->show();
    // Before any event: what the first paint shows.
    QCOMPARE(m_ui->window->focusWidget(), m_ui->window->findChild<QWidget*>(focus));
    QCOMPARE(enabled(), all);
    m_ui->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_ui->window.get()));
    QCOMPARE(QApplication::focusWidget(), m_ui->window->findChild<QWidget*>(focus));
    QCOMPARE(enabled(), all);
    shoot(m_ui->window.get(), QStringLiteral("start-") + focus);
}

void MainWindowUsabilityTest::enterNeverDeletesAFile_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
    QTest::newRow("N") << int(Qt::Key_N) << false;
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
}

// The real question box of "Physicly delete file(s)": No is its default, so that Enter, like Esc,
// leaves the file; Y still deletes it.
void MainWindowUsabilityTest::enterNeverDeletesAFile() {
    QFETCH(int, key);
    QFETCH(bool, deleted);
    m_ui->window->setDialogs(nullptr);
    const QString path = m_tree->make(QStringLiteral("keep me.txt"));
    m_ui->addEntries({QStringLiteral("keep me.txt")}, m_tree->path());
    QVERIFY(m_ui->show());
    m_ui->clickRow(0);
    QString question;
    QString byDefault;
    whenOpen([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        question = box->text();
        byDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
        shoot(box, QStringLiteral("delete-question"));
        QTest::keyClick(box, static_cast<Qt::Key>(key));
        // A letter clicks its button with an animation, a moment later.
        if (!QTest::qWaitFor([box] { return !box->isVisible(); })) {
            box->reject(); // a key that did nothing must not hang the test
        }
    });
    m_ui->window->action(action::DeleteFile)->trigger();
    QCOMPARE(question, QStringLiteral("Do you wish to delete file \"keep me.txt\" ?"));
    QCOMPARE(QFileInfo::exists(path), !deleted);
    QCOMPARE(m_ui->window->list().count(), deleted ? 0 : 1);
    QCOMPARE(byDefault, QStringLiteral("&No"));
}

void MainWindowUsabilityTest::reportColumnTakesTheRestOfTheWidth_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("panel");
    QTest::addColumn<int>("folderWidth"); // 0: as at first start
    QTest::newRow("first start") << QSize(677, 511) << false << 0;
    QTest::newRow("first start with a panel") << QSize(677, 511) << true << 0;
    QTest::newRow("wide") << QSize(1400, 800) << false << 0;
    QTest::newRow("wide with a panel") << QSize(1400, 800) << true << 0;
    QTest::newRow("wide, a wider folder column") << QSize(1400, 800) << true << 500;
    QTest::newRow("wide, a narrower folder column") << QSize(1400, 800) << false << 60;
}

// The last column fills what the others leave of the list's width, and is never narrower than
// 80 pixels; no grey band beside it.
void MainWindowUsabilityTest::reportColumnTakesTheRestOfTheWidth() {
    QFETCH(QSize, size);
    QFETCH(bool, panel);
    QFETCH(int, folderWidth);
    m_ui->addEntries({QStringLiteral("a.txt")});
    m_ui->window->list().setReport(0, U"Renamed successfully", StateImage::Done);
    if (panel) {
        m_ui->window->action(action::SearchPanel)->trigger();
    }
    QVERIFY(m_ui->show());
    m_ui->window->resize(size);
    auto* view = m_ui->find<QTableView>("ListView");
    if (folderWidth > 0) {
        view->setColumnWidth(2, folderWidth);
    }
    QCoreApplication::processEvents();
    shoot(m_ui->window.get(), QStringLiteral("columns-") + QTest::currentDataTag());
    int others = 0;
    for (int column = 0; column < 4; ++column) {
        others += view->columnWidth(column);
    }
    const int room = view->viewport()->width();
    QCOMPARE(view->columnWidth(4), std::max(80, room - others));
    // With the first start's widths every column is in sight, the Report column too.
    if (folderWidth == 0) {
        QVERIFY2(
            others + view->columnWidth(4) <= room,
            qPrintable(
                QStringLiteral("%1 + %2 > %3").arg(others).arg(view->columnWidth(4)).arg(room)));
    }
}

// A cell too narrow for its text shows the whole text as its tool tip; one that fits shows none.
void MainWindowUsabilityTest::cutCellsShowTheirWholeText() {
    m_ui->addEntries({QStringLiteral("a.txt")});
    m_ui->window->list().setReport(0, U"Renamed successfully", StateImage::Done);
    m_ui->window->action(action::SearchPanel)->trigger();
    QVERIFY(m_ui->show());
    auto* view = m_ui->find<QTableView>("ListView");
    // The report is wider than its column at the first start's size with a panel open.
    QVERIFY(view->fontMetrics().horizontalAdvance(QStringLiteral("Renamed successfully")) >
            view->columnWidth(4));
    const auto tipAt = [view](int column) {
        const QModelIndex cell = view->model()->index(0, column);
        view->scrollTo(cell);
        const QPoint at = view->visualRect(cell).center();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipAt(4), QStringLiteral("Renamed successfully"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
    QCOMPARE(tipAt(0), QString());
    // Wide enough, the report shows whole and needs no tip.
    m_ui->window->action(action::SearchPanel)->trigger();
    m_ui->window->resize(1200, 600);
    QCoreApplication::processEvents();
    QCOMPARE(tipAt(4), QString());
}

// A click on a header sorts by its column, each column in its own direction, and the header shows
// the arrow of the direction the list is in.
void MainWindowUsabilityTest::sortedColumnShowsItsDirection() {
    m_ui->addEntries({QStringLiteral("b.txt"), QStringLiteral("a.txt"), QStringLiteral("c.txt")});
    QVERIFY(m_ui->show());
    auto* header = m_ui->find<QTableView>("ListView")->horizontalHeader();
    QVERIFY(header->isSortIndicatorShown());
    QCOMPARE(header->sortIndicatorSection(), -1);
    const auto click = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    };
    struct Step {
        int column;
        Qt::SortOrder order;
        QStringList names;
    };
    const Step steps[] = {
        {0, Qt::AscendingOrder, {"a.txt", "b.txt", "c.txt"}},
        {0, Qt::DescendingOrder, {"c.txt", "b.txt", "a.txt"}},
        {1, Qt::AscendingOrder, {"a.txt", "b.txt", "c.txt"}},
        {0, Qt::AscendingOrder, {"a.txt", "b.txt", "c.txt"}},
    };
    for (const Step& step : steps) {
        click(step.column);
        QCOMPARE(m_ui->names(), step.names);
        QCOMPARE(header->sortIndicatorSection(), step.column);
        QCOMPARE(header->sortIndicatorOrder(), step.order);
    }
    shoot(m_ui->window.get(), QStringLiteral("sorted"));
}

void MainWindowUsabilityTest::everyPanelFitsTheSmallestWindow_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<bool>("otherMode"); // "Delete" pressed, or replace turned off
    for (const bool other : {false, true}) {
        const char* mode = other ? ", other mode" : "";
        QTest::addRow("search and replace%s", mode) << int(action::SearchPanel) << other;
        QTest::addRow("insert and delete%s", mode) << int(action::InsertDeletePanel) << other;
        QTest::addRow("change case%s", mode) << int(action::CasePanel) << other;
    }
}

// At the smallest size the window allows, every control of every panel shows whole, the start
// button too; and the smallest size is the same with a panel and without.
void MainWindowUsabilityTest::everyPanelFitsTheSmallestWindow() {
    QFETCH(int, panel);
    QFETCH(bool, otherMode);
    m_ui->addEntries({QStringLiteral("a.txt")});
    QVERIFY(m_ui->show());
    m_ui->window->resize(1, 1);
    QCoreApplication::processEvents();
    const QSize smallest = m_ui->window->size();
    m_ui->window->action(static_cast<action::Id>(panel))->trigger();
    if (otherMode) {
        QTest::mouseClick(panels().insertDelete->deleteButton, Qt::LeftButton);
        QTest::mouseClick(panels().searchReplace->replaceRollOutHeader, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    QCOMPARE(m_ui->window->size(), smallest);
    shoot(m_ui->window.get(), QStringLiteral("smallest-") + QTest::currentDataTag());
    auto* holder = m_ui->find<QWidget>("CaptionPanelsHolder");
    const QRect room(holder->mapTo(m_ui->window.get(), QPoint(0, 0)), holder->size());
    auto* bottom = m_ui->find<QWidget>("BottomPanel");
    QVERIFY2(room.bottom() < bottom->mapTo(m_ui->window.get(), QPoint(0, 0)).y(),
             qPrintable(QString::number(room.bottom()) + QLatin1Char(' ') +
                        QString::number(bottom->mapTo(m_ui->window.get(), QPoint(0, 0)).y())));
    int controls = 0;
    for (QWidget* control : holder->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->isWindow()) {
            continue;
        }
        const QRect at(control->mapTo(m_ui->window.get(), QPoint(0, 0)), control->size());
        QVERIFY2(room.contains(at), qPrintable(control->objectName() + QLatin1Char(' ') +
                                               QString::number(at.bottom()) + QLatin1String(" > ") +
                                               QString::number(room.bottom())));
        ++controls;
    }
    QVERIFY(controls > 10);
}

// "Add folder..." opens a dialog that chooses a folder and makes none.
void MainWindowUsabilityTest::theFolderDialogOnlyChooses() {
    m_ui->window->setDialogs(nullptr);
    QVERIFY(m_ui->show());
    bool looked = false;
    whenOpen([&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        QDialog* toClose = dialog;
        const auto closeIt = qScopeGuard([toClose] { toClose->reject(); });
        shoot(dialog, QStringLiteral("folder-dialog"));
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        for (auto* button : dialog->findChildren<QToolButton*>()) {
            QVERIFY2(!(button->isVisible() && button->objectName() == "newFolderButton"),
                     "a button that makes a folder");
        }
        QVERIFY(dialog->testOption(QFileDialog::ReadOnly));
        looked = true;
    });
    m_ui->window->action(action::AddFolder)->trigger();
    QVERIFY(looked);
}

// "Version: " and four numbers, the build's version first.
void MainWindowUsabilityTest::aboutShowsTheFourPartVersion() {
    QVERIFY(m_ui->show());
    AboutWindow about(m_ui->window.get());
    m_ui->window->setAboutWindow(&about);
    QString shown;
    whenOpen([&] {
        shown = about.findChild<QLabel*>(QStringLiteral("VersionLab"))->text();
        shoot(&about, QStringLiteral("about"));
        about.accept();
    });
    m_ui->window->action(action::About)->trigger();
    const QString expected = QStringLiteral("Version: %1.%2.%3.")
                                 .arg(MORWICK_VERSION_MAJOR)
                                 .arg(MORWICK_VERSION_MINOR)
                                 .arg(MORWICK_VERSION_PATCH);
    QVERIFY2(shown.startsWith(expected), qPrintable(shown));
    const QStringList parts = shown.mid(9).split(QLatin1Char('.'));
    QCOMPARE(parts.size(), 4);
    for (const QString& part : parts) {
        bool number = false;
        part.toInt(&number);
        QVERIFY2(number, qPrintable(shown));
    }
}

// Without a window manager the saved outer size comes back, restart after restart.
// (MainWindowDesktopTest does the same under a window manager.)
void MainWindowUsabilityTest::theOuterSizeHoldsRestartAfterRestart() {
    m_ui.reset();
    FreshHome home;
    TestDialogs dialogs;
    QSize outer;
    for (int start = 0; start < 4; ++start) {
        auto window = startWindow(dialogs);
        if (start == 0) {
            window->resize(702, 525);
            outer = window->frameGeometry().size();
        }
        QCOMPARE(window->frameGeometry().size(), outer);
        QCOMPARE(window->size(), QSize(702, 525));
        QVERIFY(window->close());
    }
}

QTEST_MAIN(MainWindowUsabilityTest)
#include "MainWindowUsabilityTest.moc"

// The name editor line driven by keys and clicks: the work part shown for the current entry in
// each mode, commits with their reports, Enter moving through the list with the caret kept,
// the navigation keys handed to the list, the focus the list passes on, the focus marks and
// the wheel.

#include "filelist/FileList.h"
#include "support/WindowTestKit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QWheelEvent>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

class MainWindowNameEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;
    QLineEdit* m_editor = nullptr;
    QTableView* m_view = nullptr;

    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_ui->clickRow(row, modifiers);
    }
    // "NAME" and "EXT" clicks that give the mode from name mode.
    void chooseMode(WorkMode mode) {
        if (mode == WorkMode::Extension) {
            QTest::mouseClick(m_ui->find<QPushButton>("btWorkWithName"), Qt::LeftButton);
        } else if (mode == WorkMode::Whole) {
            QTest::mouseClick(m_ui->find<QPushButton>("btWorkWithExt"), Qt::LeftButton);
        }
        QCOMPARE(m_ui->window->workMode(), mode);
    }

private slots:
    void init() {
        m_ui = std::make_unique<WindowUnderTest>();
        QVERIFY(m_ui->show());
        m_editor = m_ui->find<QLineEdit>("EditCtrl");
        m_view = m_ui->find<QTableView>("ListView");
        QVERIFY(m_editor && m_view);
    }
    void cleanup() { m_ui.reset(); }

    void workPartOfTheClickedEntry_data();
    void workPartOfTheClickedEntry();
    void commitWritesTheWorkPart_data();
    void commitWritesTheWorkPart();
    void enterThroughThreeEntriesKeepsTheCaret();
    void enterOnTheLastEntryStays();
    void enterWithThreeSelectedCommitsTheFirstOnly();
    void ctrlEndAndCtrlHomeLeaveOneEntry();
    void shiftDownExtendsTheSelection();
    void ctrlASelectsTheList();
    void typedTextIsDiscardedOnAnotherEntry();
    void changeButtonCommitsAndMovesOn();
    void modeClickShowsTheNewPart();
    void stateFocusAndMarks();
    void wheelMovesTheListByOneRow();
    void aBurstOfSelectionChangesRefreshesOnce();
};

void MainWindowNameEditorTest::workPartOfTheClickedEntry_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    const struct {
        WorkMode mode;
        int row;
        const char* shown;
    } cases[] = {
        {WorkMode::Name, 0, "song"},          {WorkMode::Extension, 0, "mp3"},
        {WorkMode::Whole, 0, "song.mp3"},     {WorkMode::Name, 1, "archive.tar"},
        {WorkMode::Extension, 1, "gz"},       {WorkMode::Name, 2, "README"},
        {WorkMode::Extension, 2, ""},         {WorkMode::Name, 3, ""},
        {WorkMode::Extension, 3, "htaccess"}, {WorkMode::Name, 4, "notes"},
    };
    for (const auto& c : cases) {
        QTest::addRow("mode %d, row %d", int(c.mode), c.row)
            << int(c.mode) << c.row << QString::fromLatin1(c.shown);
    }
}

void MainWindowNameEditorTest::workPartOfTheClickedEntry() {
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(QString, shown);
    m_ui->addEntries({"song.mp3", "archive.tar.gz", "README", ".htaccess", "notes."},
                     QStringLiteral("/music"));
    chooseMode(WorkMode(mode));
    clickRow(row);
    QTRY_VERIFY(m_editor->isEnabled());
    QCOMPARE(m_editor->text(), shown);
    QCOMPARE(QApplication::focusWidget(), m_editor);
    QCOMPARE(m_ui->find<QLineEdit>("edItemInfo")->text(),
             QStringLiteral("/music/") + m_ui->names().at(row));
}

void MainWindowNameEditorTest::commitWritesTheWorkPart_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("name") << int(WorkMode::Name) << "song.mp3"
                          << "Track 01"
                          << "Track 01.mp3";
    QTest::newRow("extension") << int(WorkMode::Extension) << "song.mp3"
                               << "MP3"
                               << "song.MP3";
    QTest::newRow("whole") << int(WorkMode::Whole) << "song.mp3"
                           << "a.b.c"
                           << "a.b.c";
    QTest::newRow("last dot") << int(WorkMode::Name) << "archive.tar.gz"
                              << "x"
                              << "x.gz";
    QTest::newRow("no name part") << int(WorkMode::Name) << ".htaccess"
                                  << "x"
                                  << "x.htaccess";
    QTest::newRow("unchanged") << int(WorkMode::Name) << "song.mp3"
                               << "song"
                               << "song.mp3";
}

void MainWindowNameEditorTest::commitWritesTheWorkPart() {
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    m_ui->addEntries({name, "next.txt"});
    chooseMode(WorkMode(mode));
    clickRow(0);
    QTRY_VERIFY(m_editor->isEnabled());
    m_editor->selectAll();
    QTest::keyClicks(m_editor, typed);
    const int stepsBefore = m_ui->window->undo().count();
    QTest::keyClick(m_editor, Qt::Key_Return);
    QCOMPARE(m_ui->names(), QStringList({result, "next.txt"}));
    QCOMPARE(toQString(m_ui->window->list().report(0)), QStringLiteral("Changed name"));
    QCOMPARE(m_ui->window->list().stateImage(0), StateImage::Done);
    // One undo step, also for an unchanged text; the selection on the next entry.
    QCOMPARE(m_ui->window->undo().count(), stepsBefore + 1);
    QCOMPARE(m_ui->selectedRows(), QList<int>({1}));
    QVERIFY(m_ui->window->action(action::Undo)->isEnabled());
}

void MainWindowNameEditorTest::enterThroughThreeEntriesKeepsTheCaret() {
    m_ui->addEntries({"alpha.mp3", "bravo.mp3", "charlie.mp3", "delta.mp3"});
    clickRow(0);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("alpha"));
    // The same spot edited in name after name: after the third character.
    m_editor->setCursorPosition(3);
    for (const char* expected : {"bravo", "charlie", "delta"}) {
        QTest::keyClick(m_editor, 'X');
        QTest::keyClick(m_editor, Qt::Key_Left);
        QCOMPARE(m_editor->cursorPosition(), 3);
        QTest::keyClick(m_editor, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(m_editor->text(), QString::fromLatin1(expected));
        QCOMPARE(m_editor->cursorPosition(), 3);
        QCOMPARE(QApplication::focusWidget(), m_editor);
    }
    QCOMPARE(m_ui->names(), QStringList({"alpXha.mp3", "braXvo.mp3", "chaXrlie.mp3", "delta.mp3"}));
    QCOMPARE(m_ui->selectedRows(), QList<int>({3}));
}

void MainWindowNameEditorTest::enterOnTheLastEntryStays() {
    m_ui->addEntries({"a.mp3", "b.mp3"});
    clickRow(1);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("b"));
    m_editor->setText(QStringLiteral("last"));
    QTest::keyClick(m_editor, Qt::Key_Return);
    QCOMPARE(m_ui->names(), QStringList({"a.mp3", "last.mp3"}));
    QCOMPARE(m_ui->selectedRows(), QList<int>({1}));
    QTRY_COMPARE(m_editor->text(), QStringLiteral("last"));
}

void MainWindowNameEditorTest::enterWithThreeSelectedCommitsTheFirstOnly() {
    m_ui->addEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    clickRow(1);
    clickRow(3, Qt::ShiftModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({1, 2, 3}));
    QTRY_COMPARE(m_editor->text(), QStringLiteral("b"));
    m_editor->setText(QStringLiteral("x"));
    QTest::keyClick(m_editor, Qt::Key_Return);
    QCOMPARE(m_ui->names(), QStringList({"a.mp3", "x.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    QCOMPARE(m_ui->selectedRows(), QList<int>({2}));
}

void MainWindowNameEditorTest::ctrlEndAndCtrlHomeLeaveOneEntry() {
    m_ui->addEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    clickRow(1);
    clickRow(2, Qt::ShiftModifier);
    QTRY_VERIFY(m_editor->hasFocus());
    QTest::keyClick(m_editor, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({3}));
    QTRY_COMPARE(m_editor->text(), QStringLiteral("d"));
    QTest::keyClick(m_editor, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({0}));
    QCOMPARE(m_view->selectionModel()->selectedRows().size(), 1);
    QVERIFY(m_view->selectionModel()->isRowSelected(0, {}));
    // With nothing selected Ctrl+End selects the last entry; the focus sits in itemInfoEdit then.
    m_ui->window->list().clearSelection();
    m_ui->window->refreshSelection();
    auto* info = m_ui->find<QLineEdit>("edItemInfo");
    QCOMPARE(QApplication::focusWidget(), info);
    QTest::keyClick(info, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({3}));
}

void MainWindowNameEditorTest::shiftDownExtendsTheSelection() {
    m_ui->addEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    clickRow(1);
    QTRY_VERIFY(m_editor->isEnabled());
    QTest::keyClick(m_editor, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({1, 2}));
    QTest::keyClick(m_editor, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({1, 2, 3}));
    // Down alone starts from the first selected entry and leaves the next one alone selected.
    QTest::keyClick(m_editor, Qt::Key_Down);
    QCOMPARE(m_ui->selectedRows(), QList<int>({2}));
    QTest::keyClick(m_editor, Qt::Key_Up);
    QCOMPARE(m_ui->selectedRows(), QList<int>({1}));
}

void MainWindowNameEditorTest::ctrlASelectsTheList() {
    m_ui->addEntries({"a.mp3", "b.mp3", "c.mp3"});
    clickRow(0);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("a"));
    m_editor->setCursorPosition(0);
    QTest::keyClick(m_editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({0, 1, 2}));
    QCOMPARE(m_view->selectionModel()->selectedRows().size(), 3);
    QVERIFY(!m_editor->hasSelectedText());
}

void MainWindowNameEditorTest::typedTextIsDiscardedOnAnotherEntry() {
    m_ui->addEntries({"a.mp3", "b.mp3"});
    clickRow(0);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("a"));
    QTest::keyClicks(m_editor, QStringLiteral("typed"));
    clickRow(1);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("b"));
    QCOMPARE(m_ui->names(), QStringList({"a.mp3", "b.mp3"}));
    QCOMPARE(m_ui->window->undo().count(), 0);
}

void MainWindowNameEditorTest::changeButtonCommitsAndMovesOn() {
    m_ui->addEntries({"a.mp3", "b.mp3"});
    clickRow(0);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("a"));
    m_editor->setText(QStringLiteral("first"));
    QTest::mouseClick(m_ui->find<QPushButton>("btBChange"), Qt::LeftButton);
    QCOMPARE(m_ui->names(), QStringList({"first.mp3", "b.mp3"}));
    QCOMPARE(m_ui->selectedRows(), QList<int>({1}));
    QTRY_COMPARE(m_editor->text(), QStringLiteral("b"));
    QCOMPARE(QApplication::focusWidget(), m_editor);
}

void MainWindowNameEditorTest::modeClickShowsTheNewPart() {
    m_ui->addEntries({"song.mp3"});
    clickRow(0);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("song"));
    QTest::mouseClick(m_ui->find<QPushButton>("btWorkWithExt"), Qt::LeftButton);
    QCOMPARE(m_editor->text(), QStringLiteral("song.mp3"));
    QTest::mouseClick(m_ui->find<QPushButton>("btWorkWithName"), Qt::LeftButton);
    QCOMPARE(m_editor->text(), QStringLiteral("mp3"));
}

void MainWindowNameEditorTest::stateFocusAndMarks() {
    // Nothing to edit: disabled, and the focus waits in itemInfoEdit.
    m_ui->window->refreshSelection();
    QVERIFY(!m_editor->isEnabled());
    QCOMPARE(QApplication::focusWidget(), m_ui->find<QLineEdit>("edItemInfo"));
    m_ui->addEntries({"a.mp3"});
    clickRow(0);
    QTRY_VERIFY(m_editor->isEnabled());
    QCOMPARE(QApplication::focusWidget(), m_editor);
    const QColor highlight(0x82, 0xD2, 0xA0);
    const QColor field(0xEB, 0xF3, 0xED);
    QCOMPARE(m_editor->palette().color(QPalette::Active, QPalette::Base), highlight);
    m_ui->find<QPushButton>("btBChange")->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_editor->palette().color(QPalette::Active, QPalette::Base), field);
    // The list never keeps the focus.
    m_view->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), m_editor);
    QCOMPARE(m_editor->palette().color(QPalette::Active, QPalette::Base), highlight);
    // Unselected: emptied and disabled again, the path gone.
    m_ui->window->list().clearSelection();
    QTRY_VERIFY(!m_editor->isEnabled());
    QVERIFY(m_editor->text().isEmpty());
    QVERIFY(m_ui->find<QLineEdit>("edItemInfo")->text().isEmpty());
}

void MainWindowNameEditorTest::wheelMovesTheListByOneRow() {
    QStringList names;
    for (int i = 0; i < 200; ++i) {
        names.append(QStringLiteral("f%1.txt").arg(i));
    }
    m_ui->addEntries(names);
    clickRow(0);
    QTRY_VERIFY(m_editor->hasFocus());
    QScrollBar* bar = m_view->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    const auto turn = [&](QWidget* over, int delta) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    turn(m_view->viewport(), -120);
    QCOMPARE(bar->value(), 1);
    turn(m_editor, -240);
    QCOMPARE(bar->value(), 3);
    turn(m_view->viewport(), 120);
    QCOMPARE(bar->value(), 2);
    // Scrolling leaves the selection alone.
    QCOMPARE(m_ui->selectedRows(), QList<int>({0}));
}

void MainWindowNameEditorTest::aBurstOfSelectionChangesRefreshesOnce() {
    QStringList names;
    for (int i = 0; i < 50; ++i) {
        names.append(QStringLiteral("f%1.txt").arg(i));
    }
    m_ui->addEntries(names);
    auto* timer = m_ui->window->findChild<QTimer*>(QStringLiteral("ReadTagsTimer"));
    QVERIFY(timer && timer->isSingleShot());
    QCOMPARE(timer->interval(), 10);
    m_ui->window->updateActions();
    QSignalSpy refreshes(timer, &QTimer::timeout);
    m_ui->window->action(action::SelectAll)->trigger();
    for (int i = 0; i < 10; ++i) {
        m_ui->window->list().setSelected(i, false);
    }
    m_ui->settle();
    QCOMPARE(refreshes.count(), 1);
    // The refresh shows the first selected entry.
    QCOMPARE(m_editor->text(), QStringLiteral("f10"));
    QCOMPARE(m_ui->find<QLineEdit>("edItemInfo")->text(), QStringLiteral("/nowhere/f10.txt"));
}

QTEST_MAIN(MainWindowNameEditorTest)
#include "MainWindowNameEditorTest.moc"

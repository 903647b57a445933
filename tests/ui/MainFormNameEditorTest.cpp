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

class TMainFormNameEditorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowUnderTest> ui;
    QLineEdit* editor = nullptr;
    QTableView* view = nullptr;

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ui->ClickRow(row, modifiers);
    }
    // "NAME" and "EXT" clicks that give the mode from name mode.
    void ChooseMode(TWorkMode mode) {
        if (mode == TWorkMode::Extension) {
            QTest::mouseClick(ui->Find<QPushButton>("btWorkWithName"), Qt::LeftButton);
        } else if (mode == TWorkMode::Whole) {
            QTest::mouseClick(ui->Find<QPushButton>("btWorkWithExt"), Qt::LeftButton);
        }
        QCOMPARE(ui->Window->WorkMode(), mode);
    }

private slots:
    void init() {
        ui = std::make_unique<TWindowUnderTest>();
        QVERIFY(ui->Show());
        editor = ui->Find<QLineEdit>("EditCtrl");
        view = ui->Find<QTableView>("ListView");
        QVERIFY(editor && view);
    }
    void cleanup() { ui.reset(); }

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

void TMainFormNameEditorTest::workPartOfTheClickedEntry_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("shown");
    const struct {
        TWorkMode Mode;
        int Row;
        const char* Shown;
    } cases[] = {
        {TWorkMode::Name, 0, "song"},          {TWorkMode::Extension, 0, "mp3"},
        {TWorkMode::Whole, 0, "song.mp3"},     {TWorkMode::Name, 1, "archive.tar"},
        {TWorkMode::Extension, 1, "gz"},       {TWorkMode::Name, 2, "README"},
        {TWorkMode::Extension, 2, ""},         {TWorkMode::Name, 3, ""},
        {TWorkMode::Extension, 3, "htaccess"}, {TWorkMode::Name, 4, "notes"},
    };
    for (const auto& c : cases) {
        QTest::addRow("mode %d, row %d", int(c.Mode), c.Row)
            << int(c.Mode) << c.Row << QString::fromLatin1(c.Shown);
    }
}

void TMainFormNameEditorTest::workPartOfTheClickedEntry() {
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(QString, shown);
    ui->AddEntries({"song.mp3", "archive.tar.gz", "README", ".htaccess", "notes."},
                   QStringLiteral("/music"));
    ChooseMode(TWorkMode(mode));
    ClickRow(row);
    QTRY_VERIFY(editor->isEnabled());
    QCOMPARE(editor->text(), shown);
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(ui->Find<QLineEdit>("edItemInfo")->text(),
             QStringLiteral("/music/") + ui->Names().at(row));
}

void TMainFormNameEditorTest::commitWritesTheWorkPart_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::newRow("name") << int(TWorkMode::Name) << "song.mp3"
                          << "Track 01"
                          << "Track 01.mp3";
    QTest::newRow("extension") << int(TWorkMode::Extension) << "song.mp3"
                               << "MP3"
                               << "song.MP3";
    QTest::newRow("whole") << int(TWorkMode::Whole) << "song.mp3"
                           << "a.b.c"
                           << "a.b.c";
    QTest::newRow("last dot") << int(TWorkMode::Name) << "archive.tar.gz"
                              << "x"
                              << "x.gz";
    QTest::newRow("no name part") << int(TWorkMode::Name) << ".htaccess"
                                  << "x"
                                  << "x.htaccess";
    QTest::newRow("unchanged") << int(TWorkMode::Name) << "song.mp3"
                               << "song"
                               << "song.mp3";
}

void TMainFormNameEditorTest::commitWritesTheWorkPart() {
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    ui->AddEntries({name, "next.txt"});
    ChooseMode(TWorkMode(mode));
    ClickRow(0);
    QTRY_VERIFY(editor->isEnabled());
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    const int stepsBefore = ui->Window->Undo().Count();
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(ui->Names(), QStringList({result, "next.txt"}));
    QCOMPARE(ToQString(ui->Window->List().Report(0)), QStringLiteral("Changed name"));
    QCOMPARE(ui->Window->List().StateImage(0), TStateImage::Done);
    // One undo step, also for an unchanged text; the selection on the next entry.
    QCOMPARE(ui->Window->Undo().Count(), stepsBefore + 1);
    QCOMPARE(ui->SelectedRows(), QList<int>({1}));
    QVERIFY(ui->Window->Action(acUndo)->isEnabled());
}

void TMainFormNameEditorTest::enterThroughThreeEntriesKeepsTheCaret() {
    ui->AddEntries({"alpha.mp3", "bravo.mp3", "charlie.mp3", "delta.mp3"});
    ClickRow(0);
    QTRY_COMPARE(editor->text(), QStringLiteral("alpha"));
    // The same spot edited in name after name: after the third character.
    editor->setCursorPosition(3);
    for (const char* expected : {"bravo", "charlie", "delta"}) {
        QTest::keyClick(editor, 'X');
        QTest::keyClick(editor, Qt::Key_Left);
        QCOMPARE(editor->cursorPosition(), 3);
        QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(editor->text(), QString::fromLatin1(expected));
        QCOMPARE(editor->cursorPosition(), 3);
        QCOMPARE(QApplication::focusWidget(), editor);
    }
    QCOMPARE(ui->Names(), QStringList({"alpXha.mp3", "braXvo.mp3", "chaXrlie.mp3", "delta.mp3"}));
    QCOMPARE(ui->SelectedRows(), QList<int>({3}));
}

void TMainFormNameEditorTest::enterOnTheLastEntryStays() {
    ui->AddEntries({"a.mp3", "b.mp3"});
    ClickRow(1);
    QTRY_COMPARE(editor->text(), QStringLiteral("b"));
    editor->setText(QStringLiteral("last"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(ui->Names(), QStringList({"a.mp3", "last.mp3"}));
    QCOMPARE(ui->SelectedRows(), QList<int>({1}));
    QTRY_COMPARE(editor->text(), QStringLiteral("last"));
}

void TMainFormNameEditorTest::enterWithThreeSelectedCommitsTheFirstOnly() {
    ui->AddEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    ClickRow(1);
    ClickRow(3, Qt::ShiftModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({1, 2, 3}));
    QTRY_COMPARE(editor->text(), QStringLiteral("b"));
    editor->setText(QStringLiteral("x"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(ui->Names(), QStringList({"a.mp3", "x.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    QCOMPARE(ui->SelectedRows(), QList<int>({2}));
}

void TMainFormNameEditorTest::ctrlEndAndCtrlHomeLeaveOneEntry() {
    ui->AddEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    ClickRow(1);
    ClickRow(2, Qt::ShiftModifier);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({3}));
    QTRY_COMPARE(editor->text(), QStringLiteral("d"));
    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({0}));
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
    QVERIFY(view->selectionModel()->isRowSelected(0, {}));
    // With nothing selected Ctrl+End selects the last entry; the focus sits in edItemInfo then.
    ui->Window->List().ClearSelection();
    ui->Window->RefreshSelection();
    auto* info = ui->Find<QLineEdit>("edItemInfo");
    QCOMPARE(QApplication::focusWidget(), info);
    QTest::keyClick(info, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({3}));
}

void TMainFormNameEditorTest::shiftDownExtendsTheSelection() {
    ui->AddEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3"});
    ClickRow(1);
    QTRY_VERIFY(editor->isEnabled());
    QTest::keyClick(editor, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({1, 2}));
    QTest::keyClick(editor, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({1, 2, 3}));
    // Down alone starts from the first selected entry and leaves the next one alone selected.
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(ui->SelectedRows(), QList<int>({2}));
    QTest::keyClick(editor, Qt::Key_Up);
    QCOMPARE(ui->SelectedRows(), QList<int>({1}));
}

void TMainFormNameEditorTest::ctrlASelectsTheList() {
    ui->AddEntries({"a.mp3", "b.mp3", "c.mp3"});
    ClickRow(0);
    QTRY_COMPARE(editor->text(), QStringLiteral("a"));
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({0, 1, 2}));
    QCOMPARE(view->selectionModel()->selectedRows().size(), 3);
    QVERIFY(!editor->hasSelectedText());
}

void TMainFormNameEditorTest::typedTextIsDiscardedOnAnotherEntry() {
    ui->AddEntries({"a.mp3", "b.mp3"});
    ClickRow(0);
    QTRY_COMPARE(editor->text(), QStringLiteral("a"));
    QTest::keyClicks(editor, QStringLiteral("typed"));
    ClickRow(1);
    QTRY_COMPARE(editor->text(), QStringLiteral("b"));
    QCOMPARE(ui->Names(), QStringList({"a.mp3", "b.mp3"}));
    QCOMPARE(ui->Window->Undo().Count(), 0);
}

void TMainFormNameEditorTest::changeButtonCommitsAndMovesOn() {
    ui->AddEntries({"a.mp3", "b.mp3"});
    ClickRow(0);
    QTRY_COMPARE(editor->text(), QStringLiteral("a"));
    editor->setText(QStringLiteral("first"));
    QTest::mouseClick(ui->Find<QPushButton>("btBChange"), Qt::LeftButton);
    QCOMPARE(ui->Names(), QStringList({"first.mp3", "b.mp3"}));
    QCOMPARE(ui->SelectedRows(), QList<int>({1}));
    QTRY_COMPARE(editor->text(), QStringLiteral("b"));
    QCOMPARE(QApplication::focusWidget(), editor);
}

void TMainFormNameEditorTest::modeClickShowsTheNewPart() {
    ui->AddEntries({"song.mp3"});
    ClickRow(0);
    QTRY_COMPARE(editor->text(), QStringLiteral("song"));
    QTest::mouseClick(ui->Find<QPushButton>("btWorkWithExt"), Qt::LeftButton);
    QCOMPARE(editor->text(), QStringLiteral("song.mp3"));
    QTest::mouseClick(ui->Find<QPushButton>("btWorkWithName"), Qt::LeftButton);
    QCOMPARE(editor->text(), QStringLiteral("mp3"));
}

void TMainFormNameEditorTest::stateFocusAndMarks() {
    // Nothing to edit: disabled, and the focus waits in edItemInfo.
    ui->Window->RefreshSelection();
    QVERIFY(!editor->isEnabled());
    QCOMPARE(QApplication::focusWidget(), ui->Find<QLineEdit>("edItemInfo"));
    ui->AddEntries({"a.mp3"});
    ClickRow(0);
    QTRY_VERIFY(editor->isEnabled());
    QCOMPARE(QApplication::focusWidget(), editor);
    const QColor highlight(0x82, 0xD2, 0xA0);
    const QColor field(0xEB, 0xF3, 0xED);
    QCOMPARE(editor->palette().color(QPalette::Active, QPalette::Base), highlight);
    ui->Find<QPushButton>("btBChange")->setFocus(Qt::TabFocusReason);
    QCOMPARE(editor->palette().color(QPalette::Active, QPalette::Base), field);
    // The list never keeps the focus.
    view->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(editor->palette().color(QPalette::Active, QPalette::Base), highlight);
    // Unselected: emptied and disabled again, the path gone.
    ui->Window->List().ClearSelection();
    QTRY_VERIFY(!editor->isEnabled());
    QVERIFY(editor->text().isEmpty());
    QVERIFY(ui->Find<QLineEdit>("edItemInfo")->text().isEmpty());
}

void TMainFormNameEditorTest::wheelMovesTheListByOneRow() {
    QStringList names;
    for (int i = 0; i < 200; ++i) {
        names.append(QStringLiteral("f%1.txt").arg(i));
    }
    ui->AddEntries(names);
    ClickRow(0);
    QTRY_VERIFY(editor->hasFocus());
    QScrollBar* bar = view->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    const auto turn = [&](QWidget* over, int delta) {
        const QPointF at(over->width() / 2.0, over->height() / 2.0);
        QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &wheel);
    };
    turn(view->viewport(), -120);
    QCOMPARE(bar->value(), 1);
    turn(editor, -240);
    QCOMPARE(bar->value(), 3);
    turn(view->viewport(), 120);
    QCOMPARE(bar->value(), 2);
    // Scrolling leaves the selection alone.
    QCOMPARE(ui->SelectedRows(), QList<int>({0}));
}

void TMainFormNameEditorTest::aBurstOfSelectionChangesRefreshesOnce() {
    QStringList names;
    for (int i = 0; i < 50; ++i) {
        names.append(QStringLiteral("f%1.txt").arg(i));
    }
    ui->AddEntries(names);
    auto* timer = ui->Window->findChild<QTimer*>(QStringLiteral("ReadTagsTimer"));
    QVERIFY(timer && timer->isSingleShot());
    QCOMPARE(timer->interval(), 10);
    ui->Window->UpdateActions();
    QSignalSpy refreshes(timer, &QTimer::timeout);
    ui->Window->Action(acSelectAll)->trigger();
    for (int i = 0; i < 10; ++i) {
        ui->Window->List().SetSelected(i, false);
    }
    ui->Settle();
    QCOMPARE(refreshes.count(), 1);
    // The refresh shows the first selected entry.
    QCOMPARE(editor->text(), QStringLiteral("f10"));
    QCOMPARE(ui->Find<QLineEdit>("edItemInfo")->text(), QStringLiteral("/nowhere/f10.txt"));
}

QTEST_MAIN(TMainFormNameEditorTest)
#include "MainFormNameEditorTest.moc"

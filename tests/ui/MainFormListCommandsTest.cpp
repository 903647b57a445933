// The list commands run from the main window by their keys and clicks: deleting files with the
// question answered Yes, No or Cancel by the test, removing entries and undoing it, cropping,
// clearing, sorting by header clicks, the copy entries, Execute file, Help, and the commands on
// the focused text field.

#include "support/WindowTestKit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

class TMainFormListCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowUnderTest> ui;
    std::unique_ptr<TTempTree> tree;
    QLineEdit* editor = nullptr;
    QTableView* view = nullptr;

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ui->ClickRow(row, modifiers);
    }
    void ClickHeader(int column) {
        QHeaderView* header = view->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    QString Status() const { return ui->Find<QLineEdit>("edStatusInfo")->text(); }
    // Files of the tree, listed as an add would list them.
    void AddFiles(const QStringList& names) {
        for (const QString& name : names) {
            tree->Make(name);
        }
        ui->AddEntries(names, tree->Path());
    }

private slots:
    void init() {
        ui = std::make_unique<TWindowUnderTest>();
        tree = std::make_unique<TTempTree>();
        QVERIFY(ui->Show());
        editor = ui->Find<QLineEdit>("EditCtrl");
        view = ui->Find<QTableView>("ListView");
    }
    void cleanup() {
        ui.reset();
        tree.reset();
    }

    void physiclyDeleteAsksFromTheLast_data();
    void physiclyDeleteAsksFromTheLast();
    void deleteListItemsThenUndo();
    void cropThenClearThenUndo();
    void sortByHeaderClicks();
    void copyEntries();
    void execFileAndDoubleClick();
    void helpOpensTheManualFound();
    void fieldCommandsActOnTheFocusedField();
    void revertShowsTheOriginalInTheEditor();
    void removeInvalidItemsTakesGoneFiles();
};

void TMainFormListCommandsTest::physiclyDeleteAsksFromTheLast_data() {
    QTest::addColumn<QList<TAnswer>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("historyEmptied");
    QTest::newRow("No, Yes, Cancel") << QList<TAnswer>{TAnswer::No, TAnswer::Yes, TAnswer::Cancel}
                                     << QStringList{"d.txt", "C new.txt", "b.txt"}
                                     << QStringList{"a.txt", "b.txt", "d.txt"} << true;
    QTest::newRow("No to all") << QList<TAnswer>{TAnswer::No, TAnswer::No, TAnswer::No, TAnswer::No}
                               << QStringList{"d.txt", "C new.txt", "b.txt", "a.txt"}
                               << QStringList{"a.txt", "b.txt", "c.txt", "d.txt"} << false;
    QTest::newRow("Cancel at once") << QList<TAnswer>{TAnswer::Cancel} << QStringList{"d.txt"}
                                    << QStringList{"a.txt", "b.txt", "c.txt", "d.txt"} << false;
}

void TMainFormListCommandsTest::physiclyDeleteAsksFromTheLast() {
    QFETCH(QList<TAnswer>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, kept);
    QFETCH(bool, historyEmptied);
    AddFiles({"a.txt", "b.txt", "c.txt", "d.txt"});
    // The question names the proposed name; the file deleted is the one on disk.
    ClickRow(2);
    QTRY_COMPARE(editor->text(), QStringLiteral("c"));
    editor->setText(QStringLiteral("C new"));
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(ui->Window->Undo().Count() == 1);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    ui->Dialogs.Answers = answers;
    QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList questions;
    for (const QString& name : asked) {
        questions.append(QStringLiteral("Do you wish to delete file \"%1\" ?").arg(name));
    }
    QCOMPARE(ui->Dialogs.Questions, questions);
    QStringList onDisk;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        if (QFileInfo::exists(tree->FilePath(QString::fromLatin1(name)))) {
            onDisk.append(QString::fromLatin1(name));
        }
    }
    QCOMPARE(onDisk, kept);
    QCOMPARE(ui->Window->List().Count(), kept.size());
    QCOMPARE(Status(), QStringLiteral("%1 files").arg(kept.size()));
    QCOMPARE(ui->Window->Undo().Count(), historyEmptied ? 0 : 1);
    QCOMPARE(ui->Window->Action(acUndo)->isEnabled(), !historyEmptied);
}

void TMainFormListCommandsTest::deleteListItemsThenUndo() {
    ui->AddEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    QCOMPARE(ui->SelectedRows(), QList<int>({1, 3}));
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(ui->Names(), QStringList({"a.mp3", "c.mp3", "e.mp3"}));
    QCOMPARE(ui->SelectedRows(), QList<int>({1, 2}));
    QCOMPARE(view->selectionModel()->selectedRows().size(), 2);
    QCOMPARE(Status(), QStringLiteral("3 files"));
    QTRY_COMPARE(editor->text(), QStringLiteral("c"));
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ui->Names(), QStringList({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    QVERIFY(ui->SelectedRows().isEmpty());
    QVERIFY(!view->selectionModel()->hasSelection());
    QCOMPARE(Status(), QStringLiteral("5 files"));
    QVERIFY(!ui->Window->Action(acUndo)->isEnabled());
    // Nothing selected: the editor has nothing to show.
    QVERIFY(!editor->isEnabled());
}

void TMainFormListCommandsTest::cropThenClearThenUndo() {
    ui->AddEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    ClickRow(2);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(ui->Names(), QStringList({"c.mp3"}));
    QCOMPARE(ui->SelectedRows(), QList<int>({0}));
    QCOMPARE(Status(), QStringLiteral("1 files"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::ControlModifier);
    QVERIFY(ui->Names().isEmpty());
    QCOMPARE(view->model()->rowCount(), 0);
    QCOMPARE(Status(), QStringLiteral("No files"));
    ui->Window->Action(acUndo)->trigger();
    QCOMPARE(ui->Names(), QStringList({"c.mp3"}));
    ui->Window->Action(acUndo)->trigger();
    QCOMPARE(ui->Names(), QStringList({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    QCOMPARE(Status(), QStringLiteral("5 files"));
}

void TMainFormListCommandsTest::sortByHeaderClicks() {
    ui->AddEntries({"apple"}, QStringLiteral("/b"), 10000);
    ui->AddEntries({"ABD"}, QStringLiteral("/a"), 999);
    ui->AddEntries({"Zebra"}, QStringLiteral("/c"), 1000);
    ui->AddEntries({"abc"}, QStringLiteral("/d"), 5);
    ClickRow(0); // apple
    ClickHeader(3);
    QCOMPARE(ui->Names(), QStringList({"abc", "ABD", "Zebra", "apple"}));
    QCOMPARE(view->model()->index(2, 3).data().toString(), QStringLiteral("1,000"));
    // Each entry keeps its selection, in the view too.
    QCOMPARE(ui->SelectedRows(), QList<int>({3}));
    QVERIFY(view->selectionModel()->isRowSelected(3, {}));
    ClickHeader(3);
    QCOMPARE(ui->Names(), QStringList({"apple", "Zebra", "ABD", "abc"}));
    ClickHeader(0);
    QCOMPARE(ui->Names(), QStringList({"abc", "ABD", "apple", "Zebra"}));
    ClickHeader(2);
    QCOMPARE(ui->Names(), QStringList({"ABD", "apple", "Zebra", "abc"}));
    ClickHeader(0);
    QCOMPARE(ui->Names(), QStringList({"Zebra", "apple", "ABD", "abc"}));
    QCOMPARE(ui->Window->Undo().Count(), 0);
}

void TMainFormListCommandsTest::copyEntries() {
    ui->AddEntries({"song.mp3"}, QStringLiteral("/music/old"));
    ui->Window->List().SetName(0, U"Song.mp3");
    ClickRow(0);
    // The popup's entries follow the selection refresh.
    QTRY_VERIFY(ui->Window->Action(puCopyName)->isEnabled());
    const struct {
        TActionId Id;
        const char* Text;
    } cases[] = {
        {puCopyName, "Song.mp3"},
        {puCopyOriginalName, "song.mp3"},
        {puCopyPath, "/music/old/"},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ui->Window->Action(c.Id)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.Text));
    }
    // Nothing selected: the clipboard stays.
    ui->Window->List().ClearSelection();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    ui->Window->Action(puCopyName)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void TMainFormListCommandsTest::execFileAndDoubleClick() {
    AddFiles({"a.txt", "b.txt"});
    ui->Window->List().SetName(1, U"renamed.txt");
    ClickRow(1);
    QTRY_VERIFY(editor->hasFocus());
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    // The file where it is now, not where applying would put it; and Enter committed nothing.
    QCOMPARE(ui->Dialogs.Opened, QStringList({tree->FilePath(QStringLiteral("b.txt"))}));
    QCOMPARE(ui->Window->Undo().Count(), 0);
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(ui->Dialogs.Opened.size(), 2);
    QCOMPARE(ui->Dialogs.Opened.last(), tree->FilePath(QStringLiteral("a.txt")));
}

void TMainFormListCommandsTest::helpOpensTheManualFound() {
    const QString manual = tree->Make(QStringLiteral("manual/index.html"));
    const QString missing = tree->FilePath(QStringLiteral("missing/index.html"));
    ui->Window->SetManualPaths({missing, manual});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(ui->Dialogs.Opened, QStringList({manual}));
    // None there: asked all the same, and nothing reported.
    ui->Window->SetManualPaths({missing});
    ui->Window->Action(acHelp)->trigger();
    QCOMPARE(ui->Dialogs.Opened.last(), missing);
    QVERIFY(ui->Dialogs.Errors.isEmpty());
}

void TMainFormListCommandsTest::fieldCommandsActOnTheFocusedField() {
    ui->AddEntries({"abcdef.mp3"});
    ClickRow(0);
    QTRY_COMPARE(editor->text(), QStringLiteral("abcdef"));
    editor->setSelection(1, 2);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    QCOMPARE(editor->text(), QStringLiteral("abcdef"));
    editor->setSelection(4, 2);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ef"));
    QCOMPARE(editor->text(), QStringLiteral("abcd"));
    editor->setCursorPosition(0);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(editor->text(), QStringLiteral("efabcd"));
    editor->setCursorPosition(2);
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QStringLiteral("efbcd"));
    // The list is untouched by all of them.
    QCOMPARE(ui->Names(), QStringList({"abcdef.mp3"}));
    // The status fields are read-only: Paste leaves them as they are.
    auto* info = ui->Find<QLineEdit>("edItemInfo");
    const QString path = info->text();
    info->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(info, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(info->text(), path);
}

void TMainFormListCommandsTest::revertShowsTheOriginalInTheEditor() {
    ui->AddEntries({"a.mp3"});
    ClickRow(0);
    QTRY_COMPARE(editor->text(), QStringLiteral("a"));
    editor->setText(QStringLiteral("A"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(ui->Names(), QStringList({"A.mp3"}));
    ui->Window->Action(acOriginalNames)->trigger();
    QCOMPARE(ui->Names(), QStringList({"a.mp3"}));
    QCOMPARE(ToQString(ui->Window->List().Report(0)), QStringLiteral("Reverted"));
    QCOMPARE(editor->text(), QStringLiteral("a"));
}

void TMainFormListCommandsTest::removeInvalidItemsTakesGoneFiles() {
    AddFiles({"a.txt", "b.txt", "c.txt"});
    QFile::remove(tree->FilePath(QStringLiteral("a.txt")));
    QFile::remove(tree->FilePath(QStringLiteral("c.txt")));
    ClickRow(1);
    QTRY_VERIFY(ui->Window->Action(acRemoveDead)->isEnabled());
    ui->Window->Action(acRemoveDead)->trigger();
    QCOMPARE(ui->Names(), QStringList({"b.txt"}));
    QCOMPARE(Status(), QStringLiteral("1 files"));
}

QTEST_MAIN(TMainFormListCommandsTest)
#include "MainFormListCommandsTest.moc"

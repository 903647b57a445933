// The list commands run from the main window by their keys and clicks: deleting files with the
// question answered Yes, No or Cancel by the test, removing entries and undoing it, cropping,
// clearing, sorting by header clicks, the copy entries, Execute file, Help, and the commands on
// the focused text field, and the composing of names.

#include "support/WindowTestKit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

class MainWindowListCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;
    std::unique_ptr<TempTree> m_tree;
    QLineEdit* m_editor = nullptr;
    QTableView* m_view = nullptr;

    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_ui->clickRow(row, modifiers);
    }
    void clickHeader(int column) {
        QHeaderView* header = m_view->horizontalHeader();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    QString status() const { return m_ui->find<QLineEdit>("edStatusInfo")->text(); }
    // Files of the tree, listed as an add would list them.
    void addFiles(const QStringList& names) {
        for (const QString& name : names) {
            m_tree->make(name);
        }
        m_ui->addEntries(names, m_tree->path());
    }

private slots:
    void init() {
        m_ui = std::make_unique<WindowUnderTest>();
        m_tree = std::make_unique<TempTree>();
        QVERIFY(m_ui->show());
        m_editor = m_ui->find<QLineEdit>("EditCtrl");
        m_view = m_ui->find<QTableView>("ListView");
    }
    void cleanup() {
        m_ui.reset();
        m_tree.reset();
    }

    void deleteFilesAsksFromTheLast_data();
    void deleteFilesAsksFromTheLast();
    void deleteListItemsThenUndo();
    void cropThenClearThenUndo();
    void sortByHeaderClicks();
    void copyEntries();
    void execFileAndDoubleClick();
    void helpOpensTheManualFound();
    void fieldCommandsActOnTheFocusedField();
    void revertShowsTheOriginalInTheEditor();
    void removeInvalidItemsTakesGoneFiles();
    void normalizeComposesTheSelectedNamesThenUndo();
};

void MainWindowListCommandsTest::deleteFilesAsksFromTheLast_data() {
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<bool>("historyEmptied");
    QTest::newRow("No, Yes, Cancel") << QList<Answer>{Answer::No, Answer::Yes, Answer::Cancel}
                                     << QStringList{"d.txt", "C new.txt", "b.txt"}
                                     << QStringList{"a.txt", "b.txt", "d.txt"} << true;
    QTest::newRow("No to all") << QList<Answer>{Answer::No, Answer::No, Answer::No, Answer::No}
                               << QStringList{"d.txt", "C new.txt", "b.txt", "a.txt"}
                               << QStringList{"a.txt", "b.txt", "c.txt", "d.txt"} << false;
    QTest::newRow("Cancel at once") << QList<Answer>{Answer::Cancel} << QStringList{"d.txt"}
                                    << QStringList{"a.txt", "b.txt", "c.txt", "d.txt"} << false;
}

void MainWindowListCommandsTest::deleteFilesAsksFromTheLast() {
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, kept);
    QFETCH(bool, historyEmptied);
    addFiles({"a.txt", "b.txt", "c.txt", "d.txt"});
    // The question names the proposed name; the file deleted is the one on disk.
    clickRow(2);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("c"));
    m_editor->setText(QStringLiteral("C new"));
    QTest::keyClick(m_editor, Qt::Key_Return);
    QVERIFY(m_ui->window->undo().count() == 1);
    QTest::keyClick(m_editor, Qt::Key_A, Qt::ControlModifier);
    m_ui->dialogs.answers = answers;
    QTest::keyClick(m_editor, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QStringList questions;
    for (const QString& name : asked) {
        questions.append(QStringLiteral("Do you wish to delete file \"%1\" ?").arg(name));
    }
    QCOMPARE(m_ui->dialogs.questions, questions);
    QStringList onDisk;
    for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
        if (QFileInfo::exists(m_tree->filePath(QString::fromLatin1(name)))) {
            onDisk.append(QString::fromLatin1(name));
        }
    }
    QCOMPARE(onDisk, kept);
    QCOMPARE(m_ui->window->list().count(), kept.size());
    QCOMPARE(status(), QStringLiteral("%1 files").arg(kept.size()));
    QCOMPARE(m_ui->window->undo().count(), historyEmptied ? 0 : 1);
    QCOMPARE(m_ui->window->action(action::Undo)->isEnabled(), !historyEmptied);
}

void MainWindowListCommandsTest::deleteListItemsThenUndo() {
    m_ui->addEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    clickRow(1);
    clickRow(3, Qt::ControlModifier);
    QCOMPARE(m_ui->selectedRows(), QList<int>({1, 3}));
    QTRY_VERIFY(m_editor->hasFocus());
    QTest::keyClick(m_editor, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({"a.mp3", "c.mp3", "e.mp3"}));
    QCOMPARE(m_ui->selectedRows(), QList<int>({1, 2}));
    QCOMPARE(m_view->selectionModel()->selectedRows().size(), 2);
    QCOMPARE(status(), QStringLiteral("3 files"));
    QTRY_COMPARE(m_editor->text(), QStringLiteral("c"));
    QTest::keyClick(m_editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    QVERIFY(m_ui->selectedRows().isEmpty());
    QVERIFY(!m_view->selectionModel()->hasSelection());
    QCOMPARE(status(), QStringLiteral("5 files"));
    QVERIFY(!m_ui->window->action(action::Undo)->isEnabled());
    // Nothing selected: the editor has nothing to show.
    QVERIFY(!m_editor->isEnabled());
}

void MainWindowListCommandsTest::cropThenClearThenUndo() {
    m_ui->addEntries({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"});
    clickRow(2);
    QTRY_VERIFY(m_editor->hasFocus());
    QTest::keyClick(m_editor, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({"c.mp3"}));
    QCOMPARE(m_ui->selectedRows(), QList<int>({0}));
    QCOMPARE(status(), QStringLiteral("1 files"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace, Qt::ControlModifier);
    QVERIFY(m_ui->names().isEmpty());
    QCOMPARE(m_view->model()->rowCount(), 0);
    QCOMPARE(status(), QStringLiteral("No files"));
    m_ui->window->action(action::Undo)->trigger();
    QCOMPARE(m_ui->names(), QStringList({"c.mp3"}));
    m_ui->window->action(action::Undo)->trigger();
    QCOMPARE(m_ui->names(), QStringList({"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"}));
    QCOMPARE(status(), QStringLiteral("5 files"));
}

void MainWindowListCommandsTest::sortByHeaderClicks() {
    m_ui->addEntries({"apple"}, QStringLiteral("/b"), 10000);
    m_ui->addEntries({"ABD"}, QStringLiteral("/a"), 999);
    m_ui->addEntries({"Zebra"}, QStringLiteral("/c"), 1000);
    m_ui->addEntries({"abc"}, QStringLiteral("/d"), 5);
    clickRow(0); // apple
    clickHeader(3);
    QCOMPARE(m_ui->names(), QStringList({"abc", "ABD", "Zebra", "apple"}));
    QCOMPARE(m_view->model()->index(2, 3).data().toString(), QStringLiteral("1,000"));
    // Each entry keeps its selection, in the view too.
    QCOMPARE(m_ui->selectedRows(), QList<int>({3}));
    QVERIFY(m_view->selectionModel()->isRowSelected(3, {}));
    clickHeader(3);
    QCOMPARE(m_ui->names(), QStringList({"apple", "Zebra", "ABD", "abc"}));
    clickHeader(0);
    QCOMPARE(m_ui->names(), QStringList({"abc", "ABD", "apple", "Zebra"}));
    clickHeader(2);
    QCOMPARE(m_ui->names(), QStringList({"ABD", "apple", "Zebra", "abc"}));
    clickHeader(0);
    QCOMPARE(m_ui->names(), QStringList({"Zebra", "apple", "ABD", "abc"}));
    QCOMPARE(m_ui->window->undo().count(), 0);
}

void MainWindowListCommandsTest::copyEntries() {
    m_ui->addEntries({"song.mp3"}, QStringLiteral("/music/old"));
    m_ui->window->list().setName(0, U"Song.mp3");
    clickRow(0);
    // The popup's entries follow the selection refresh.
    QTRY_VERIFY(m_ui->window->action(action::CopyName)->isEnabled());
    const struct {
        action::Id id;
        const char* text;
    } cases[] = {
        {action::CopyName, "Song.mp3"},
        {action::CopyOriginalName, "song.mp3"},
        {action::CopyPath, "/music/old/"},
    };
    for (const auto& c : cases) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        m_ui->window->action(c.id)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromLatin1(c.text));
    }
    // Nothing selected: the clipboard stays.
    m_ui->window->list().clearSelection();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    m_ui->window->action(action::CopyName)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void MainWindowListCommandsTest::execFileAndDoubleClick() {
    addFiles({"a.txt", "b.txt"});
    m_ui->window->list().setName(1, U"renamed.txt");
    clickRow(1);
    QTRY_VERIFY(m_editor->hasFocus());
    QTest::keyClick(m_editor, Qt::Key_Return, Qt::ControlModifier);
    // The file where it is now, not where applying would put it; and Enter committed nothing.
    QCOMPARE(m_ui->dialogs.opened, QStringList({m_tree->filePath(QStringLiteral("b.txt"))}));
    QCOMPARE(m_ui->window->undo().count(), 0);
    const QRect cell = m_view->visualRect(m_view->model()->index(0, 1));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_ui->dialogs.opened.size(), 2);
    QCOMPARE(m_ui->dialogs.opened.last(), m_tree->filePath(QStringLiteral("a.txt")));
}

void MainWindowListCommandsTest::helpOpensTheManualFound() {
    const QString manual = m_tree->make(QStringLiteral("manual/index.html"));
    const QString missing = m_tree->filePath(QStringLiteral("missing/index.html"));
    m_ui->window->setManualPaths({missing, manual});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(m_ui->dialogs.opened, QStringList({manual}));
    // None there: asked all the same, and nothing reported.
    m_ui->window->setManualPaths({missing});
    m_ui->window->action(action::Help)->trigger();
    QCOMPARE(m_ui->dialogs.opened.last(), missing);
    QVERIFY(m_ui->dialogs.errors.isEmpty());
}

void MainWindowListCommandsTest::fieldCommandsActOnTheFocusedField() {
    m_ui->addEntries({"abcdef.mp3"});
    clickRow(0);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("abcdef"));
    m_editor->setSelection(1, 2);
    QTest::keyClick(m_editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc"));
    QCOMPARE(m_editor->text(), QStringLiteral("abcdef"));
    m_editor->setSelection(4, 2);
    QTest::keyClick(m_editor, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ef"));
    QCOMPARE(m_editor->text(), QStringLiteral("abcd"));
    m_editor->setCursorPosition(0);
    QTest::keyClick(m_editor, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_editor->text(), QStringLiteral("efabcd"));
    m_editor->setCursorPosition(2);
    QTest::keyClick(m_editor, Qt::Key_Delete);
    QCOMPARE(m_editor->text(), QStringLiteral("efbcd"));
    // The list is untouched by all of them.
    QCOMPARE(m_ui->names(), QStringList({"abcdef.mp3"}));
    // The status fields are read-only: Paste leaves them as they are.
    auto* info = m_ui->find<QLineEdit>("edItemInfo");
    const QString path = info->text();
    info->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(info, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(info->text(), path);
}

void MainWindowListCommandsTest::revertShowsTheOriginalInTheEditor() {
    m_ui->addEntries({"a.mp3"});
    clickRow(0);
    QTRY_COMPARE(m_editor->text(), QStringLiteral("a"));
    m_editor->setText(QStringLiteral("A"));
    QTest::keyClick(m_editor, Qt::Key_Return);
    QCOMPARE(m_ui->names(), QStringList({"A.mp3"}));
    m_ui->window->action(action::OriginalNames)->trigger();
    QCOMPARE(m_ui->names(), QStringList({"a.mp3"}));
    QCOMPARE(toQString(m_ui->window->list().report(0)), QStringLiteral("Reverted"));
    QCOMPARE(m_editor->text(), QStringLiteral("a"));
}

void MainWindowListCommandsTest::removeInvalidItemsTakesGoneFiles() {
    addFiles({"a.txt", "b.txt", "c.txt"});
    QFile::remove(m_tree->filePath(QStringLiteral("a.txt")));
    QFile::remove(m_tree->filePath(QStringLiteral("c.txt")));
    clickRow(1);
    QTRY_VERIFY(m_ui->window->action(action::RemoveDead)->isEnabled());
    m_ui->window->action(action::RemoveDead)->trigger();
    QCOMPARE(m_ui->names(), QStringList({"b.txt"}));
    QCOMPARE(status(), QStringLiteral("1 files"));
}

// The Edit menu's command on decomposed names; the editor shows the composed name, and the one
// undo step gives back the decomposed ones.
void MainWindowListCommandsTest::normalizeComposesTheSelectedNamesThenUndo() {
    const QString decomposed = QStringLiteral("Cafe\u0301.mp3");
    m_ui->addEntries({decomposed, QStringLiteral("a\u0308.mp3"), decomposed});
    clickRow(0);
    clickRow(1, Qt::ControlModifier);
    QAction* normalize = m_ui->window->action(action::NormalizeNames);
    QTRY_VERIFY(normalize->isEnabled());
    QCOMPARE(normalize->text(), QStringLiteral("&Normalize Unicode (NFC)"));
    auto* edit = m_ui->find<QMenu>("mnEdit");
    QVERIFY(edit->actions().contains(normalize));
    normalize->trigger();
    QCOMPARE(m_ui->names(), QStringList({QStringLiteral("Caf\u00E9.mp3"),
                                         QStringLiteral("\u00E4.mp3"), decomposed}));
    QCOMPARE(toQString(m_ui->window->list().report(0)), QStringLiteral("Normalized (NFC)"));
    QTRY_COMPARE(m_editor->text(), QStringLiteral("Caf\u00E9"));
    QTest::keyClick(m_editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({decomposed, QStringLiteral("a\u0308.mp3"), decomposed}));
    // Nothing selected: the command is off.
    m_ui->window->list().selectAll();
    m_ui->window->list().invertSelection();
    m_ui->window->refreshSelection();
    QTRY_VERIFY(!normalize->isEnabled());
}

QTEST_MAIN(MainWindowListCommandsTest)
#include "MainWindowListCommandsTest.moc"

// Undo Last Apply driven through the window, for real in temporary folders with a journal of
// the test's own: an apply and a resolved swap taken back to the exact folder they started
// from, the list's entries following their files, the count in the status line; a refusal when
// there is nothing to undo; and at start-up, the notice of a batch a kill cut short, which
// renames nothing until the user asks.

#include "../support/FolderSnapshot.h"
#include "journal/BatchWriter.h"
#include "journal/JournalFolder.h"
#include "operations/Worker.h"
#include "support/WindowTestKit.h"
#include "ui/JournalScan.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <semaphore>
#include <sys/stat.h>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::operations;
using namespace morwick::ui;
using testing_support::Snapshot;

namespace {

const QString CutShort = QStringLiteral(
    "An apply of 3 files was cut short: Undo Last Apply (Ctrl+Shift+Z) takes it back");

} // namespace

class MainWindowUndoApplyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_state;
    std::unique_ptr<TempTree> m_tree;
    std::unique_ptr<WindowUnderTest> m_ui;

    std::string folder() const {
        return QFile::encodeName(m_tree->path() + QLatin1Char('/')).toStdString();
    }
    Snapshot snapshot() const { return testing_support::snapshot(folder()); }
    QLineEdit* itemInfo() const { return m_ui->find<QLineEdit>("edItemInfo"); }
    QString cell(int row, int column) const {
        return m_ui->find<QTableView>("ListView")->model()->index(row, column).data().toString();
    }
    void waitForTheEnd() {
        QTRY_VERIFY(!m_ui->window->running());
        QTRY_VERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
        QCoreApplication::processEvents();
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void startWindow() {
        m_ui = std::make_unique<WindowUnderTest>();
        QVERIFY(m_ui->show());
    }
    // The journal's record of the file's move, as an apply plans it.
    journal::PlanEntry planned(const char* oldName, const char* newName) const {
        struct stat st {};
        lstat((folder() + oldName).c_str(), &st);
        return {folder(), oldName, newName, static_cast<std::uint64_t>(st.st_dev),
                static_cast<std::uint64_t>(st.st_ino)};
    }

private slots:
    void init() {
        m_state = std::make_unique<QTemporaryDir>();
        qputenv("MORWICK_STATE_HOME", m_state->path().toUtf8());
        m_tree = std::make_unique<TempTree>();
    }
    void cleanup() {
        m_ui.reset();
        m_tree.reset();
        m_state.reset();
    }

    void undoOfAnApplyGivesTheFolderBack();
    void undoOfAResolvedSwapGivesTheFolderBack();
    void undoShowsItsProgressLine();
    void nothingToUndoIsSaid();
    void aBatchCutShortIsToldAtStartAndTakenBackOnRequest();
};

void MainWindowUndoApplyTest::undoOfAnApplyGivesTheFolderBack() {
    startWindow();
    m_tree->make(QStringLiteral("one.txt"), 3);
    m_tree->make(QStringLiteral("two.txt"), 5);
    m_tree->make(QStringLiteral("taken.txt"), 7);
    m_tree->make(QStringLiteral("same.txt"), 2);
    const Snapshot before = snapshot();
    m_ui->addEntries({"one.txt", "two.txt", "same.txt", "taken.txt"}, m_tree->path());
    m_ui->window->list().setName(0, U"uno.txt");
    m_ui->window->list().setName(1, U"dos.txt");
    m_ui->window->list().setName(2, U"taken.txt"); // refused: never replaced
    m_ui->window->updateActions();
    press(Qt::Key_F12, Qt::NoModifier);
    waitForTheEnd();
    QVERIFY(QFileInfo::exists(m_tree->filePath(QStringLiteral("dos.txt"))));
    QVERIFY(snapshot() != before);
    // A step of the list's own history, which the undo must not leave behind.
    m_ui->clickRow(3);
    QTest::mouseClick(m_ui->find<QPushButton>("btBChange"), Qt::LeftButton);
    QVERIFY(m_ui->window->action(action::Undo)->isEnabled());

    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    waitForTheEnd();
    QCOMPARE(snapshot(), before);
    QCOMPARE(itemInfo()->text(), QStringLiteral("2 files renamed back"));
    // The entries name their files where they are now, and say what happened to them.
    const QStringList rows[] = {
        {"one.txt", "one.txt", "Renamed back"},
        {"two.txt", "two.txt", "Renamed back"},
    };
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(QStringList({cell(row, 0), cell(row, 1), cell(row, 4)}), rows[row]);
        QCOMPARE(m_ui->window->list().stateImage(row), StateImage::Done);
    }
    QCOMPARE(cell(2, 1), QStringLiteral("same.txt"));
    QVERIFY(cell(2, 4) != QStringLiteral("Renamed back"));
    // As after an apply: the history no longer describes the disk.
    QVERIFY(!m_ui->window->action(action::Undo)->isEnabled());
    QVERIFY(m_ui->window->action(action::UndoApply)->isEnabled());
    // The count stays until the selection changes.
    m_ui->clickRow(1);
    QCOMPARE(itemInfo()->text(), m_tree->filePath(QStringLiteral("two.txt")));

    // The undo is a batch too: undone, the files have the applied names again.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    waitForTheEnd();
    QCOMPARE(itemInfo()->text(), QStringLiteral("2 files renamed back"));
    QVERIFY(QFileInfo::exists(m_tree->filePath(QStringLiteral("uno.txt"))));
    QVERIFY(QFileInfo::exists(m_tree->filePath(QStringLiteral("dos.txt"))));
    QCOMPARE(cell(0, 1), QStringLiteral("uno.txt"));
}

void MainWindowUndoApplyTest::undoOfAResolvedSwapGivesTheFolderBack() {
    startWindow();
    m_tree->make(QStringLiteral("a.txt"), 3);
    m_tree->make(QStringLiteral("b.txt"), 1);
    m_tree->make(QStringLiteral("c.txt"), 4);
    m_tree->make(QStringLiteral("d.txt"), 5);
    const Snapshot before = snapshot();
    m_ui->addEntries({"a.txt", "b.txt", "c.txt", "d.txt"}, m_tree->path());
    // A swap, through a temporary name, and a chain: d.txt moves on before c.txt takes it.
    m_ui->window->list().setName(0, U"b.txt");
    m_ui->window->list().setName(1, U"a.txt");
    m_ui->window->list().setName(2, U"d.txt");
    m_ui->window->list().setName(3, U"e.txt");
    m_ui->window->updateActions();
    press(Qt::Key_F12, Qt::ShiftModifier);
    waitForTheEnd();
    QCOMPARE(QFileInfo(m_tree->filePath(QStringLiteral("b.txt"))).size(), 3);
    QCOMPARE(QFileInfo(m_tree->filePath(QStringLiteral("d.txt"))).size(), 4);
    QCOMPARE(QFileInfo(m_tree->filePath(QStringLiteral("e.txt"))).size(), 5);

    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    waitForTheEnd();
    QCOMPARE(snapshot(), before);
    QCOMPARE(itemInfo()->text(), QStringLiteral("4 files renamed back"));
    const char* names[] = {"a.txt", "b.txt", "c.txt", "d.txt"};
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(cell(row, 1), QString::fromLatin1(names[row]));
        QCOMPARE(cell(row, 4), QStringLiteral("Renamed back"));
    }
}

void MainWindowUndoApplyTest::undoShowsItsProgressLine() {
    startWindow();
    m_tree->make(QStringLiteral("one.txt"));
    m_tree->make(QStringLiteral("two.txt"));
    m_ui->addEntries({"one.txt", "two.txt"}, m_tree->path());
    m_ui->window->list().setName(0, U"uno.txt");
    m_ui->window->list().setName(1, U"dos.txt");
    m_ui->window->updateActions();
    press(Qt::Key_F12, Qt::NoModifier);
    waitForTheEnd();
    // The undo waits at its first entry of the list until the test lets it go on.
    std::binary_semaphore reached(0);
    std::binary_semaphore go(0);
    m_ui->window->setWorkerSetup([&](Worker& worker) {
        worker.setBeforeEntry([&](int at) {
            if (at == 0) {
                reached.release();
                go.acquire();
            }
        });
    });
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    reached.acquire();
    QVERIFY(m_ui->window->running());
    QVERIFY(m_ui->find<QWidget>("ThreadPanel")->isVisible());
    QVERIFY(m_ui->find<QWidget>("BottomPanel")->isHidden());
    QVERIFY(!m_ui->window->action(action::UndoApply)->isEnabled());
    QVERIFY(!m_ui->window->action(action::ApplyChanges)->isEnabled());
    // Two moves back, then the two entries.
    auto* bar = m_ui->find<QProgressBar>("ThreadProgress");
    QTRY_COMPARE(bar->maximum(), 4);
    QTRY_COMPARE(bar->value(), 2);
    go.release();
    waitForTheEnd();
    QCOMPARE(itemInfo()->text(), QStringLiteral("2 files renamed back"));
    QVERIFY(m_ui->window->action(action::UndoApply)->isEnabled());
}

void MainWindowUndoApplyTest::nothingToUndoIsSaid() {
    startWindow();
    m_tree->make(QStringLiteral("one.txt"));
    m_ui->addEntries({"one.txt"}, m_tree->path());
    m_ui->window->list().setName(0, U"uno.txt");
    m_ui->window->updateActions();
    const Snapshot before = snapshot();
    QVERIFY(m_ui->window->action(action::UndoApply)->isEnabled());
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!m_ui->window->running());
    QCOMPARE(itemInfo()->text(),
             QStringLiteral("Nothing was renamed back: no applied batch to undo"));
    QCOMPARE(snapshot(), before);
    QCOMPARE(m_ui->window->list().report(0), Text());
    QCOMPARE(toQString(m_ui->window->list().name(0)), QStringLiteral("uno.txt"));
}

void MainWindowUndoApplyTest::aBatchCutShortIsToldAtStartAndTakenBackOnRequest() {
    m_tree->make(QStringLiteral("a.txt"), 1);
    m_tree->make(QStringLiteral("b.txt"), 2);
    m_tree->make(QStringLiteral("c.txt"), 3);
    const Snapshot before = snapshot();
    {
        // As a kill leaves it: two of the three renamed and recorded, no end record.
        journal::BatchWriter writer;
        QVERIFY(writer.open(journal::journalFolder(), {}));
        QVERIFY(writer.begin(
            {planned("a.txt", "x.txt"), planned("b.txt", "y.txt"), planned("c.txt", "z.txt")}));
        for (const auto& [index, from, to] :
             {std::tuple{0, "a.txt", "x.txt"}, std::tuple{1, "b.txt", "y.txt"}}) {
            QCOMPARE(std::rename((folder() + from).c_str(), (folder() + to).c_str()), 0);
            writer.renamed(static_cast<std::size_t>(index));
        }
    }
    const Snapshot cut = snapshot();
    QVERIFY(cut != before);

    startWindow();
    QTRY_COMPARE(itemInfo()->text(), CutShort);
    QVERIFY(itemInfo()->toolTip().contains(QStringLiteral("2 of 3 files recorded as renamed")));
    QVERIFY(itemInfo()->toolTip().contains(QFile::decodeName(journal::journalFolder().c_str())));
    // Only told: nothing is renamed until the user asks.
    QCOMPARE(snapshot(), cut);
    // A current entry's path takes the place; with none, the notice is back.
    m_ui->addEntries({"x.txt"}, m_tree->path());
    m_ui->clickRow(0);
    QCOMPARE(itemInfo()->text(), m_tree->filePath(QStringLiteral("x.txt")));
    m_ui->window->list().clear();
    m_ui->window->refreshSelection();
    QCOMPARE(itemInfo()->text(), CutShort);

    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    waitForTheEnd();
    QCOMPARE(snapshot(), before);
    QCOMPARE(itemInfo()->text(), QStringLiteral("2 files renamed back"));
    // Taken back: said no more, in this window or the next.
    m_ui->window->refreshSelection();
    QCOMPARE(itemInfo()->text(), QString());
    startWindow();
    auto* scan = m_ui->window->findChild<JournalScan*>();
    QVERIFY(scan);
    QTRY_VERIFY(scan->isDone());
    QCOMPARE(itemInfo()->text(), QString());
}

QTEST_MAIN(MainWindowUndoApplyTest)
#include "MainWindowUndoApplyTest.moc"

// The commands that start a worker, driven through the window: the add commands with their
// dialogs, an add-folder run shown live and stopped, Apply Changes and Find duplicates, and
// closing or exiting while a run goes on. A run is held at a chosen file by the worker's test
// hook until the stop request arrives, so nothing here depends on timing.

#include "operations/RunningOperation.h"
#include "operations/Worker.h"
#include "support/WindowTestKit.h"
#include "ui/FileListModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <new>
#include <semaphore>
#include <thread>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::operations;
using namespace morwick::ui;

class MainWindowOperationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;
    std::unique_ptr<TempTree> m_tree;
    std::binary_semaphore m_reached{0};

    // The next run waits before its file number count (from 0) until it is asked to stop.
    void holdRunAt(int count) {
        m_ui->window->setWorkerSetup([this, count](Worker& worker) {
            worker.setBeforeEntry([this, count, &worker](int at) {
                if (at == count) {
                    m_reached.release();
                    while (!worker.terminated()) {
                        std::this_thread::yield();
                    }
                }
            });
        });
    }
    // Until the end steps have run: the name editor line is back and refreshed.
    void waitForTheEnd() {
        QTRY_VERIFY(!m_ui->window->running());
        QTRY_VERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
        QCoreApplication::processEvents();
    }
    QString status() const { return m_ui->find<QLineEdit>("edStatusInfo")->text(); }
    int rows() const { return m_ui->find<QTableView>("ListView")->model()->rowCount(); }

private slots:
    void init() {
        m_ui = std::make_unique<WindowUnderTest>();
        m_tree = std::make_unique<TempTree>();
        QVERIFY(m_ui->show());
    }
    void cleanup() {
        m_ui.reset();
        m_tree.reset();
    }

    void addFolderTreeShownLiveAndStopped();
    void addFolderTakesOneFolder();
    void addFilesInTheOrderChosen();
    void cancelledDialogsStartNothing();
    void applyChangesRenamesOnDisk();
    void applyChangesThatCannotBeJournalledRenamesNothing_data();
    void applyChangesThatCannotBeJournalledRenamesNothing();
    void checkChangesReportsAndRenamesNothing();
    void applyResolvedSwapsNames();
    void findDuplicatesMarksAndCanBeUndone();
    void aRunThatRunsOutOfMemorySaysSo();
    void closingStopsTheRun();
    void exitWaitsForTheEntryInHand();
};

void MainWindowOperationsTest::addFolderTreeShownLiveAndStopped() {
    for (int i = 0; i < 30; ++i) {
        m_tree->make(QStringLiteral("sub/f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    }
    m_ui->addEntries({"b.mp3", "a.mp3"});
    m_ui->clickRow(0);
    QTest::keyClick(m_ui->find<QLineEdit>("EditCtrl"), Qt::Key_Return); // an undo step
    holdRunAt(12);
    m_ui->dialogs.folder = m_tree->path();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(m_ui->dialogs.titles,
             QStringList({"Find root of folder tree to add and click OK when done"}));
    QCOMPARE(m_ui->dialogs.startFolders, QStringList({QDir::homePath()}));
    QVERIFY(m_ui->window->running());
    QVERIFY(m_ui->find<QWidget>("ThreadPanel")->isVisible());
    QVERIFY(m_ui->find<QWidget>("BottomPanel")->isHidden());

    // Held at the thirteenth file: the list, the count and the bar show the twelve before it.
    m_reached.acquire();
    QTRY_COMPARE(rows(), 14);
    QTRY_COMPARE(status(), QStringLiteral("14 files"));
    auto* bar = m_ui->find<QProgressBar>("ThreadProgress");
    QTRY_COMPARE(bar->value(), 12);
    QCOMPARE(bar->maximum(), 100);
    // Meanwhile the mode and the order of the entries stay as the worker found them.
    m_ui->find<QPushButton>("btWorkWithName")->click();
    QCOMPARE(m_ui->window->workMode(), WorkMode::Name);
    QVERIFY(m_ui->find<QPushButton>("btWorkWithName")->isChecked());
    m_ui->find<QTableView>("ListView")->horizontalHeader()->sectionClicked(0);
    QCOMPARE(m_ui->names().first(), QStringLiteral("b.mp3"));

    QTest::mouseClick(m_ui->find<QPushButton>("btStopProcess"), Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->window->list().count(), 14);
    QCOMPARE(rows(), 14);
    QCOMPARE(status(), QStringLiteral("14 files"));
    QCOMPARE(toQString(m_ui->window->list().folder(13)), m_tree->filePath(QStringLiteral("sub/")));
    QVERIFY(m_ui->find<QWidget>("BottomPanel")->isVisible());
    // Adding cannot be undone: the history is gone.
    QVERIFY(!m_ui->window->action(action::Undo)->isEnabled());
    QVERIFY(m_ui->window->action(action::AddFolderTree)->isEnabled());
    QVERIFY(m_ui->find<QLineEdit>("EditCtrl")->isEnabled());
}

void MainWindowOperationsTest::addFolderTakesOneFolder() {
    m_tree->make(QStringLiteral("top.txt"));
    m_tree->make(QStringLiteral(".hidden"));
    m_tree->make(QStringLiteral("sub/below.txt"));
    m_ui->dialogs.folder = m_tree->path();
    m_ui->window->action(action::AddFolder)->trigger();
    QCOMPARE(m_ui->dialogs.titles, QStringList({"Find folder to add and click OK when done"}));
    waitForTheEnd();
    QStringList names = m_ui->names();
    names.sort();
    QCOMPARE(names, QStringList({".hidden", "top.txt"}));
    QCOMPARE(status(), QStringLiteral("2 files"));
    // The folder dialog opens where it was left.
    m_ui->window->action(action::AddFolder)->trigger();
    QCOMPARE(m_ui->dialogs.startFolders.last(), m_tree->path());
    waitForTheEnd();
    QCOMPARE(m_ui->window->list().count(), 2);
}

void MainWindowOperationsTest::addFilesInTheOrderChosen() {
    const QString c = m_tree->make(QStringLiteral("c.txt"), 1234);
    const QString a = m_tree->make(QStringLiteral("a.txt"));
    m_ui->dialogs.files = {c, a};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(m_ui->dialogs.titles, QStringList({"Add File(s)"}));
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"c.txt", "a.txt"}));
    QCOMPARE(toQString(sizeText(m_ui->window->list().size(0))), QStringLiteral("1,234"));
    QCOMPARE(status(), QStringLiteral("2 files"));
    // Chosen again: already listed.
    m_ui->window->action(action::AddFiles)->trigger();
    QCOMPARE(m_ui->dialogs.startFolders.last(), m_tree->path());
    waitForTheEnd();
    QCOMPARE(m_ui->window->list().count(), 2);
}

void MainWindowOperationsTest::cancelledDialogsStartNothing() {
    for (action::Id id : {action::AddFiles, action::AddFolder, action::AddFolderTree}) {
        m_ui->window->action(id)->trigger();
        QVERIFY(!m_ui->window->running());
    }
    QCOMPARE(m_ui->dialogs.titles.size(), 3);
    QVERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
    QCOMPARE(status(), QStringLiteral("No files"));
}

void MainWindowOperationsTest::applyResolvedSwapsNames() {
    m_tree->make(QStringLiteral("a.txt"), 3);
    m_tree->make(QStringLiteral("b.txt"), 1);
    m_ui->addEntries({"a.txt", "b.txt"}, m_tree->path());
    m_ui->window->list().setName(0, U"b.txt");
    m_ui->window->list().setName(1, U"a.txt");
    m_ui->window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ShiftModifier);
    waitForTheEnd();
    // The file that was a.txt, told by its size, is b.txt now, and the other way round.
    QCOMPARE(QFileInfo(m_tree->filePath(QStringLiteral("b.txt"))).size(), 3);
    QCOMPARE(QFileInfo(m_tree->filePath(QStringLiteral("a.txt"))).size(), 1);
    QCOMPARE(m_ui->window->list().stateImage(0), StateImage::Done);
    QCOMPARE(m_ui->window->list().stateImage(1), StateImage::Done);
    QCOMPARE(toQString(m_ui->window->list().originalName(0)), QStringLiteral("b.txt"));
    QCOMPARE(QDir(m_tree->path()).entryList(QDir::Files).size(), 2);
}

void MainWindowOperationsTest::applyChangesRenamesOnDisk() {
    m_tree->make(QStringLiteral("one.txt"));
    m_tree->make(QStringLiteral("two.txt"));
    m_tree->make(QStringLiteral("taken.txt"));
    m_tree->make(QStringLiteral("three.txt"));
    m_ui->addEntries({"one.txt", "two.txt", "three.txt"}, m_tree->path());
    m_ui->window->list().setName(0, U"uno.txt");
    m_ui->window->list().setName(1, U"taken.txt");
    m_ui->window->list().setName(2, Text(300, U'n'));
    m_ui->window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    waitForTheEnd();
    QVERIFY(QFileInfo::exists(m_tree->filePath(QStringLiteral("uno.txt"))));
    QVERIFY(!QFileInfo::exists(m_tree->filePath(QStringLiteral("one.txt"))));
    // Never replaced: the entry reports it and both files stay.
    QVERIFY(QFileInfo::exists(m_tree->filePath(QStringLiteral("two.txt"))));
    QCOMPARE(m_ui->window->list().stateImage(0), StateImage::Done);
    QCOMPARE(m_ui->window->list().stateImage(1), StateImage::Failed);
    QCOMPARE(toQString(m_ui->window->list().originalName(0)), QStringLiteral("uno.txt"));
    QCOMPARE(m_ui->find<QTableView>("ListView")->model()->index(0, 1).data().toString(),
             QStringLiteral("uno.txt"));
    // The system's reason, where the user sees it: the report's tool tip and the status hint.
    auto* view = m_ui->find<QTableView>("ListView");
    QCOMPARE(view->model()->index(2, 4).data().toString(), QStringLiteral("Error while renaming"));
    QCOMPARE(view->model()->index(2, 4).data(Qt::ToolTipRole).toString(),
             QStringLiteral("File name too long"));
    QVERIFY(!view->model()->index(1, 4).data(Qt::ToolTipRole).isValid());
    auto* info = m_ui->find<QLineEdit>("edItemInfo");
    view->selectRow(2);
    QTRY_COMPARE(info->toolTip(), QStringLiteral("Error while renaming: File name too long"));
    view->selectRow(0);
    QTRY_COMPARE(info->toolTip(), QString());
}

// The plain apply (F12) and the resolved one (Shift+F12) alike.
void MainWindowOperationsTest::applyChangesThatCannotBeJournalledRenamesNothing_data() {
    QTest::addColumn<int>("modifiers");
    QTest::newRow("apply") << static_cast<int>(Qt::NoModifier);
    QTest::newRow("resolved") << static_cast<int>(Qt::ShiftModifier);
}

void MainWindowOperationsTest::applyChangesThatCannotBeJournalledRenamesNothing() {
    QFETCH(int, modifiers);
    const QByteArray saved = qgetenv("MORWICK_STATE_HOME");
    const QString state = m_tree->filePath(QStringLiteral("state"));
    m_tree->make(QStringLiteral("state")); // a file where the folder should be
    qputenv("MORWICK_STATE_HOME", state.toUtf8());
    m_tree->make(QStringLiteral("one.txt"));
    m_ui->addEntries({"one.txt"}, m_tree->path());
    m_ui->window->list().setName(0, U"uno.txt");
    m_ui->window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12,
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    qputenv("MORWICK_STATE_HOME", saved);
    QVERIFY(!m_ui->window->session().isRunning());
    QVERIFY(QFileInfo::exists(m_tree->filePath(QStringLiteral("one.txt"))));
    QCOMPARE(m_ui->window->list().report(0), Text());
    QCOMPARE(m_ui->find<QLineEdit>("edItemInfo")->text(),
             QStringLiteral("Nothing was renamed: cannot write the journal: ") + state +
                 QStringLiteral("/journal/: Not a directory"));
}

void MainWindowOperationsTest::checkChangesReportsAndRenamesNothing() {
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        m_tree->make(QString::fromLatin1(name));
    }
    m_ui->addEntries({"one.txt", "two.txt", "three.txt"}, m_tree->path());
    m_ui->window->list().setName(0, U"same.txt");
    m_ui->window->list().setName(1, U"same.txt");
    m_ui->window->list().setName(2, U"drei.txt");
    m_ui->window->updateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12, Qt::ControlModifier);
    waitForTheEnd();
    for (const char* name : {"one.txt", "two.txt", "three.txt"}) {
        QVERIFY(QFileInfo::exists(m_tree->filePath(QString::fromLatin1(name))));
    }
    QVERIFY(!QFileInfo::exists(m_tree->filePath(QStringLiteral("same.txt"))));
    QVERIFY(!QFileInfo::exists(m_tree->filePath(QStringLiteral("drei.txt"))));
    auto* view = m_ui->find<QTableView>("ListView");
    QCOMPARE(view->model()->index(0, 4).data().toString(),
             QStringLiteral("Same new name as another entry"));
    QCOMPARE(view->model()->index(2, 4).data().toString(), QStringLiteral("Will be renamed"));
    QCOMPARE(m_ui->window->list().stateImage(0), StateImage::Failed);
    QCOMPARE(m_ui->window->list().stateImage(2), StateImage::Done);
    QCOMPARE(toQString(m_ui->window->list().originalName(2)), QStringLiteral("three.txt"));
    // The other entry's row, where the user sees it.
    QCOMPARE(view->model()->index(0, 4).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Row 2 has the same new name"));
    QCOMPARE(view->model()->index(1, 4).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Row 1 has the same new name"));
    QVERIFY(!view->model()->index(2, 4).data(Qt::ToolTipRole).isValid());
    auto* info = m_ui->find<QLineEdit>("edItemInfo");
    view->selectRow(1);
    QTRY_COMPARE(info->toolTip(),
                 QStringLiteral("Same new name as another entry: Row 1 has the same new name"));
    // The command is there whenever Apply Changes is.
    QVERIFY(m_ui->window->action(action::CheckChanges)->isEnabled());
    m_ui->window->list().clear();
    m_ui->window->updateActions();
    QVERIFY(!m_ui->window->action(action::CheckChanges)->isEnabled());
    QVERIFY(!m_ui->window->action(action::ApplyChanges)->isEnabled());
}

namespace {

// A run that breaks off as one does when memory runs out.
class OutOfMemoryWorker : public Worker {
protected:
    void prepare() override { setProgressMaximum(1); }
    void execute() override { throw std::bad_alloc(); }
};

} // namespace

void MainWindowOperationsTest::aRunThatRunsOutOfMemorySaysSo() {
    m_ui->addEntries({"song.mp3"}, QStringLiteral("/music"));
    QVERIFY(m_ui->window->session().start(std::make_unique<OutOfMemoryWorker>()));
    waitForTheEnd();
    auto* info = m_ui->find<QLineEdit>("edItemInfo");
    QTRY_COMPARE(info->text(), QStringLiteral("The operation stopped: out of memory"));
}

void MainWindowOperationsTest::findDuplicatesMarksAndCanBeUndone() {
    m_ui->addEntries({"Song.mp3"}, QStringLiteral("/a"));
    m_ui->addEntries({"other.mp3"}, QStringLiteral("/a"));
    m_ui->addEntries({"song.MP3"}, QStringLiteral("/b"));
    m_ui->window->updateActions();
    m_ui->window->action(action::FindDuplicates)->trigger();
    waitForTheEnd();
    // One group, with its code; the other entry alone.
    QCOMPARE(m_ui->window->list().stateImage(0), StateImage::Done);
    QCOMPARE(m_ui->window->list().stateImage(2), StateImage::Done);
    QCOMPARE(m_ui->window->list().report(0), m_ui->window->list().report(2));
    QCOMPARE(toQString(m_ui->window->list().report(1)), QStringLiteral("No duplicates found"));
    QVERIFY(m_ui->window->action(action::Undo)->isEnabled());
    m_ui->window->action(action::Undo)->trigger();
    QCOMPARE(m_ui->window->list().stateImage(0), StateImage::None);
}

void MainWindowOperationsTest::closingStopsTheRun() {
    for (int i = 0; i < 10; ++i) {
        m_tree->make(QStringLiteral("f%1.txt").arg(i));
    }
    holdRunAt(4);
    m_ui->dialogs.folder = m_tree->path();
    m_ui->window->action(action::AddFolder)->trigger();
    m_reached.acquire();
    // The close asks for the stop and does not wait; the run then ends by itself.
    QVERIFY(m_ui->window->close());
    QTRY_VERIFY(!m_ui->window->running());
    QCOMPARE(m_ui->window->list().count(), 4);
}

void MainWindowOperationsTest::exitWaitsForTheEntryInHand() {
    for (int i = 0; i < 10; ++i) {
        m_tree->make(QStringLiteral("f%1.txt").arg(i));
    }
    int quits = 0;
    m_ui->window->setQuit([&quits] { ++quits; });
    holdRunAt(6);
    m_ui->dialogs.folder = m_tree->path();
    m_ui->window->action(action::AddFolder)->trigger();
    m_reached.acquire();
    m_ui->window->action(action::Exit)->trigger();
    // Returned only once the worker was done, without the window's events in between.
    QCOMPARE(quits, 1);
    QVERIFY(!m_ui->window->running());
    QCOMPARE(m_ui->window->list().count(), 6);
}

QTEST_MAIN(MainWindowOperationsTest)
#include "MainWindowOperationsTest.moc"

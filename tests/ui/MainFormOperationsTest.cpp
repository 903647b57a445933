// The commands that start a worker, driven through the window: the add commands with their
// dialogs, an add-folder run shown live and stopped, Apply Changes and Find duplicates, and
// closing or exiting while a run goes on. A run is held at a chosen file by the worker's test
// hook until the stop request arrives, so nothing here depends on timing.

#include "operations/RunningOperation.h"
#include "operations/WorkerThread.h"
#include "support/WindowTestKit.h"
#include "ui/FileListModel.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <semaphore>
#include <thread>

class TMainFormOperationsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowUnderTest> ui;
    std::unique_ptr<TTempTree> tree;
    std::binary_semaphore reached{0};

    // The next run waits before its file number count (from 0) until it is asked to stop.
    void HoldRunAt(int count) {
        ui->Window->SetWorkerSetup([this, count](TZbThread& worker) {
            worker.SetBeforeEntry([this, count, &worker](int at) {
                if (at == count) {
                    reached.release();
                    while (!worker.Terminated()) {
                        std::this_thread::yield();
                    }
                }
            });
        });
    }
    // Until the end steps have run: the name editor line is back and refreshed.
    void WaitForTheEnd() {
        QTRY_VERIFY(!ui->Window->Running());
        QTRY_VERIFY(ui->Find<QWidget>("ThreadPanel")->isHidden());
        QCoreApplication::processEvents();
    }
    QString Status() const { return ui->Find<QLineEdit>("edStatusInfo")->text(); }
    int Rows() const { return ui->Find<QTableView>("ListView")->model()->rowCount(); }

private slots:
    void init() {
        ui = std::make_unique<TWindowUnderTest>();
        tree = std::make_unique<TTempTree>();
        QVERIFY(ui->Show());
    }
    void cleanup() {
        ui.reset();
        tree.reset();
    }

    void addFolderTreeShownLiveAndStopped();
    void addFolderTakesOneFolder();
    void addFilesInTheOrderChosen();
    void cancelledDialogsStartNothing();
    void applyChangesRenamesOnDisk();
    void findDuplicatesMarksAndCanBeUndone();
    void closingStopsTheRun();
    void exitWaitsForTheEntryInHand();
};

void TMainFormOperationsTest::addFolderTreeShownLiveAndStopped() {
    for (int i = 0; i < 30; ++i) {
        tree->Make(QStringLiteral("sub/f%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    }
    ui->AddEntries({"b.mp3", "a.mp3"});
    ui->ClickRow(0);
    QTest::keyClick(ui->Find<QLineEdit>("EditCtrl"), Qt::Key_Return); // an undo step
    HoldRunAt(12);
    ui->Dialogs.Folder = tree->Path();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(ui->Dialogs.Titles,
             QStringList({"Find root of folder tree to add and click OK when done"}));
    QCOMPARE(ui->Dialogs.StartFolders, QStringList({QDir::homePath()}));
    QVERIFY(ui->Window->Running());
    QVERIFY(ui->Find<QWidget>("ThreadPanel")->isVisible());
    QVERIFY(ui->Find<QWidget>("BottomPanel")->isHidden());

    // Held at the thirteenth file: the list, the count and the bar show the twelve before it.
    reached.acquire();
    QTRY_COMPARE(Rows(), 14);
    QTRY_COMPARE(Status(), QStringLiteral("14 files"));
    auto* bar = ui->Find<QProgressBar>("ThreadProgress");
    QTRY_COMPARE(bar->value(), 12);
    QCOMPARE(bar->maximum(), 100);
    // Meanwhile the mode and the order of the entries stay as the worker found them.
    ui->Find<QPushButton>("btWorkWithName")->click();
    QCOMPARE(ui->Window->WorkMode(), TWorkMode::Name);
    QVERIFY(ui->Find<QPushButton>("btWorkWithName")->isChecked());
    ui->Find<QTableView>("ListView")->horizontalHeader()->sectionClicked(0);
    QCOMPARE(ui->Names().first(), QStringLiteral("b.mp3"));

    QTest::mouseClick(ui->Find<QPushButton>("btStopProcess"), Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Window->List().Count(), 14);
    QCOMPARE(Rows(), 14);
    QCOMPARE(Status(), QStringLiteral("14 files"));
    QCOMPARE(ToQString(ui->Window->List().Folder(13)), tree->FilePath(QStringLiteral("sub/")));
    QVERIFY(ui->Find<QWidget>("BottomPanel")->isVisible());
    // Adding cannot be undone: the history is gone.
    QVERIFY(!ui->Window->Action(acUndo)->isEnabled());
    QVERIFY(ui->Window->Action(acAddFolderTree)->isEnabled());
    QVERIFY(ui->Find<QLineEdit>("EditCtrl")->isEnabled());
}

void TMainFormOperationsTest::addFolderTakesOneFolder() {
    tree->Make(QStringLiteral("top.txt"));
    tree->Make(QStringLiteral(".hidden"));
    tree->Make(QStringLiteral("sub/below.txt"));
    ui->Dialogs.Folder = tree->Path();
    ui->Window->Action(acAddFolder)->trigger();
    QCOMPARE(ui->Dialogs.Titles, QStringList({"Find folder to add and click OK when done"}));
    WaitForTheEnd();
    QStringList names = ui->Names();
    names.sort();
    QCOMPARE(names, QStringList({".hidden", "top.txt"}));
    QCOMPARE(Status(), QStringLiteral("2 files"));
    // The folder dialog opens where it was left.
    ui->Window->Action(acAddFolder)->trigger();
    QCOMPARE(ui->Dialogs.StartFolders.last(), tree->Path());
    WaitForTheEnd();
    QCOMPARE(ui->Window->List().Count(), 2);
}

void TMainFormOperationsTest::addFilesInTheOrderChosen() {
    const QString c = tree->Make(QStringLiteral("c.txt"), 1234);
    const QString a = tree->Make(QStringLiteral("a.txt"));
    ui->Dialogs.Files = {c, a};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(ui->Dialogs.Titles, QStringList({"Add File(s)"}));
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"c.txt", "a.txt"}));
    QCOMPARE(ToQString(SizeText(ui->Window->List().Size(0))), QStringLiteral("1,234"));
    QCOMPARE(Status(), QStringLiteral("2 files"));
    // Chosen again: already listed.
    ui->Window->Action(acAddFiles)->trigger();
    QCOMPARE(ui->Dialogs.StartFolders.last(), tree->Path());
    WaitForTheEnd();
    QCOMPARE(ui->Window->List().Count(), 2);
}

void TMainFormOperationsTest::cancelledDialogsStartNothing() {
    for (TActionId id : {acAddFiles, acAddFolder, acAddFolderTree}) {
        ui->Window->Action(id)->trigger();
        QVERIFY(!ui->Window->Running());
    }
    QCOMPARE(ui->Dialogs.Titles.size(), 3);
    QVERIFY(ui->Find<QWidget>("ThreadPanel")->isHidden());
    QCOMPARE(Status(), QStringLiteral("No files"));
}

void TMainFormOperationsTest::applyChangesRenamesOnDisk() {
    tree->Make(QStringLiteral("one.txt"));
    tree->Make(QStringLiteral("two.txt"));
    tree->Make(QStringLiteral("taken.txt"));
    ui->AddEntries({"one.txt", "two.txt"}, tree->Path());
    ui->Window->List().SetName(0, U"uno.txt");
    ui->Window->List().SetName(1, U"taken.txt");
    ui->Window->UpdateActions();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    WaitForTheEnd();
    QVERIFY(QFileInfo::exists(tree->FilePath(QStringLiteral("uno.txt"))));
    QVERIFY(!QFileInfo::exists(tree->FilePath(QStringLiteral("one.txt"))));
    // Never replaced: the entry reports it and both files stay.
    QVERIFY(QFileInfo::exists(tree->FilePath(QStringLiteral("two.txt"))));
    QCOMPARE(ui->Window->List().StateImage(0), TStateImage::Done);
    QCOMPARE(ui->Window->List().StateImage(1), TStateImage::Failed);
    QCOMPARE(ToQString(ui->Window->List().OriginalName(0)), QStringLiteral("uno.txt"));
    QCOMPARE(ui->Find<QTableView>("ListView")->model()->index(0, 1).data().toString(),
             QStringLiteral("uno.txt"));
}

void TMainFormOperationsTest::findDuplicatesMarksAndCanBeUndone() {
    ui->AddEntries({"Song.mp3"}, QStringLiteral("/a"));
    ui->AddEntries({"other.mp3"}, QStringLiteral("/a"));
    ui->AddEntries({"song.MP3"}, QStringLiteral("/b"));
    ui->Window->UpdateActions();
    ui->Window->Action(acFindDuplicats)->trigger();
    WaitForTheEnd();
    // One group, with its code; the other entry alone.
    QCOMPARE(ui->Window->List().StateImage(0), TStateImage::Done);
    QCOMPARE(ui->Window->List().StateImage(2), TStateImage::Done);
    QCOMPARE(ui->Window->List().Report(0), ui->Window->List().Report(2));
    QCOMPARE(ToQString(ui->Window->List().Report(1)), QStringLiteral("No duplicates found"));
    QVERIFY(ui->Window->Action(acUndo)->isEnabled());
    ui->Window->Action(acUndo)->trigger();
    QCOMPARE(ui->Window->List().StateImage(0), TStateImage::None);
}

void TMainFormOperationsTest::closingStopsTheRun() {
    for (int i = 0; i < 10; ++i) {
        tree->Make(QStringLiteral("f%1.txt").arg(i));
    }
    HoldRunAt(4);
    ui->Dialogs.Folder = tree->Path();
    ui->Window->Action(acAddFolder)->trigger();
    reached.acquire();
    // The close asks for the stop and does not wait; the run then ends by itself.
    QVERIFY(ui->Window->close());
    QTRY_VERIFY(!ui->Window->Running());
    QCOMPARE(ui->Window->List().Count(), 4);
}

void TMainFormOperationsTest::exitWaitsForTheEntryInHand() {
    for (int i = 0; i < 10; ++i) {
        tree->Make(QStringLiteral("f%1.txt").arg(i));
    }
    int quits = 0;
    ui->Window->SetQuit([&quits] { ++quits; });
    HoldRunAt(6);
    ui->Dialogs.Folder = tree->Path();
    ui->Window->Action(acAddFolder)->trigger();
    reached.acquire();
    ui->Window->Action(acExit)->trigger();
    // Returned only once the worker was done, without the window's events in between.
    QCOMPARE(quits, 1);
    QVERIFY(!ui->Window->Running());
    QCOMPARE(ui->Window->List().Count(), 6);
}

QTEST_MAIN(TMainFormOperationsTest)
#include "MainFormOperationsTest.moc"

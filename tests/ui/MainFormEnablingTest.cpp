// The main window's enabling rules (UpdateActions) in the idle state, step by step as the list
// fills, is selected and gains an undo step, and in the running state from a run's start to its
// end.

#include "operations/RunningOperation.h"
#include "operations/WorkerThread.h"
#include "support/WindowTestKit.h"
#include "ui/ActionRules.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <semaphore>

namespace {

QStringList ActionNames() {
    QStringList names;
    for (const auto& info : ActionTable()) {
        names.append(QString::fromLatin1(info.Name));
    }
    return names;
}

// The actions of the window that are enabled, by name.
QStringList Enabled(const TMainForm& window) {
    QStringList names;
    for (const auto& info : ActionTable()) {
        if (window.Action(info.Id)->isEnabled()) {
            names.append(QString::fromLatin1(info.Name));
        }
    }
    return names;
}

QStringList Sorted(QStringList names) {
    names.sort();
    return names;
}

const QStringList Always = {"acExit", "acSearchWin", "acIDWin", "acCaseWin", "acHelp", "acAbout"};
const QStringList AddCommands = {"acAddFiles", "acAddFolder", "acAddFolderTree"};
const QStringList WithFocus = {"acCut", "acCopy", "acPaste"};
const QStringList WithEntries = {"acSelectAll", "acInvertSelection"};
const QStringList WithEntriesIdle = {"acClearList", "acApplyChanges", "acExecFile",
                                     "acFindDuplicats", "acClearReports"};
const QStringList WithSelection = {"puCopyName", "puCopyOriginalName", "puCopyPath"};
const QStringList WithSelectionIdle = {"acCrop",       "acRemoveDead", "acOriginalNames",
                                       "acReloadTags", "acDeleteItem", "acPhysiclyDelete"};

} // namespace

class TMainFormEnablingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowUnderTest> ui;

private slots:
    void init() { ui = std::make_unique<TWindowUnderTest>(); }
    void cleanup() { ui.reset(); }

    void idle_data();
    void idle();
    void running();
    void rulesCoverEveryCommand();
};

void TMainFormEnablingTest::idle_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("undoStep");
    QTest::addColumn<QStringList>("enabled");
    const QStringList start = Always + AddCommands;
    QTest::newRow("first start, no focus") << false << 0 << 0 << false << start;
    QTest::newRow("empty list, focus in the window")
        << true << 0 << 0 << false << start + WithFocus + QStringList{"acDelete"};
    QTest::newRow("entries, none selected")
        << true << 3 << 0 << false
        << start + WithFocus + QStringList{"acDelete"} + WithEntries + WithEntriesIdle;
    QTest::newRow("entries, one selected")
        << true << 3 << 1 << false
        << start + WithFocus + QStringList{"acDelete"} + WithEntries + WithEntriesIdle +
               WithSelection + WithSelectionIdle;
    QTest::newRow("entries, all selected, an undo step")
        << true << 3 << 3 << true
        << start + WithFocus + QStringList{"acDelete", "acUndo"} + WithEntries + WithEntriesIdle +
               WithSelection + WithSelectionIdle;
}

void TMainFormEnablingTest::idle() {
    QFETCH(bool, shown);
    QFETCH(int, entries);
    QFETCH(int, selected);
    QFETCH(bool, undoStep);
    QFETCH(QStringList, enabled);
    if (shown) {
        QVERIFY(ui->Show());
    }
    for (int i = 0; i < entries; ++i) {
        ui->AddEntries({QStringLiteral("song%1.mp3").arg(i)});
    }
    ui->Window->List().SetSelectedRange(0, selected - 1, true);
    if (undoStep) {
        // A commit in the name editor opens one.
        ui->Window->RefreshSelection();
        QTest::mouseClick(ui->Find<QPushButton>("btBChange"), Qt::LeftButton);
    }
    ui->Window->RefreshSelection();
    QCOMPARE(Sorted(Enabled(*ui->Window)), Sorted(enabled));
}

void TMainFormEnablingTest::running() {
    TTempTree tree;
    for (int i = 0; i < 4; ++i) {
        tree.Make(QStringLiteral("sub/f%1.txt").arg(i));
    }
    QVERIFY(ui->Show());
    ui->AddEntries({"a.mp3", "b.mp3"});
    ui->Window->List().SetSelected(0, true);
    ui->Window->RefreshSelection();
    QTest::mouseClick(ui->Find<QPushButton>("btBChange"), Qt::LeftButton); // an undo step
    QVERIFY(ui->Window->Action(acUndo)->isEnabled());

    // The run waits after its second file until it is asked to stop.
    std::binary_semaphore reached(0);
    ui->Window->SetWorkerSetup([&](TZbThread& worker) {
        worker.SetBeforeEntry([&reached, &worker](int count) {
            if (count == 2) {
                reached.release();
                while (!worker.Terminated()) {
                    std::this_thread::yield();
                }
            }
        });
    });
    ui->Dialogs.Folder = tree.Path();
    ui->Window->Action(acAddFolderTree)->trigger();
    QVERIFY(ui->Window->Running());
    const QStringList whileRunning = Always + WithFocus + WithEntries + WithSelection;
    QCOMPARE(Sorted(Enabled(*ui->Window)), Sorted(whileRunning));
    QVERIFY(ui->Find<QWidget>("ThreadPanel")->isVisible());
    QVERIFY(ui->Find<QWidget>("BottomPanel")->isHidden());
    QVERIFY(!ui->Find<QLineEdit>("EditCtrl")->isEnabled());

    // The rules hold for the whole run: a refresh meanwhile changes nothing.
    reached.acquire();
    ui->Window->Action(acSelectAll)->trigger();
    ui->Window->RefreshSelection();
    QCOMPARE(Sorted(Enabled(*ui->Window)), Sorted(whileRunning));

    QTest::mouseClick(ui->Find<QPushButton>("btStopProcess"), Qt::LeftButton);
    // The end steps: the line back, then the selection refresh enables the editor.
    QTRY_VERIFY(ui->Find<QLineEdit>("EditCtrl")->isEnabled());
    QVERIFY(ui->Find<QWidget>("BottomPanel")->isVisible());
    QVERIFY(!ui->Window->Running());
    QVERIFY(ui->Find<QWidget>("ThreadPanel")->isHidden());
    // Adding emptied the undo history.
    QCOMPARE(Sorted(Enabled(*ui->Window)),
             Sorted(Always + AddCommands + WithFocus + QStringList{"acDelete"} + WithEntries +
                    WithEntriesIdle + WithSelection + WithSelectionIdle));
}

void TMainFormEnablingTest::rulesCoverEveryCommand() {
    // Every action follows a rule but the add and insert commands, which UpdateActions leaves
    // alone.
    const TActionFacts facts;
    for (const auto& info : ActionTable()) {
        const bool ruled = EnabledByRules(info.Id, facts).has_value();
        QVERIFY2(ruled == !(IsAddCommand(info.Id) || IsInsertCommand(info.Id)), info.Name);
    }
    QCOMPARE(ActionNames().size(), int(ActionCount));
}

QTEST_MAIN(TMainFormEnablingTest)
#include "MainFormEnablingTest.moc"

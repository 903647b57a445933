// The main window's enabling rules (updateActions) in the idle state, step by step as the list
// fills, is selected and gains an undo step, and in the running state from a run's start to its
// end.

#include "operations/RunningOperation.h"
#include "operations/Worker.h"
#include "support/WindowTestKit.h"
#include "ui/ActionRules.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <semaphore>

using namespace morwick;
using namespace morwick::operations;
using namespace morwick::ui;

namespace {

QStringList actionNames() {
    QStringList names;
    for (const auto& info : actionTable()) {
        names.append(QString::fromLatin1(info.name));
    }
    return names;
}

// The actions of the window that are enabled, by name.
QStringList enabledActions(const MainWindow& window) {
    QStringList names;
    for (const auto& info : actionTable()) {
        if (window.action(info.id)->isEnabled()) {
            names.append(QString::fromLatin1(info.name));
        }
    }
    return names;
}

QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

const QStringList Always = {"acExit", "acSearchWin", "acIDWin", "acCaseWin", "acHelp", "acAbout"};
const QStringList AddCommands = {"acAddFiles", "acAddFolder", "acAddFolderTree"};
// Whenever no operation runs, also on an empty list: the batch may be from an earlier run.
const QStringList Idle = {"acUndoApply"};
const QStringList WithFocus = {"acCut", "acCopy", "acPaste"};
const QStringList WithEntries = {"acSelectAll", "acInvertSelection"};
const QStringList WithEntriesIdle = {"acClearList",     "acApplyChanges", "acCheckChanges",
                                     "acApplyResolved", "acExecFile",     "acFindDuplicats",
                                     "acClearReports"};
const QStringList WithSelection = {"puCopyName", "puCopyOriginalName", "puCopyPath"};
const QStringList WithSelectionIdle = {"acCrop",        "acRemoveDead", "acOriginalNames",
                                       "acReloadTags",  "acDeleteItem", "acPhysiclyDelete",
                                       "acNormalizeNFC"};

} // namespace

class MainWindowEnablingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;

private slots:
    void init() { m_ui = std::make_unique<WindowUnderTest>(); }
    void cleanup() { m_ui.reset(); }

    void idle_data();
    void idle();
    void running();
    void rulesCoverEveryCommand();
};

void MainWindowEnablingTest::idle_data() {
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("undoStep");
    QTest::addColumn<QStringList>("enabled");
    const QStringList start = Always + AddCommands + Idle;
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

void MainWindowEnablingTest::idle() {
    QFETCH(bool, shown);
    QFETCH(int, entries);
    QFETCH(int, selected);
    QFETCH(bool, undoStep);
    QFETCH(QStringList, enabled);
    if (shown) {
        QVERIFY(m_ui->show());
    }
    for (int i = 0; i < entries; ++i) {
        m_ui->addEntries({QStringLiteral("song%1.mp3").arg(i)});
    }
    m_ui->window->list().setSelectedRange(0, selected - 1, true);
    if (undoStep) {
        // A commit in the name editor opens one.
        m_ui->window->refreshSelection();
        QTest::mouseClick(m_ui->find<QPushButton>("btBChange"), Qt::LeftButton);
    }
    m_ui->window->refreshSelection();
    QCOMPARE(sorted(enabledActions(*m_ui->window)), sorted(enabled));
}

void MainWindowEnablingTest::running() {
    TempTree tree;
    for (int i = 0; i < 4; ++i) {
        tree.make(QStringLiteral("sub/f%1.txt").arg(i));
    }
    QVERIFY(m_ui->show());
    m_ui->addEntries({"a.mp3", "b.mp3"});
    m_ui->window->list().setSelected(0, true);
    m_ui->window->refreshSelection();
    QTest::mouseClick(m_ui->find<QPushButton>("btBChange"), Qt::LeftButton); // an undo step
    QVERIFY(m_ui->window->action(action::Undo)->isEnabled());

    // The run waits after its second file until it is asked to stop.
    std::binary_semaphore reached(0);
    m_ui->window->setWorkerSetup([&](Worker& worker) {
        worker.setBeforeEntry([&reached, &worker](int count) {
            if (count == 2) {
                reached.release();
                while (!worker.terminated()) {
                    std::this_thread::yield();
                }
            }
        });
    });
    m_ui->dialogs.folder = tree.path();
    m_ui->window->action(action::AddFolderTree)->trigger();
    QVERIFY(m_ui->window->running());
    const QStringList whileRunning = Always + WithFocus + WithEntries + WithSelection;
    QCOMPARE(sorted(enabledActions(*m_ui->window)), sorted(whileRunning));
    QVERIFY(m_ui->find<QWidget>("ThreadPanel")->isVisible());
    QVERIFY(m_ui->find<QWidget>("BottomPanel")->isHidden());
    QVERIFY(!m_ui->find<QLineEdit>("EditCtrl")->isEnabled());

    // The rules hold for the whole run: a refresh meanwhile changes nothing.
    reached.acquire();
    m_ui->window->action(action::SelectAll)->trigger();
    m_ui->window->refreshSelection();
    QCOMPARE(sorted(enabledActions(*m_ui->window)), sorted(whileRunning));

    QTest::mouseClick(m_ui->find<QPushButton>("btStopProcess"), Qt::LeftButton);
    // The end steps: the line back, then the selection refresh enables the editor.
    QTRY_VERIFY(m_ui->find<QLineEdit>("EditCtrl")->isEnabled());
    QVERIFY(m_ui->find<QWidget>("BottomPanel")->isVisible());
    QVERIFY(!m_ui->window->running());
    QVERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
    // Adding emptied the undo history.
    QCOMPARE(sorted(enabledActions(*m_ui->window)),
             sorted(Always + AddCommands + Idle + WithFocus + QStringList{"acDelete"} +
                    WithEntries + WithEntriesIdle + WithSelection + WithSelectionIdle));
}

void MainWindowEnablingTest::rulesCoverEveryCommand() {
    // Every action follows a rule but the add and insert commands, which updateActions leaves
    // alone.
    const ActionFacts facts;
    for (const auto& info : actionTable()) {
        const bool ruled = enabledByRules(info.id, facts).has_value();
        QVERIFY2(ruled == !(isAddCommand(info.id) || isInsertCommand(info.id)), info.name);
    }
    QCOMPARE(actionNames().size(), int(action::Count));
}

QTEST_MAIN(MainWindowEnablingTest)
#include "MainWindowEnablingTest.moc"

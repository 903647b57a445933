// The operation panels inside the main window, end to end on real files: showing and hiding
// them, each start button running its worker over the list with the reports shown, undo and
// apply; "Get borders" and the case example from the name editor; the field editor buttons.

#include "support/WindowTestKit.h"
#include "ui/ChangeCasePanel.h"
#include "ui/CounterFields.h"
#include "ui/FieldEditorWindow.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

using namespace morwick;
using namespace morwick::engine;
using namespace morwick::filelist;
using namespace morwick::ui;

class MainWindowPanelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;
    std::unique_ptr<TempTree> m_tree;

    OperationPanels& panels() const { return m_ui->window->panels(); }

    // The files, made in the tree and added through "Add file(s)..." in this order.
    void addFiles(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names) {
            paths.append(m_tree->make(name));
        }
        m_ui->dialogs.files = paths;
        m_ui->window->action(action::AddFiles)->trigger();
        waitForTheEnd();
    }
    void waitForTheEnd() {
        QTRY_VERIFY(!m_ui->window->running());
        QTRY_VERIFY(m_ui->find<QWidget>("ThreadPanel")->isHidden());
        QCoreApplication::processEvents();
    }
    // The key goes to whatever has the focus, as the user's would.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    static void type(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
    static void type(QSpinBox* field, int value) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QString::number(value));
    }
    QStringList reports() const {
        QStringList theReports;
        for (int i = 0; i < m_ui->window->list().count(); ++i) {
            theReports.append(toQString(m_ui->window->list().report(i)));
        }
        return theReports;
    }
    QList<int> states() const {
        QList<int> theStates;
        for (int i = 0; i < m_ui->window->list().count(); ++i) {
            theStates.append(static_cast<int>(m_ui->window->list().stateImage(i)));
        }
        return theStates;
    }
    bool onDisk(const QString& name) const { return QFileInfo::exists(m_tree->filePath(name)); }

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

    void theKeysAndTheCloseButtonsShowAndHideThePanels();
    void everyCaptionFitsItsPlace();
    void searchAndReplaceUndoAndApply();
    void searchOnlyWithReplaceOff();
    void wildcardsAndVariablesInTheWindow();
    void insertThenDeleteUndoAndApply();
    void parametersExpandFromBothPanels();
    void theCounterNumbersFromTheRollOutsSettings();
    void insertTakesTheStoredLettersOfAHistoryEntry();
    void changeCaseWithTheSelectedButton();
    void changeCaseWithUnicodeLettersThenUndo();
    void startButtonsDoNothingOnAnEmptyList();
    void getBordersReadsTheNameEditor();
    void theCaseExampleFollowsTheSelection();
    void theEditorButtonsOpenTheFieldEditor();
};

void MainWindowPanelsTest::theKeysAndTheCloseButtonsShowAndHideThePanels() {
    auto* holder = m_ui->find<QWidget>("CaptionPanelsHolder");
    QVERIFY(holder->isHidden());
    QCOMPARE(panels().shown(), nullptr);
    struct Step {
        int key;           // pressed; 0 for the shown panel's close button
        const char* shown; // the panel shown after it; null for none
    };
    const Step steps[] = {
        {Qt::Key_F6, "cpSR"},   {Qt::Key_F6, nullptr}, {Qt::Key_F6, "cpSR"}, {Qt::Key_F7, "cpID"},
        {Qt::Key_F8, "cpCase"}, {0, nullptr},          {Qt::Key_F7, "cpID"}, {0, nullptr},
    };
    for (const Step& step : steps) {
        if (step.key != 0) {
            press(step.key);
        } else {
            QTest::mouseClick(panels().shown()->closeButton(), Qt::LeftButton);
        }
        const QString expected = QString::fromLatin1(step.shown);
        QCOMPARE(holder->isVisible(), step.shown != nullptr);
        for (const char* name : {"cpSR", "cpID", "cpCase"}) {
            QCOMPARE(m_ui->find<QWidget>(name)->isVisible(), expected == QLatin1String(name));
        }
    }
    // The panel stands at the left of the list, 180 wide.
    press(Qt::Key_F6);
    QCOMPARE(holder->width(), 180);
    QVERIFY(holder->geometry().right() < m_ui->find<QWidget>("ListView")->geometry().left());
}

void MainWindowPanelsTest::everyCaptionFitsItsPlace() {
    // Whatever font stands in for the window's, no caption loses its last letters.
    for (const char* name : {"cpSR", "cpID", "cpCase"}) {
        auto* panel = m_ui->find<QWidget>(name);
        QList<QWidget*> captions;
        for (QLabel* label : panel->findChildren<QLabel*>()) {
            if (!label->wordWrap()) {
                captions.append(label);
            }
        }
        for (QCheckBox* box : panel->findChildren<QCheckBox*>()) {
            captions.append(box);
        }
        QVERIFY(captions.size() >= 4);
        for (QWidget* caption : captions) {
            QVERIFY2(caption->sizeHint().width() <= caption->width(),
                     qPrintable(QStringLiteral("%1 in %2").arg(caption->objectName(), name)));
        }
    }
}

void MainWindowPanelsTest::searchAndReplaceUndoAndApply() {
    addFiles({"song one.mp3", "Other.mp3", "SONG two.mp3"});
    press(Qt::Key_F6);
    SearchReplacePanel* sr = panels().searchReplace;
    type(sr->searchWhatEdit, QStringLiteral("song"));
    type(sr->replaceWithEdit, QStringLiteral("Track"));
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"Track one.mp3", "Other.mp3", "Track two.mp3"}));
    QCOMPARE(reports(),
             QStringList({"1 replace(s) made", "0 replace(s) made", "1 replace(s) made"}));
    QCOMPARE(states(), QList<int>({0, 2, 0}));
    QCOMPARE(sr->searchWhatEdit->itemText(0), QStringLiteral("song"));
    QCOMPARE(sr->replaceWithEdit->itemText(0), QStringLiteral("Track"));

    QVERIFY(m_ui->window->action(action::Undo)->isEnabled());
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({"song one.mp3", "Other.mp3", "SONG two.mp3"}));

    sr->matchCaseBox->click();
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"Track one.mp3", "Other.mp3", "SONG two.mp3"}));
    press(Qt::Key_F12);
    waitForTheEnd();
    QVERIFY(onDisk(QStringLiteral("Track one.mp3")));
    QVERIFY(!onDisk(QStringLiteral("song one.mp3")));
    QVERIFY(onDisk(QStringLiteral("SONG two.mp3")));
    QCOMPARE(reports(),
             QStringList({"Renamed successfully", "No changes were made", "No changes were made"}));
}

void MainWindowPanelsTest::searchOnlyWithReplaceOff() {
    addFiles({"a-a.txt", "b.txt"});
    SearchEngine& engine = m_ui->window->engine();
    engine.setReplaceWith(U"kept");
    engine.setUseParams(true);
    press(Qt::Key_F6);
    SearchReplacePanel* sr = panels().searchReplace;
    QTest::mouseClick(sr->replaceRollOutHeader, Qt::LeftButton);
    QCOMPARE(sr->startButton->text(), QStringLiteral("Search"));
    type(sr->searchWhatEdit, QStringLiteral("a"));
    type(sr->replaceWithEdit, QStringLiteral("unused"));
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"a-a.txt", "b.txt"}));
    QCOMPARE(reports(), QStringList({"2 result(s) found", "0 result(s) found"}));
    QCOMPARE(states(), QList<int>({0, 2}));
    QCOMPARE(engine.replaceWith(), Text(U"kept"));
    QVERIFY(engine.useParams());
    // Only the pattern went to its history.
    QCOMPARE(sr->replaceWithEdit->count(), 0);
}

void MainWindowPanelsTest::wildcardsAndVariablesInTheWindow() {
    addFiles({"01 - Intro.mp3", "02 - Outro.mp3", "cover.jpg"});
    press(Qt::Key_F6);
    SearchReplacePanel* sr = panels().searchReplace;
    sr->wildcardsBox->click();
    QVERIFY(sr->variablesBox->isEnabled());
    sr->variablesBox->click();
    type(sr->searchWhatEdit, QStringLiteral("&{n} - *{t}"));
    type(sr->replaceWithEdit, QStringLiteral("{t} ({n})"));
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"Intro (01).mp3", "Outro (02).mp3", "cover.jpg"}));
    QCOMPARE(states(), QList<int>({0, 0, 2}));
    press(Qt::Key_F12);
    waitForTheEnd();
    QVERIFY(onDisk(QStringLiteral("Intro (01).mp3")));
    QVERIFY(onDisk(QStringLiteral("Outro (02).mp3")));
}

void MainWindowPanelsTest::insertThenDeleteUndoAndApply() {
    addFiles({"alpha.txt", "be.txt"});
    press(Qt::Key_F7);
    InsertDeletePanel* id = panels().insertDelete;
    type(id->textToInsertEdit, QStringLiteral("X-"));
    type(id->border1Edit, 1);
    id->border1Box->click(); // one character from the end
    QTest::mouseClick(id->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"alphX-a.txt", "bX-e.txt"}));
    QCOMPARE(reports(),
             QStringList({"Inserted text at position 5", "Inserted text at position 2"}));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({"alpha.txt", "be.txt"}));

    // Delete the characters between 1 from the start and 1 from the end.
    QTest::mouseClick(id->deleteButton, Qt::LeftButton);
    QCOMPARE(id->startButton->text(), QStringLiteral("Delete"));
    id->border1Box->click();
    QVERIFY(id->border2Edit->isVisible());
    type(id->border2Edit, 1);
    id->border2Box->click();
    QTest::mouseClick(id->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"aa.txt", "be.txt"}));
    QCOMPARE(reports(), QStringList({"Deleted 3 character(s) from position 2",
                                     "Range is empty, nohing deleted"}));
    QCOMPARE(states(), QList<int>({0, 1}));
    press(Qt::Key_F12);
    waitForTheEnd();
    QVERIFY(onDisk(QStringLiteral("aa.txt")));
    QVERIFY(!onDisk(QStringLiteral("alpha.txt")));
}

// The roll-out's counter settings reach the run, of the replace and of the insert alike.
void MainWindowPanelsTest::theCounterNumbersFromTheRollOutsSettings() {
    addFiles({"song b.mp3", "song a.mp3", "c.txt"});
    press(Qt::Key_F6);
    SearchReplacePanel* sr = panels().searchReplace;
    sr->paramsBox->click();
    sr->counterFields->startEdit->setValue(9);
    sr->counterFields->widthEdit->setValue(2);
    type(sr->searchWhatEdit, QStringLiteral("song"));
    type(sr->replaceWithEdit, QStringLiteral("~counter"));
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    waitForTheEnd();
    // The entry without a match takes no number.
    QCOMPARE(m_ui->names(), QStringList({"09 b.mp3", "10 a.mp3", "c.txt"}));

    sr->counterFields->stepEdit->setValue(-1);
    press(Qt::Key_F7);
    InsertDeletePanel* id = panels().insertDelete;
    id->paramsBox->click();
    type(id->textToInsertEdit, QStringLiteral("~counter-"));
    QTest::mouseClick(id->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"09-09 b.mp3", "08-10 a.mp3", "07-c.txt"}));
}

void MainWindowPanelsTest::parametersExpandFromBothPanels() {
    addFiles({"a.txt", "b.txt"});
    press(Qt::Key_F7);
    InsertDeletePanel* id = panels().insertDelete;
    id->paramsBox->click();
    type(id->textToInsertEdit, QStringLiteral("~index-"));
    QTest::mouseClick(id->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"1-a.txt", "2-b.txt"}));
    press(Qt::Key_F6);
    SearchReplacePanel* sr = panels().searchReplace;
    sr->paramsBox->click();
    type(sr->searchWhatEdit, QStringLiteral("-"));
    type(sr->replaceWithEdit, QStringLiteral("_~index_"));
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"1_1_a.txt", "2_2_b.txt"}));
    // Without the tick the key is text.
    press(Qt::Key_Z, Qt::ControlModifier);
    sr->paramsBox->click();
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"1_~index_a.txt", "2_~index_b.txt"}));
}

void MainWindowPanelsTest::insertTakesTheStoredLettersOfAHistoryEntry() {
    addFiles({"a.txt"});
    press(Qt::Key_F7);
    InsertDeletePanel* id = panels().insertDelete;
    type(id->textToInsertEdit, QStringLiteral("Big "));
    QTest::mouseClick(id->startButton, Qt::LeftButton);
    waitForTheEnd();
    type(id->textToInsertEdit, QStringLiteral("bIG "));
    QTest::mouseClick(id->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"Big Big a.txt"}));
    QCOMPARE(id->textToInsertEdit->count(), 1);
}

// The tick reaches the run: every letter changes, one to one; undo gives the old names back.
void MainWindowPanelsTest::changeCaseWithUnicodeLettersThenUndo() {
    addFiles(
        {QStringLiteral("caf\u00E9 stra\u00DFe.mp3"), QStringLiteral("\u0131\u011Fd\u0131r.txt")});
    press(Qt::Key_F8);
    ChangeCasePanel* cs = panels().changeCase;
    QTest::mouseClick(cs->rbCase[1], Qt::LeftButton); // upper case
    QTest::mouseClick(cs->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({QStringLiteral("CAF\u00E9 STRA\u00DFE.mp3"),
                                         QStringLiteral("\u0131\u011FD\u0131R.txt")}));
    press(Qt::Key_Z, Qt::ControlModifier);
    cs->unicodeLettersBox->click();
    QTest::mouseClick(cs->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({QStringLiteral("CAF\u00C9 STRA\u00DFE.mp3"),
                                         QStringLiteral("I\u011EDIR.txt")}));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({QStringLiteral("caf\u00E9 stra\u00DFe.mp3"),
                                         QStringLiteral("\u0131\u011Fd\u0131r.txt")}));
}

void MainWindowPanelsTest::changeCaseWithTheSelectedButton() {
    addFiles({"the wall of sound.mp3", "B.TXT"});
    press(Qt::Key_F8);
    ChangeCasePanel* cs = panels().changeCase;
    // None selected: lower case.
    QTest::mouseClick(cs->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"the wall of sound.mp3", "b.TXT"}));
    QCOMPARE(reports(), QStringList({"Changed case", "Changed case"}));

    QTest::mouseClick(cs->rbCase[4], Qt::LeftButton); // key word beginnings
    QTest::mouseClick(cs->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"The Wall of Sound.mp3", "B.TXT"}));
    // Selection only, over the whole names (NAME and EXT both down).
    m_ui->clickRow(1);
    cs->selectionOnlyBox->click();
    QTest::mouseClick(m_ui->find<QPushButton>("btWorkWithExt"), Qt::LeftButton);
    QCOMPARE(m_ui->window->workMode(), WorkMode::Whole);
    QTest::mouseClick(cs->rbCase[0], Qt::LeftButton);
    QTest::mouseClick(cs->startButton, Qt::LeftButton);
    waitForTheEnd();
    QCOMPARE(m_ui->names(), QStringList({"The Wall of Sound.mp3", "b.txt"}));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_ui->names(), QStringList({"The Wall of Sound.mp3", "B.TXT"}));
}

void MainWindowPanelsTest::startButtonsDoNothingOnAnEmptyList() {
    press(Qt::Key_F6);
    SearchReplacePanel* sr = panels().searchReplace;
    type(sr->searchWhatEdit, QStringLiteral("x"));
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    QVERIFY(!m_ui->window->running());
    // Nothing read, nothing added to the history, no undo step.
    QCOMPARE(sr->searchWhatEdit->count(), 0);
    QVERIFY(m_ui->window->engine().findWhat().empty());
    QCOMPARE(m_ui->window->undo().count(), 0);
}

void MainWindowPanelsTest::getBordersReadsTheNameEditor() {
    addFiles({"abcde.txt"});
    press(Qt::Key_F7);
    InsertDeletePanel* id = panels().insertDelete;
    m_ui->clickRow(0);
    auto* editor = m_ui->find<QLineEdit>("EditCtrl");
    QCOMPARE(QApplication::focusWidget(), editor);
    editor->setSelection(1, 2);
    QTest::mouseClick(id->getBordersButton, Qt::LeftButton);
    QCOMPARE(id->border1Edit->value(), 1);
    QCOMPARE(id->border2Edit->value(), 3);
    QCOMPARE(QApplication::focusWidget(), editor);
    id->border1Box->click();
    id->border2Box->click();
    editor->setFocus();
    editor->setSelection(1, 2);
    QTest::mouseClick(id->getBordersButton, Qt::LeftButton);
    QCOMPARE(id->border1Edit->value(), 4);
    QCOMPARE(id->border2Edit->value(), 2);
    // Without the name editor's focus nothing is read.
    id->border1Edit->setFocus();
    id->border1Edit->setValue(9);
    QTest::mouseClick(id->getBordersButton, Qt::LeftButton);
    QCOMPARE(id->border1Edit->value(), 9);
}

void MainWindowPanelsTest::theCaseExampleFollowsTheSelection() {
    addFiles({"hello world.txt", "second one.txt"});
    press(Qt::Key_F8);
    ChangeCasePanel* cs = panels().changeCase;
    QCOMPARE(cs->caseExampleLabel->text(),
             QStringLiteral("(click on some file name to see example)"));
    m_ui->clickRow(0);
    QCOMPARE(cs->caseExampleLabel->text(), QStringLiteral("hello world"));
    QTest::mouseClick(cs->rbCase[1], Qt::LeftButton);
    QCOMPARE(cs->caseExampleLabel->text(), QStringLiteral("HELLO WORLD"));
    // The next refresh starts from the name editor's text, in the selected case.
    m_ui->clickRow(1);
    QCOMPARE(cs->caseExampleLabel->text(), QStringLiteral("SECOND ONE"));
    QTest::mouseClick(cs->rbCase[0], Qt::LeftButton);
    QCOMPARE(cs->caseExampleLabel->text(), QStringLiteral("second one"));
}

void MainWindowPanelsTest::theEditorButtonsOpenTheFieldEditor() {
    FieldEditorWindow editor(m_ui->window.get());
    m_ui->window->setFieldEditorWindow(&editor);
    press(Qt::Key_F6);
    SearchReplacePanel* sr = panels().searchReplace;
    sr->wildcardsBox->click();
    type(sr->replaceWithEdit, QStringLiteral("old"));

    struct Use {
        QToolButton* button;
        QComboBox* field;
        bool wildcards;
        bool parameters;
        bool accept;
    };
    const Use uses[] = {
        {sr->searchWhatEditorButton, sr->searchWhatEdit, true, false, true},
        {sr->replaceWithEditorButton, sr->replaceWithEdit, true, false, false},
    };
    for (const Use& use : uses) {
        const QString before = use.field->currentText();
        bool seen = false;
        QTimer::singleShot(0, &editor, [&] {
            seen = editor.isVisible();
            QCOMPARE(editor.memo->toPlainText(), before);
            QCOMPARE(editor.toolBar4->isVisibleTo(&editor), use.wildcards);
            QCOMPARE(editor.toolBar5->isVisibleTo(&editor), use.parameters);
            editor.memo->setPlainText(QStringLiteral("one\ntwo"));
            if (use.accept) {
                editor.onAccept();
            } else {
                editor.onCancel();
            }
        });
        QTest::mouseClick(use.button, Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(use.field->currentText(), use.accept ? QStringLiteral("one\r\ntwo") : before);
        QCOMPARE(m_ui->window->focusWidget(), use.field);
    }
    // The markers inserted in the editor are the window's engine's.
    m_ui->window->engine().setTextJoker(U"%");
    QTimer::singleShot(0, &editor, [&] {
        editor.memo->clear();
        editor.onMarker(Marker::TextJoker);
        editor.onAccept();
    });
    QTest::mouseClick(sr->searchWhatEditorButton, Qt::LeftButton);
    QCOMPARE(sr->searchWhatEdit->currentText(), QStringLiteral("%"));
}

QTEST_MAIN(MainWindowPanelsTest)
#include "MainWindowPanelsTest.moc"

// The operation panels inside the main window, end to end on real files: showing and hiding
// them, each start button running its worker over the list with the reports shown, undo and
// apply; "Get borders" and the case example from the name editor; the field editor buttons.

#include "support/WindowTestKit.h"
#include "ui/ChangeCasePanel.h"
#include "ui/EditForm.h"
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

class TMainFormPanelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TWindowUnderTest> ui;
    std::unique_ptr<TTempTree> tree;

    TOperationPanels& Panels() const { return ui->Window->Panels(); }

    // The files, made in the tree and added through "Add file(s)..." in this order.
    void AddFiles(const QStringList& names) {
        QStringList paths;
        for (const QString& name : names) {
            paths.append(tree->Make(name));
        }
        ui->Dialogs.Files = paths;
        ui->Window->Action(acAddFiles)->trigger();
        WaitForTheEnd();
    }
    void WaitForTheEnd() {
        QTRY_VERIFY(!ui->Window->Running());
        QTRY_VERIFY(ui->Find<QWidget>("ThreadPanel")->isHidden());
        QCoreApplication::processEvents();
    }
    // The key goes to whatever has the focus, as the user's would.
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    static void Type(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
    static void Type(QSpinBox* field, int value) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QString::number(value));
    }
    QStringList Reports() const {
        QStringList reports;
        for (int i = 0; i < ui->Window->List().Count(); ++i) {
            reports.append(ToQString(ui->Window->List().Report(i)));
        }
        return reports;
    }
    QList<int> States() const {
        QList<int> states;
        for (int i = 0; i < ui->Window->List().Count(); ++i) {
            states.append(static_cast<int>(ui->Window->List().StateImage(i)));
        }
        return states;
    }
    bool OnDisk(const QString& name) const { return QFileInfo::exists(tree->FilePath(name)); }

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

    void theKeysAndTheCloseButtonsShowAndHideThePanels();
    void everyCaptionFitsItsPlace();
    void searchAndReplaceUndoAndApply();
    void searchOnlyWithReplaceOff();
    void wildcardsAndVariablesInTheWindow();
    void insertThenDeleteUndoAndApply();
    void parametersExpandFromBothPanels();
    void insertTakesTheStoredLettersOfAHistoryEntry();
    void changeCaseWithTheSelectedButton();
    void startButtonsDoNothingOnAnEmptyList();
    void getBordersReadsTheNameEditor();
    void theCaseExampleFollowsTheSelection();
    void theEditorButtonsOpenTheFieldEditor();
};

void TMainFormPanelsTest::theKeysAndTheCloseButtonsShowAndHideThePanels() {
    auto* holder = ui->Find<QWidget>("CaptionPanelsHolder");
    QVERIFY(holder->isHidden());
    QCOMPARE(Panels().Shown(), nullptr);
    struct TStep {
        int Key;           // pressed; 0 for the shown panel's close button
        const char* Shown; // the panel shown after it; null for none
    };
    const TStep steps[] = {
        {Qt::Key_F6, "cpSR"},   {Qt::Key_F6, nullptr}, {Qt::Key_F6, "cpSR"}, {Qt::Key_F7, "cpID"},
        {Qt::Key_F8, "cpCase"}, {0, nullptr},          {Qt::Key_F7, "cpID"}, {0, nullptr},
    };
    for (const TStep& step : steps) {
        if (step.Key != 0) {
            Press(step.Key);
        } else {
            QTest::mouseClick(Panels().Shown()->CloseButton(), Qt::LeftButton);
        }
        const QString expected = QString::fromLatin1(step.Shown);
        QCOMPARE(holder->isVisible(), step.Shown != nullptr);
        for (const char* name : {"cpSR", "cpID", "cpCase"}) {
            QCOMPARE(ui->Find<QWidget>(name)->isVisible(), expected == QLatin1String(name));
        }
    }
    // The panel stands at the left of the list, 180 wide.
    Press(Qt::Key_F6);
    QCOMPARE(holder->width(), 180);
    QVERIFY(holder->geometry().right() < ui->Find<QWidget>("ListView")->geometry().left());
}

void TMainFormPanelsTest::everyCaptionFitsItsPlace() {
    // Whatever font stands in for the window's, no caption loses its last letters.
    for (const char* name : {"cpSR", "cpID", "cpCase"}) {
        auto* panel = ui->Find<QWidget>(name);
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

void TMainFormPanelsTest::searchAndReplaceUndoAndApply() {
    AddFiles({"song one.mp3", "Other.mp3", "SONG two.mp3"});
    Press(Qt::Key_F6);
    TSearchReplacePanel* sr = Panels().cpSR;
    Type(sr->edSearchWhat, QStringLiteral("song"));
    Type(sr->edReplaceWith, QStringLiteral("Track"));
    QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"Track one.mp3", "Other.mp3", "Track two.mp3"}));
    QCOMPARE(Reports(),
             QStringList({"1 replace(s) made", "0 replace(s) made", "1 replace(s) made"}));
    QCOMPARE(States(), QList<int>({0, 2, 0}));
    QCOMPARE(sr->edSearchWhat->itemText(0), QStringLiteral("song"));
    QCOMPARE(sr->edReplaceWith->itemText(0), QStringLiteral("Track"));

    QVERIFY(ui->Window->Action(acUndo)->isEnabled());
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ui->Names(), QStringList({"song one.mp3", "Other.mp3", "SONG two.mp3"}));

    sr->chMatchCase->click();
    QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"Track one.mp3", "Other.mp3", "SONG two.mp3"}));
    Press(Qt::Key_F12);
    WaitForTheEnd();
    QVERIFY(OnDisk(QStringLiteral("Track one.mp3")));
    QVERIFY(!OnDisk(QStringLiteral("song one.mp3")));
    QVERIFY(OnDisk(QStringLiteral("SONG two.mp3")));
    QCOMPARE(Reports(),
             QStringList({"Renamed successfully", "No changes were made", "No changes were made"}));
}

void TMainFormPanelsTest::searchOnlyWithReplaceOff() {
    AddFiles({"a-a.txt", "b.txt"});
    TZbSearchEngine& engine = ui->Window->Engine();
    engine.SetReplaceWith(U"kept");
    engine.SetUseParams(true);
    Press(Qt::Key_F6);
    TSearchReplacePanel* sr = Panels().cpSR;
    QTest::mouseClick(sr->ReplaceRollOutHeader, Qt::LeftButton);
    QCOMPARE(sr->btStartSR->text(), QStringLiteral("Search"));
    Type(sr->edSearchWhat, QStringLiteral("a"));
    Type(sr->edReplaceWith, QStringLiteral("unused"));
    QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"a-a.txt", "b.txt"}));
    QCOMPARE(Reports(), QStringList({"2 result(s) found", "0 result(s) found"}));
    QCOMPARE(States(), QList<int>({0, 2}));
    QCOMPARE(engine.ReplaceWith(), TText(U"kept"));
    QVERIFY(engine.UseParams());
    // Only the pattern went to its history.
    QCOMPARE(sr->edReplaceWith->count(), 0);
}

void TMainFormPanelsTest::wildcardsAndVariablesInTheWindow() {
    AddFiles({"01 - Intro.mp3", "02 - Outro.mp3", "cover.jpg"});
    Press(Qt::Key_F6);
    TSearchReplacePanel* sr = Panels().cpSR;
    sr->chWildcards->click();
    QVERIFY(sr->chVariables->isEnabled());
    sr->chVariables->click();
    Type(sr->edSearchWhat, QStringLiteral("&{n} - *{t}"));
    Type(sr->edReplaceWith, QStringLiteral("{t} ({n})"));
    QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"Intro (01).mp3", "Outro (02).mp3", "cover.jpg"}));
    QCOMPARE(States(), QList<int>({0, 0, 2}));
    Press(Qt::Key_F12);
    WaitForTheEnd();
    QVERIFY(OnDisk(QStringLiteral("Intro (01).mp3")));
    QVERIFY(OnDisk(QStringLiteral("Outro (02).mp3")));
}

void TMainFormPanelsTest::insertThenDeleteUndoAndApply() {
    AddFiles({"alpha.txt", "be.txt"});
    Press(Qt::Key_F7);
    TInsertDeletePanel* id = Panels().cpID;
    Type(id->edTextToInsert, QStringLiteral("X-"));
    Type(id->edBorder1, 1);
    id->chBorder1->click(); // one character from the end
    QTest::mouseClick(id->btStartID, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"alphX-a.txt", "bX-e.txt"}));
    QCOMPARE(Reports(),
             QStringList({"Inserted text at position 5", "Inserted text at position 2"}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ui->Names(), QStringList({"alpha.txt", "be.txt"}));

    // Delete the characters between 1 from the start and 1 from the end.
    QTest::mouseClick(id->btIDDelete, Qt::LeftButton);
    QCOMPARE(id->btStartID->text(), QStringLiteral("Delete"));
    id->chBorder1->click();
    QVERIFY(id->edBorder2->isVisible());
    Type(id->edBorder2, 1);
    id->chBorder2->click();
    QTest::mouseClick(id->btStartID, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"aa.txt", "be.txt"}));
    QCOMPARE(Reports(), QStringList({"Deleted 3 character(s) from position 2",
                                     "Range is empty, nohing deleted"}));
    QCOMPARE(States(), QList<int>({0, 1}));
    Press(Qt::Key_F12);
    WaitForTheEnd();
    QVERIFY(OnDisk(QStringLiteral("aa.txt")));
    QVERIFY(!OnDisk(QStringLiteral("alpha.txt")));
}

void TMainFormPanelsTest::parametersExpandFromBothPanels() {
    AddFiles({"a.txt", "b.txt"});
    Press(Qt::Key_F7);
    TInsertDeletePanel* id = Panels().cpID;
    id->chParamsID->click();
    Type(id->edTextToInsert, QStringLiteral("~index-"));
    QTest::mouseClick(id->btStartID, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"1-a.txt", "2-b.txt"}));
    Press(Qt::Key_F6);
    TSearchReplacePanel* sr = Panels().cpSR;
    sr->chParamsSR->click();
    Type(sr->edSearchWhat, QStringLiteral("-"));
    Type(sr->edReplaceWith, QStringLiteral("_~index_"));
    QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"1_1_a.txt", "2_2_b.txt"}));
    // Without the tick the key is text.
    Press(Qt::Key_Z, Qt::ControlModifier);
    sr->chParamsSR->click();
    QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"1_~index_a.txt", "2_~index_b.txt"}));
}

void TMainFormPanelsTest::insertTakesTheStoredLettersOfAHistoryEntry() {
    AddFiles({"a.txt"});
    Press(Qt::Key_F7);
    TInsertDeletePanel* id = Panels().cpID;
    Type(id->edTextToInsert, QStringLiteral("Big "));
    QTest::mouseClick(id->btStartID, Qt::LeftButton);
    WaitForTheEnd();
    Type(id->edTextToInsert, QStringLiteral("bIG "));
    QTest::mouseClick(id->btStartID, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"Big Big a.txt"}));
    QCOMPARE(id->edTextToInsert->count(), 1);
}

void TMainFormPanelsTest::changeCaseWithTheSelectedButton() {
    AddFiles({"the wall of sound.mp3", "B.TXT"});
    Press(Qt::Key_F8);
    TChangeCasePanel* cs = Panels().cpCase;
    // None selected: lower case.
    QTest::mouseClick(cs->btStartCase, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"the wall of sound.mp3", "b.TXT"}));
    QCOMPARE(Reports(), QStringList({"Changed case", "Changed case"}));

    QTest::mouseClick(cs->rbCase[4], Qt::LeftButton); // key word beginnings
    QTest::mouseClick(cs->btStartCase, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"The Wall of Sound.mp3", "B.TXT"}));
    // Selection only, over the whole names (NAME and EXT both down).
    ui->ClickRow(1);
    cs->chSelOnlyCase->click();
    QTest::mouseClick(ui->Find<QPushButton>("btWorkWithExt"), Qt::LeftButton);
    QCOMPARE(ui->Window->WorkMode(), TWorkMode::Whole);
    QTest::mouseClick(cs->rbCase[0], Qt::LeftButton);
    QTest::mouseClick(cs->btStartCase, Qt::LeftButton);
    WaitForTheEnd();
    QCOMPARE(ui->Names(), QStringList({"The Wall of Sound.mp3", "b.txt"}));
    Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(ui->Names(), QStringList({"The Wall of Sound.mp3", "B.TXT"}));
}

void TMainFormPanelsTest::startButtonsDoNothingOnAnEmptyList() {
    Press(Qt::Key_F6);
    TSearchReplacePanel* sr = Panels().cpSR;
    Type(sr->edSearchWhat, QStringLiteral("x"));
    QTest::mouseClick(sr->btStartSR, Qt::LeftButton);
    QVERIFY(!ui->Window->Running());
    // Nothing read, nothing added to the history, no undo step.
    QCOMPARE(sr->edSearchWhat->count(), 0);
    QVERIFY(ui->Window->Engine().FindWhat().empty());
    QCOMPARE(ui->Window->Undo().Count(), 0);
}

void TMainFormPanelsTest::getBordersReadsTheNameEditor() {
    AddFiles({"abcde.txt"});
    Press(Qt::Key_F7);
    TInsertDeletePanel* id = Panels().cpID;
    ui->ClickRow(0);
    auto* editor = ui->Find<QLineEdit>("EditCtrl");
    QCOMPARE(QApplication::focusWidget(), editor);
    editor->setSelection(1, 2);
    QTest::mouseClick(id->btGetBorders, Qt::LeftButton);
    QCOMPARE(id->edBorder1->value(), 1);
    QCOMPARE(id->edBorder2->value(), 3);
    QCOMPARE(QApplication::focusWidget(), editor);
    id->chBorder1->click();
    id->chBorder2->click();
    editor->setFocus();
    editor->setSelection(1, 2);
    QTest::mouseClick(id->btGetBorders, Qt::LeftButton);
    QCOMPARE(id->edBorder1->value(), 4);
    QCOMPARE(id->edBorder2->value(), 2);
    // Without the name editor's focus nothing is read.
    id->edBorder1->setFocus();
    id->edBorder1->setValue(9);
    QTest::mouseClick(id->btGetBorders, Qt::LeftButton);
    QCOMPARE(id->edBorder1->value(), 9);
}

void TMainFormPanelsTest::theCaseExampleFollowsTheSelection() {
    AddFiles({"hello world.txt", "second one.txt"});
    Press(Qt::Key_F8);
    TChangeCasePanel* cs = Panels().cpCase;
    QCOMPARE(cs->stCaseExample->text(), QStringLiteral("(click on some file name to see example)"));
    ui->ClickRow(0);
    QCOMPARE(cs->stCaseExample->text(), QStringLiteral("hello world"));
    QTest::mouseClick(cs->rbCase[1], Qt::LeftButton);
    QCOMPARE(cs->stCaseExample->text(), QStringLiteral("HELLO WORLD"));
    // The next refresh starts from the name editor's text, in the selected case.
    ui->ClickRow(1);
    QCOMPARE(cs->stCaseExample->text(), QStringLiteral("SECOND ONE"));
    QTest::mouseClick(cs->rbCase[0], Qt::LeftButton);
    QCOMPARE(cs->stCaseExample->text(), QStringLiteral("second one"));
}

void TMainFormPanelsTest::theEditorButtonsOpenTheFieldEditor() {
    TEditForm editor(ui->Window.get());
    ui->Window->SetEditForm(&editor);
    Press(Qt::Key_F6);
    TSearchReplacePanel* sr = Panels().cpSR;
    sr->chWildcards->click();
    Type(sr->edReplaceWith, QStringLiteral("old"));

    struct TUse {
        QToolButton* Button;
        QComboBox* Field;
        bool Wildcards;
        bool Parameters;
        bool Accept;
    };
    const TUse uses[] = {
        {sr->edSearchWhatExp, sr->edSearchWhat, true, false, true},
        {sr->EdReplaceWithExp, sr->edReplaceWith, true, false, false},
    };
    for (const TUse& use : uses) {
        const QString before = use.Field->currentText();
        bool seen = false;
        QTimer::singleShot(0, &editor, [&] {
            seen = editor.isVisible();
            QCOMPARE(editor.Memo->toPlainText(), before);
            QCOMPARE(editor.ToolBar4->isVisibleTo(&editor), use.Wildcards);
            QCOMPARE(editor.ToolBar5->isVisibleTo(&editor), use.Parameters);
            editor.Memo->setPlainText(QStringLiteral("one\ntwo"));
            if (use.Accept) {
                editor.tbAcceptClick();
            } else {
                editor.tbCancelClick();
            }
        });
        QTest::mouseClick(use.Button, Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(use.Field->currentText(), use.Accept ? QStringLiteral("one\r\ntwo") : before);
        QCOMPARE(ui->Window->focusWidget(), use.Field);
    }
    // The markers inserted in the editor are the window's engine's.
    ui->Window->Engine().SetTextJoker(U"%");
    QTimer::singleShot(0, &editor, [&] {
        editor.Memo->clear();
        editor.tbMarkerClick(TMarker::TextJoker);
        editor.tbAcceptClick();
    });
    QTest::mouseClick(sr->edSearchWhatExp, Qt::LeftButton);
    QCOMPARE(sr->edSearchWhat->currentText(), QStringLiteral("%"));
}

QTEST_MAIN(TMainFormPanelsTest)
#include "MainFormPanelsTest.moc"

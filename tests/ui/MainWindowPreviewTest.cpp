// The live preview in the status line: what each panel's start button would make of the current
// entry, as the user types, for the current entry and part of the name; never a change of the
// list, its history or an error box.

#include "operations/Worker.h"
#include "support/WindowTestKit.h"
#include "ui/ChangeCasePanel.h"
#include "ui/InsertDeletePanel.h"
#include "ui/OperationPanels.h"
#include "ui/SearchReplacePanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <semaphore>
#include <thread>

using namespace morwick;
using namespace morwick::filelist;
using namespace morwick::ui;

class MainWindowPreviewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowUnderTest> m_ui;

    OperationPanels& panels() const { return m_ui->window->panels(); }
    QLabel* field() const { return m_ui->find<QLabel>("stPreview"); }
    // What the status line shows of the preview: its whole text (the hint) while visible.
    QString shown() const { return field()->isVisible() ? field()->toolTip() : QString(); }

    static void type(QComboBox* field, const QString& text) {
        field->setFocus(Qt::OtherFocusReason);
        field->lineEdit()->selectAll();
        QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(field->lineEdit(), text);
    }
    static void type(QSpinBox* field, int value) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QString::number(value));
    }
    // Nothing changed in the list or its history, and no box came up.
    void verifyUntouched(const QStringList& names) const {
        QCOMPARE(m_ui->names(), names);
        for (int i = 0; i < m_ui->window->list().count(); ++i) {
            QCOMPARE(toQString(m_ui->window->list().report(i)), QString());
        }
        QCOMPARE(m_ui->window->undo().count(), 0);
        QCOMPARE(m_ui->dialogs.errors, QStringList());
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QVERIFY2(!(qobject_cast<QDialog*>(top) && top->isVisible()),
                     qPrintable(top->objectName()));
        }
    }

    const QStringList m_names = {QStringLiteral("01 - Opening.mp3"),
                                 QStringLiteral("07 - Intro.mp3"), QStringLiteral("readme")};

private slots:
    void init() {
        m_ui = std::make_unique<WindowUnderTest>();
        QVERIFY(m_ui->show());
        QVERIFY(field());
        m_ui->addEntries(m_names);
        m_ui->clickRow(1);
    }
    void cleanup() { m_ui.reset(); }

    void searchAndReplaceFollowsEveryKeystroke();
    void searchAndReplaceSaysNoMatch();
    void searchAndReplaceShowsNoErrorForAnyPattern();
    void searchAndReplaceWithReplaceOff();
    void insertAndDeleteFollowTheFields();
    void insertAndDeleteOutsideTheName();
    void insertAndDeleteWithNothingToDo();
    void changeCaseFollowsTheButtons();
    void thePreviewFollowsTheEntryThePartAndThePanel();
    void thePreviewIsHiddenWhileARunGoes();
    void aLongNameNeverWidensTheWindow();
};

void MainWindowPreviewTest::searchAndReplaceFollowsEveryKeystroke() {
    QVERIFY(shown().isEmpty());
    m_ui->window->action(action::SearchPanel)->trigger();
    SearchReplacePanel* sr = panels().searchReplace;
    type(sr->replaceWithEdit, QStringLiteral("Outro"));
    // A keystroke at a time, from the first letter on.
    sr->searchWhatEdit->setFocus(Qt::OtherFocusReason);
    const struct {
        char key;
        const char* preview;
    } steps[] = {
        {'I', "Preview: 07 - Intro.mp3 \u2192 07 - Outrontro.mp3"},
        {'n', "Preview: 07 - Intro.mp3 \u2192 07 - Outrotro.mp3"},
        {'t', "Preview: 07 - Intro.mp3 \u2192 07 - Outroro.mp3"},
        {'r', "Preview: 07 - Intro.mp3 \u2192 07 - Outroo.mp3"},
        {'o', "Preview: 07 - Intro.mp3 \u2192 07 - Outro.mp3"},
    };
    for (const auto& step : steps) {
        QTest::keyClick(sr->searchWhatEdit->lineEdit(), step.key);
        QCOMPARE(shown(), QString::fromUtf8(step.preview));
    }
    verifyUntouched(m_names);

    // The example of the brief: wildcards and variables swap the two halves.
    sr->wildcardsBox->click();
    sr->variablesBox->click();
    type(sr->searchWhatEdit, QStringLiteral("&{n} - *{t}"));
    type(sr->replaceWithEdit, QStringLiteral("{t} - {n}"));
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 Intro - 07.mp3"));
    // The tick boxes count at once: without wildcards the pattern is plain text, found nowhere.
    sr->wildcardsBox->click();
    QCOMPARE(shown(), QStringLiteral("Preview: no match"));
    sr->wildcardsBox->click();
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 Intro - 07.mp3"));
    verifyUntouched(m_names);

    // The start button makes of the entry what the preview said.
    sr->selectionOnlyBox->setChecked(true);
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    QTRY_VERIFY(!m_ui->window->running());
    QTRY_COMPARE(m_ui->names().at(1), QStringLiteral("Intro - 07.mp3"));
    // And the preview now shows what a second start would do.
    QTRY_COMPARE(shown(), QStringLiteral("Preview: no match"));
}

void MainWindowPreviewTest::searchAndReplaceSaysNoMatch() {
    m_ui->window->action(action::SearchPanel)->trigger();
    SearchReplacePanel* sr = panels().searchReplace;
    type(sr->replaceWithEdit, QStringLiteral("x"));
    type(sr->searchWhatEdit, QStringLiteral("Intro"));
    QVERIFY(shown().contains(QStringLiteral("07 - x.mp3")));
    // Match Case: "intro" is not "Intro".
    type(sr->searchWhatEdit, QStringLiteral("intro"));
    QVERIFY(shown().contains(QStringLiteral("07 - x.mp3")));
    sr->matchCaseBox->click();
    QCOMPARE(shown(), QStringLiteral("Preview: no match"));
    type(sr->searchWhatEdit, QStringLiteral("Outro"));
    QCOMPARE(shown(), QStringLiteral("Preview: no match"));
    verifyUntouched(m_names);
}

void MainWindowPreviewTest::searchAndReplaceShowsNoErrorForAnyPattern() {
    m_ui->window->action(action::SearchPanel)->trigger();
    SearchReplacePanel* sr = panels().searchReplace;
    sr->wildcardsBox->click();
    sr->variablesBox->click();
    type(sr->replaceWithEdit, QStringLiteral("{n}"));
    // No pattern fails to compile: one that makes no sense finds nothing, and an empty one has
    // nothing to find, so nothing is shown.
    const struct {
        const char* pattern;
        const char* preview;
    } cases[] = {
        {"&5", "Preview: no match"},
        {"}{", "Preview: no match"},
        {"&{}{", "Preview: no match"},
        {"?????????????????????????", "Preview: no match"},
        {"^^{n *", "Preview: 07 - Intro.mp3 \u2192 {n} - Intro.mp3"},
        {"", ""},
    };
    for (const auto& c : cases) {
        type(sr->searchWhatEdit, QString::fromUtf8(c.pattern));
        QCOMPARE(shown(), QString::fromUtf8(c.preview));
        verifyUntouched(m_names);
    }
    QVERIFY(field()->isHidden());
}

void MainWindowPreviewTest::searchAndReplaceWithReplaceOff() {
    m_ui->window->action(action::SearchPanel)->trigger();
    SearchReplacePanel* sr = panels().searchReplace;
    type(sr->searchWhatEdit, QStringLiteral("o"));
    type(sr->replaceWithEdit, QStringLiteral("0"));
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 07 - Intr0.mp3"));
    // A search only renames nothing: the preview tells what it reports.
    QTest::mouseClick(sr->replaceRollOutHeader, Qt::LeftButton);
    QVERIFY(!sr->replaceOn());
    QCOMPARE(shown(), QStringLiteral("Preview: 1 result(s) found"));
    type(sr->searchWhatEdit, QStringLiteral("z"));
    QCOMPARE(shown(), QStringLiteral("Preview: no match"));
    QTest::mouseClick(sr->replaceRollOutHeader, Qt::LeftButton);
    QCOMPARE(shown(), QStringLiteral("Preview: no match"));
    verifyUntouched(m_names);
}

void MainWindowPreviewTest::insertAndDeleteFollowTheFields() {
    m_ui->window->action(action::InsertDeletePanel)->trigger();
    InsertDeletePanel* id = panels().insertDelete;
    type(id->textToInsertEdit, QStringLiteral("X"));
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 X07 - Intro.mp3"));
    type(id->border1Edit, 2);
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 07X - Intro.mp3"));
    id->border1Box->click();
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 07 - IntXro.mp3"));
    id->border1Box->click();
    // Parameters from the current entry, the second in the list.
    type(id->textToInsertEdit, QStringLiteral("~index."));
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 07~index. - Intro.mp3"));
    id->paramsBox->click();
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 072. - Intro.mp3"));
    verifyUntouched(m_names);
    // A text the history holds with other letters is inserted with the stored ones.
    id->paramsBox->click();
    id->textToInsertEdit->addItem(QStringLiteral("Live"));
    type(id->textToInsertEdit, QStringLiteral("LIVE"));
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 07Live - Intro.mp3"));

    QTest::mouseClick(id->deleteButton, Qt::LeftButton);
    type(id->border1Edit, 0);
    type(id->border2Edit, 5);
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 Intro.mp3"));
    verifyUntouched(m_names);
    // The start button makes of the entry what the preview said.
    id->selectionOnlyBox->setChecked(true);
    QTest::mouseClick(id->startButton, Qt::LeftButton);
    QTRY_VERIFY(!m_ui->window->running());
    QTRY_COMPARE(m_ui->names().at(1), QStringLiteral("Intro.mp3"));
    QTRY_COMPARE(shown(), QString::fromUtf8("Preview: Intro.mp3 \u2192 .mp3"));
}

void MainWindowPreviewTest::insertAndDeleteOutsideTheName() {
    m_ui->window->action(action::InsertDeletePanel)->trigger();
    InsertDeletePanel* id = panels().insertDelete;
    type(id->textToInsertEdit, QStringLiteral("X"));
    // "07 - Intro" has 10 characters: the gap after the 11th is outside it.
    type(id->border1Edit, 10);
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 07 - IntroX.mp3"));
    type(id->border1Edit, 11);
    QCOMPARE(shown(), QStringLiteral("Preview: Borders are out of text range"));
    QTest::mouseClick(id->deleteButton, Qt::LeftButton);
    type(id->border1Edit, 2);
    type(id->border2Edit, 40);
    QCOMPARE(shown(), QStringLiteral("Preview: Borders are out of text range"));
    verifyUntouched(m_names);
}

void MainWindowPreviewTest::insertAndDeleteWithNothingToDo() {
    m_ui->window->action(action::InsertDeletePanel)->trigger();
    InsertDeletePanel* id = panels().insertDelete;
    // Nothing to insert: the start button would change nothing, so nothing is shown.
    QVERIFY(shown().isEmpty());
    type(id->textToInsertEdit, QStringLiteral("X"));
    QVERIFY(!shown().isEmpty());
    type(id->textToInsertEdit, QString());
    QVERIFY(shown().isEmpty());
    QVERIFY(field()->isHidden());
    verifyUntouched(m_names);
}

void MainWindowPreviewTest::changeCaseFollowsTheButtons() {
    m_ui->window->action(action::CasePanel)->trigger();
    ChangeCasePanel* cc = panels().changeCase;
    // With no button chosen the start button makes small letters.
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 07 - intro.mp3"));
    const struct {
        int button;
        const char* preview;
    } steps[] = {
        {1, "Preview: 07 - Intro.mp3 \u2192 07 - INTRO.mp3"},
        {2, "Preview: 07 - Intro.mp3 \u2192 07 - iNTRO.mp3"},
        {0, "Preview: 07 - Intro.mp3 \u2192 07 - intro.mp3"},
    };
    for (const auto& step : steps) {
        QTest::mouseClick(cc->rbCase[static_cast<std::size_t>(step.button)], Qt::LeftButton);
        QCOMPARE(shown(), QString::fromUtf8(step.preview));
    }
    verifyUntouched(m_names);
    // The start button makes of the entry what the preview said.
    QTest::mouseClick(cc->rbCase[1], Qt::LeftButton);
    cc->selectionOnlyBox->setChecked(true);
    QTest::mouseClick(cc->startButton, Qt::LeftButton);
    QTRY_VERIFY(!m_ui->window->running());
    QTRY_COMPARE(m_ui->names().at(1), QStringLiteral("07 - INTRO.mp3"));
    QCOMPARE(m_ui->names().at(0), QStringLiteral("01 - Opening.mp3"));
}

void MainWindowPreviewTest::thePreviewFollowsTheEntryThePartAndThePanel() {
    m_ui->window->action(action::SearchPanel)->trigger();
    SearchReplacePanel* sr = panels().searchReplace;
    type(sr->searchWhatEdit, QStringLiteral("p"));
    type(sr->replaceWithEdit, QStringLiteral("P"));
    QCOMPARE(shown(), QStringLiteral("Preview: no match"));
    m_ui->clickRow(0);
    QCOMPARE(shown(), QString::fromUtf8("Preview: 01 - Opening.mp3 \u2192 01 - OPening.mp3"));
    // EXT alone: the extension is searched.
    auto* ext = m_ui->find<QPushButton>("btWorkWithExt");
    auto* name = m_ui->find<QPushButton>("btWorkWithName");
    QTest::mouseClick(ext, Qt::LeftButton);
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(m_ui->window->workMode(), WorkMode::Extension);
    QCOMPARE(shown(), QString::fromUtf8("Preview: 01 - Opening.mp3 \u2192 01 - Opening.mP3"));
    // Another panel previews its own operation; none shown, no preview.
    m_ui->window->action(action::CasePanel)->trigger();
    QCOMPARE(shown(), QString::fromUtf8("Preview: 01 - Opening.mp3 \u2192 01 - Opening.mp3"));
    QTest::mouseClick(panels().changeCase->rbCase[1], Qt::LeftButton);
    QCOMPARE(shown(), QString::fromUtf8("Preview: 01 - Opening.mp3 \u2192 01 - Opening.MP3"));
    m_ui->window->action(action::CasePanel)->trigger();
    QVERIFY(shown().isEmpty());
    QVERIFY(field()->isHidden());
    m_ui->window->action(action::SearchPanel)->trigger();
    QCOMPARE(shown(), QString::fromUtf8("Preview: 01 - Opening.mp3 \u2192 01 - Opening.mP3"));
    // No entry selected: nothing to preview.
    m_ui->window->list().clearSelection();
    m_ui->window->refreshSelection();
    QVERIFY(shown().isEmpty());
    verifyUntouched(m_names);
}

void MainWindowPreviewTest::thePreviewIsHiddenWhileARunGoes() {
    m_ui->window->action(action::SearchPanel)->trigger();
    SearchReplacePanel* sr = panels().searchReplace;
    type(sr->searchWhatEdit, QStringLiteral("0"));
    type(sr->replaceWithEdit, QStringLiteral("1"));
    QCOMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 17 - Intro.mp3"));
    // The run waits before its second entry until it is asked to stop.
    std::binary_semaphore reached(0);
    m_ui->window->setWorkerSetup([&](operations::Worker& worker) {
        worker.setBeforeEntry([&reached, &worker](int count) {
            if (count == 1) {
                reached.release();
                while (!worker.terminated()) {
                    std::this_thread::yield();
                }
            }
        });
    });
    QTest::mouseClick(sr->startButton, Qt::LeftButton);
    QVERIFY(m_ui->window->running());
    reached.acquire();
    QVERIFY(shown().isEmpty());
    // Typing meanwhile shows nothing either: the list is the run's.
    type(sr->replaceWithEdit, QStringLiteral("2"));
    QVERIFY(shown().isEmpty());
    QTest::mouseClick(m_ui->find<QPushButton>("btStopProcess"), Qt::LeftButton);
    QTRY_VERIFY(!m_ui->window->running());
    // The first entry was replaced, the current one not: its preview is back.
    QTRY_COMPARE(shown(), QString::fromUtf8("Preview: 07 - Intro.mp3 \u2192 27 - Intro.mp3"));
    QCOMPARE(m_ui->names().at(0), QStringLiteral("11 - Opening.mp3"));
}

void MainWindowPreviewTest::aLongNameNeverWidensTheWindow() {
    const QString title(248, QLatin1Char('t'));
    m_ui->addEntries({QStringLiteral("08 ") + title + QStringLiteral(".mp3")});
    QCOMPARE(m_ui->window->list().name(3).size(), 255U);
    m_ui->clickRow(3);
    const QSize before = m_ui->window->size();
    m_ui->window->action(action::InsertDeletePanel)->trigger();
    type(panels().insertDelete->textToInsertEdit, QStringLiteral("X"));
    const QString whole = QStringLiteral("Preview: 08 ") + title +
                          QStringLiteral(".mp3 \u2192 X08 ") + title + QStringLiteral(".mp3");
    QCOMPARE(shown(), whole);
    QCOMPARE(m_ui->window->size(), before);
    // The name before gives way: the arrow and the start of the new name stay in sight.
    QTRY_VERIFY(field()->text().size() < whole.size());
    QVERIFY(field()->text().startsWith(QStringLiteral("Preview: 08 ")));
    QVERIFY(field()->text().contains(QStringLiteral("\u2192 X08 ")));
    QVERIFY(field()->fontMetrics().horizontalAdvance(field()->text()) <=
            field()->contentsRect().width());
}

QTEST_MAIN(MainWindowPreviewTest)
#include "MainWindowPreviewTest.moc"

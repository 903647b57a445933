#include "ui/ChangeCasePanel.h"

#include "text/ChangeCase.h"
#include "ui/Settings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <vector>

using namespace morwick;
using namespace morwick::text;
using namespace morwick::operations;
using namespace morwick::ui;

namespace {

const Text Initial = U"(click on some file name to see example)";

} // namespace

class ChangeCasePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<ChangeCasePanel> m_panel;
    std::vector<InsertDeleteCaseArgs> m_started;

    QString example() const { return m_panel->caseExampleLabel->text(); }

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("MORWICK_HOME", m_home->path().toUtf8());
        m_panel = std::make_unique<ChangeCasePanel>();
        m_started.clear();
        connect(m_panel.get(), &ChangeCasePanel::startInsertDeleteCase, this,
                [this](const InsertDeleteCaseArgs& args) { m_started.push_back(args); });
        m_panel->resize(CaptionPanel::panelWidth, 340);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    }

    void cleanup() {
        m_panel.reset();
        m_home.reset();
    }

    void theCaseButtonsAreNamedCaptionedAndPlaced() {
        const auto& modes = caseModes();
        for (int mode = 0; mode < 8; ++mode) {
            QRadioButton* button = m_panel->rbCase[static_cast<std::size_t>(mode)];
            QCOMPARE(button->objectName(), QStringLiteral("rbCase%1").arg(mode + 1));
            QCOMPARE(button->text(), QString::fromStdU32String(
                                         Text(modes[static_cast<std::size_t>(mode)].caption)));
            QCOMPARE(button->toolTip(),
                     QString::fromStdU32String(Text(modes[static_cast<std::size_t>(mode)].hint)));
            QCOMPARE(button->y(), 50 + 17 * mode);
            QVERIFY(!button->isChecked());
        }
        QCOMPARE(m_panel->rbCase[3]->text(), QStringLiteral("Word begginings"));
        QCOMPARE(m_panel->selectedCaseMode(), 0);
        QCOMPARE(example(), QStringLiteral("(click on some file name to see example)"));
        QCOMPARE(m_panel->caseExampleLabel->geometry(), QRect(5, 214, 170, 28));
        QVERIFY(m_panel->caseExampleLabel->wordWrap());
        QCOMPARE(m_panel->caseExampleLabel->toolTip(),
                 QStringLiteral("This is how the change will look like after applied"));
        QCOMPARE(m_panel->startButton->text(), QStringLiteral("Change case"));
        QCOMPARE(m_panel->startButton->y(), 290);
        QCOMPARE(m_panel->selectionOnlyBox->y(), 267);
        // "Unicode letters" between the example and "Selection only", clear at first.
        QCOMPARE(m_panel->unicodeLettersBox->objectName(), QStringLiteral("chUnicodeCase"));
        QCOMPARE(m_panel->unicodeLettersBox->text(), QStringLiteral("Unicode letters"));
        QVERIFY(m_panel->unicodeLettersBox->y() >= 242);
        QVERIFY(m_panel->unicodeLettersBox->y() + 17 <= m_panel->selectionOnlyBox->y());
        QVERIFY(!m_panel->unicodeLettersBox->isChecked());
        QCOMPARE(m_panel->caption()->text(), QStringLiteral("Change case"));
    }

    void selectingACaseConvertsTheExample() {
        m_panel->updateCaseExample(U"Song Title.mp3");
        QCOMPARE(example(), QStringLiteral("Song Title.mp3"));
        m_panel->rbCase[1]->setChecked(true);
        QCOMPARE(example(), QStringLiteral("SONG TITLE.MP3"));
        m_panel->rbCase[0]->setChecked(true);
        QCOMPARE(example(), QStringLiteral("song title.mp3"));
        QCOMPARE(m_panel->selectedCaseMode(), 0);
        m_panel->rbCase[4]->setChecked(true);
        QCOMPARE(example(),
                 QString::fromStdU32String(changeCase(U"song title.mp3", 4, &caseSmallWords())));
    }

    void theRefreshStartsAgainFromTheNameEditor() {
        m_panel->updateCaseExample(U"abc");
        m_panel->rbCase[2]->setChecked(true); // invert
        QCOMPARE(example(), QStringLiteral("ABC"));
        m_panel->updateCaseExample(U"xYz");
        QCOMPARE(example(), QStringLiteral("XyZ"));
        // An empty name editor keeps the example's text, converted once more.
        m_panel->updateCaseExample(U"");
        QCOMPARE(example(), QStringLiteral("xYz"));
    }

    void oneClickConvertsOnce() {
        m_panel->updateCaseExample(U"abc");
        QTest::mouseClick(m_panel->rbCase[2], Qt::LeftButton);
        QVERIFY(m_panel->rbCase[2]->isChecked());
        QCOMPARE(example(), QStringLiteral("ABC"));
        QTest::qWait(0);
        // A press on the selected button converts the current text again.
        QTest::mouseClick(m_panel->rbCase[2], Qt::LeftButton);
        QCOMPARE(example(), QStringLiteral("abc"));
        QTest::qWait(0);
        // The keyboard selects and converts too.
        m_panel->rbCase[2]->setFocus();
        QTest::keyClick(m_panel->rbCase[2], Qt::Key_Down);
        QVERIFY(m_panel->rbCase[3]->isChecked());
        QCOMPARE(example(), QStringLiteral("Abc"));
    }

    void aCaseFromTheOptionsConvertsTheFirstExampleOnce() {
        Options options = defaultOptions();
        options.caseButton = 3; // invert: a second conversion would undo the first
        options.selOnlyCase = true;
        m_panel->applyOptions(options);
        QVERIFY(m_panel->rbCase[2]->isChecked());
        QCOMPARE(example(), QString::fromStdU32String(changeCase(Initial, 2, nullptr)));
        QVERIFY(m_panel->selectionOnlyBox->isChecked());
        Options stored;
        m_panel->storeOptions(stored);
        QCOMPARE(stored.caseButton, 3);
        QVERIFY(stored.selOnlyCase);
    }

    void noCaseInTheOptionsSelectsNone() {
        Options options = defaultOptions();
        m_panel->applyOptions(options);
        QCOMPARE(m_panel->selectedCaseMode(), 0);
        QCOMPARE(example(), QString::fromStdU32String(Initial));
        Options stored;
        stored.caseButton = 5;
        m_panel->storeOptions(stored);
        QCOMPARE(stored.caseButton, 0);
    }

    void startPassesTheSelectedCase() {
        m_panel->rbCase[5]->setChecked(true);
        m_panel->selectionOnlyBox->setChecked(true);
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.size(), std::size_t{1});
        InsertDeleteCaseArgs expected;
        expected.mode = InsertDeleteCaseMode::ChangeCase;
        expected.caseMode = 5;
        expected.smallWords = &caseSmallWords();
        expected.selectionOnly = true;
        QVERIFY(m_started[0] == expected);
        QVERIFY(!m_started[0].useParams);
    }

    // The tick: the example follows it at once, the run is started with it, and the options
    // keep it.
    void theUnicodeTickChangesEveryLetter() {
        m_panel->updateCaseExample(U"caf\u00E9 \u00E9t\u00E9");
        m_panel->rbCase[1]->setChecked(true);
        QCOMPARE(example(), QStringLiteral("CAF\u00E9 \u00E9T\u00E9"));
        QTest::mouseClick(m_panel->unicodeLettersBox, Qt::LeftButton);
        QVERIFY(m_panel->unicodeLettersBox->isChecked());
        QCOMPARE(example(), QStringLiteral("CAF\u00C9 \u00C9T\u00C9"));
        m_panel->rbCase[0]->setChecked(true);
        QCOMPARE(example(), QStringLiteral("caf\u00E9 \u00E9t\u00E9"));
        m_panel->rbCase[3]->setChecked(true);
        QCOMPARE(example(), QStringLiteral("Caf\u00E9 \u00C9t\u00E9"));

        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.size(), std::size_t{1});
        QCOMPARE(m_started[0].caseLetters, CaseLetters::Unicode);
        Options stored;
        m_panel->storeOptions(stored);
        QVERIFY(stored.unicodeCase);

        Options options = defaultOptions();
        m_panel->applyOptions(options);
        QVERIFY(!m_panel->unicodeLettersBox->isChecked());
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.at(1).caseLetters, CaseLetters::Ascii);
        options.unicodeCase = true;
        m_panel->applyOptions(options);
        QVERIFY(m_panel->unicodeLettersBox->isChecked());
    }

    void withNoCaseSelectedStartConvertsToLowerCase() {
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.at(0).caseMode, 0);
        QCOMPARE(m_started.at(0).mode, InsertDeleteCaseMode::ChangeCase);
    }

    void nothingHappensWhenStartingIsNotAllowed() {
        m_panel->setStartAllowed([] { return false; });
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QVERIFY(m_started.empty());
    }

    void caseButtonsAreNoTextFields() {
        QSignalSpy focus(m_panel.get(), &CaptionPanel::fieldFocusChanged);
        const QColor base = m_panel->rbCase[0]->palette().color(QPalette::Base);
        m_panel->rbCase[0]->setFocus();
        m_panel->selectionOnlyBox->setFocus();
        QCOMPARE(focus.count(), 0);
        QCOMPARE(m_panel->rbCase[0]->palette().color(QPalette::Base), base);
    }
};

QTEST_MAIN(ChangeCasePanelTest)
#include "ChangeCasePanelTest.moc"

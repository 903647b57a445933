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

namespace {

const TText Initial = U"(click on some file name to see example)";

} // namespace

class ChangeCasePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<TChangeCasePanel> panel;
    std::vector<TIdcArguments> started;

    QString Example() const { return panel->stCaseExample->text(); }

private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        qputenv("MORWICK_HOME", home->path().toUtf8());
        panel = std::make_unique<TChangeCasePanel>();
        started.clear();
        connect(panel.get(), &TChangeCasePanel::startIDC, this,
                [this](const TIdcArguments& args) { started.push_back(args); });
        panel->resize(TCaptionPanel::PanelWidth, 340);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    }

    void cleanup() {
        panel.reset();
        home.reset();
    }

    void theCaseButtonsAreNamedCaptionedAndPlaced() {
        const auto& modes = CaseModes();
        for (int mode = 0; mode < 8; ++mode) {
            QRadioButton* button = panel->rbCase[static_cast<std::size_t>(mode)];
            QCOMPARE(button->objectName(), QStringLiteral("rbCase%1").arg(mode + 1));
            QCOMPARE(button->text(), QString::fromStdU32String(
                                         TText(modes[static_cast<std::size_t>(mode)].Caption)));
            QCOMPARE(button->toolTip(),
                     QString::fromStdU32String(TText(modes[static_cast<std::size_t>(mode)].Hint)));
            QCOMPARE(button->y(), 50 + 17 * mode);
            QVERIFY(!button->isChecked());
        }
        QCOMPARE(panel->rbCase[3]->text(), QStringLiteral("Word begginings"));
        QCOMPARE(panel->SelectedCaseMode(), 0);
        QCOMPARE(Example(), QStringLiteral("(click on some file name to see example)"));
        QCOMPARE(panel->stCaseExample->geometry(), QRect(5, 214, 170, 28));
        QVERIFY(panel->stCaseExample->wordWrap());
        QCOMPARE(panel->stCaseExample->toolTip(),
                 QStringLiteral("This is how the change will look like after applied"));
        QCOMPARE(panel->btStartCase->text(), QStringLiteral("Change case"));
        QCOMPARE(panel->btStartCase->y(), 280);
        QCOMPARE(panel->chSelOnlyCase->y(), 257);
        QCOMPARE(panel->Caption()->text(), QStringLiteral("Change case"));
    }

    void selectingACaseConvertsTheExample() {
        panel->UpdateCaseExample(U"Song Title.mp3");
        QCOMPARE(Example(), QStringLiteral("Song Title.mp3"));
        panel->rbCase[1]->setChecked(true);
        QCOMPARE(Example(), QStringLiteral("SONG TITLE.MP3"));
        panel->rbCase[0]->setChecked(true);
        QCOMPARE(Example(), QStringLiteral("song title.mp3"));
        QCOMPARE(panel->SelectedCaseMode(), 0);
        panel->rbCase[4]->setChecked(true);
        QCOMPARE(Example(),
                 QString::fromStdU32String(ChangeCase(U"song title.mp3", 4, &CaseSmallWords())));
    }

    void theRefreshStartsAgainFromTheNameEditor() {
        panel->UpdateCaseExample(U"abc");
        panel->rbCase[2]->setChecked(true); // invert
        QCOMPARE(Example(), QStringLiteral("ABC"));
        panel->UpdateCaseExample(U"xYz");
        QCOMPARE(Example(), QStringLiteral("XyZ"));
        // An empty name editor keeps the example's text, converted once more.
        panel->UpdateCaseExample(U"");
        QCOMPARE(Example(), QStringLiteral("xYz"));
    }

    void oneClickConvertsOnce() {
        panel->UpdateCaseExample(U"abc");
        QTest::mouseClick(panel->rbCase[2], Qt::LeftButton);
        QVERIFY(panel->rbCase[2]->isChecked());
        QCOMPARE(Example(), QStringLiteral("ABC"));
        QTest::qWait(0);
        // A press on the selected button converts the current text again.
        QTest::mouseClick(panel->rbCase[2], Qt::LeftButton);
        QCOMPARE(Example(), QStringLiteral("abc"));
        QTest::qWait(0);
        // The keyboard selects and converts too.
        panel->rbCase[2]->setFocus();
        QTest::keyClick(panel->rbCase[2], Qt::Key_Down);
        QVERIFY(panel->rbCase[3]->isChecked());
        QCOMPARE(Example(), QStringLiteral("Abc"));
    }

    void aCaseFromTheOptionsConvertsTheFirstExampleOnce() {
        TOptions options = DefaultOptions();
        options.CaseButton = 3; // invert: a second conversion would undo the first
        options.SelOnlyCase = true;
        panel->ApplyOptions(options);
        QVERIFY(panel->rbCase[2]->isChecked());
        QCOMPARE(Example(), QString::fromStdU32String(ChangeCase(Initial, 2, nullptr)));
        QVERIFY(panel->chSelOnlyCase->isChecked());
        TOptions stored;
        panel->StoreOptions(stored);
        QCOMPARE(stored.CaseButton, 3);
        QVERIFY(stored.SelOnlyCase);
    }

    void noCaseInTheOptionsSelectsNone() {
        TOptions options = DefaultOptions();
        panel->ApplyOptions(options);
        QCOMPARE(panel->SelectedCaseMode(), 0);
        QCOMPARE(Example(), QString::fromStdU32String(Initial));
        TOptions stored;
        stored.CaseButton = 5;
        panel->StoreOptions(stored);
        QCOMPARE(stored.CaseButton, 0);
    }

    void startPassesTheSelectedCase() {
        panel->rbCase[5]->setChecked(true);
        panel->chSelOnlyCase->setChecked(true);
        QTest::mouseClick(panel->btStartCase, Qt::LeftButton);
        QCOMPARE(started.size(), std::size_t{1});
        TIdcArguments expected;
        expected.Mode = TIdcMode::ChangeCase;
        expected.CaseMode = 5;
        expected.SmallWords = &CaseSmallWords();
        expected.SelectionOnly = true;
        QVERIFY(started[0] == expected);
        QVERIFY(!started[0].UseParams);
    }

    void withNoCaseSelectedStartConvertsToLowerCase() {
        QTest::mouseClick(panel->btStartCase, Qt::LeftButton);
        QCOMPARE(started.at(0).CaseMode, 0);
        QCOMPARE(started.at(0).Mode, TIdcMode::ChangeCase);
    }

    void nothingHappensWhenStartingIsNotAllowed() {
        panel->SetStartAllowed([] { return false; });
        QTest::mouseClick(panel->btStartCase, Qt::LeftButton);
        QVERIFY(started.empty());
    }

    void caseButtonsAreNoTextFields() {
        QSignalSpy focus(panel.get(), &TCaptionPanel::fieldFocusChanged);
        const QColor base = panel->rbCase[0]->palette().color(QPalette::Base);
        panel->rbCase[0]->setFocus();
        panel->chSelOnlyCase->setFocus();
        QCOMPARE(focus.count(), 0);
        QCOMPARE(panel->rbCase[0]->palette().color(QPalette::Base), base);
    }
};

QTEST_MAIN(ChangeCasePanelTest)
#include "ChangeCasePanelTest.moc"

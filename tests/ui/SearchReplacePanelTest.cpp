#include "ui/SearchReplacePanel.h"

#include "engine/SearchEngine.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

class SearchReplacePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    std::unique_ptr<TSearchReplacePanel> panel;
    std::vector<TSearchArgs> started;

    static void Type(QComboBox* field, const QString& text) {
        field->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Where a control sits against the one before it in the table.
    enum class TPlace { First, Below, RightOf, Inside };

    // The control's rectangle in the panel's coordinates.
    QRect InPanel(const QWidget* widget) const {
        return QRect(widget->mapTo(panel.get(), QPoint(0, 0)), widget->size());
    }

private slots:
    void init() {
        home = std::make_unique<QTemporaryDir>();
        qputenv("MORWICK_HOME", home->path().toUtf8());
        panel = std::make_unique<TSearchReplacePanel>();
        started.clear();
        connect(panel.get(), &TSearchReplacePanel::startSearch, this,
                [this](const TSearchArgs& args) { started.push_back(args); });
        panel->resize(TCaptionPanel::PanelWidth, 420);
        panel->show();
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    }

    void cleanup() {
        panel.reset();
        home.reset();
    }

    void theControlsAreNamedCaptionedAndHinted() {
        struct TControl {
            const char* Name;
            const char* Caption;
            const char* Hint;
            TPlace Place;
        };
        // Top to bottom, as the user reads them.
        const TControl controls[] = {
            {"edSearchWhat", nullptr,
             "String that will program look for (with or without wildcards)", TPlace::First},
            {"edSearchWhatExp", nullptr, "Activate text editor for this field", TPlace::RightOf},
            {"chMatchCase", "Match Case", "Match exact text case as in text", TPlace::Below},
            {"chWholeWords", "Whole words only",
             "Find only whole words, separated by space or new line", TPlace::Below},
            {"chWildcards", "Use wildcards (*, ? and &&)",
             "Use expressions with wildcards * (group of characters), ? (single character),  & "
             "(number) and ^ (digit)",
             TPlace::Below},
            {"ReplaceRollOut", nullptr, nullptr, TPlace::Below},
            {"ReplaceRollOutHeader", "Replace is ON", "Click here to turn replace on or off",
             TPlace::Inside},
            {"edReplaceWith", nullptr,
             "Text that will replace found text-parts (with or without custom or predefined "
             "variables)",
             TPlace::Below},
            {"EdReplaceWithExp", nullptr, "Activate text editor for this field", TPlace::RightOf},
            {"chParamsSR", "Use parameter variables",
             "Use parameters generated at runtime (ID3 tags and such)", TPlace::Below},
            {"chVariables", "Use custom variables",
             "Save text marked with wildcards under some name, for latter use", TPlace::Below},
            {"chSelOnlySR", "Selection only", "Do the operation only on selection", TPlace::Below},
            {"btStartSR", "Replace", "Start search or replace process", TPlace::Below},
        };
        const QWidget* previous = nullptr;
        for (const auto& c : controls) {
            auto* widget = panel->findChild<QWidget*>(QString::fromLatin1(c.Name));
            QVERIFY2(widget != nullptr, c.Name);
            if (c.Caption != nullptr) {
                const QVariant text = widget->property("text");
                QCOMPARE(text.toString(), QString::fromLatin1(c.Caption));
            }
            if (c.Hint != nullptr)
                QCOMPARE(widget->toolTip(), QString::fromLatin1(c.Hint));
            QVERIFY2(widget->isVisible(), c.Name);
            const QRect here = InPanel(widget);
            QVERIFY2(QRect(QPoint(0, 0), panel->size()).contains(here), c.Name);
            if (previous != nullptr) {
                const QRect before = InPanel(previous);
                switch (c.Place) {
                case TPlace::Below:
                    QVERIFY2(here.top() > before.bottom(), c.Name);
                    break;
                case TPlace::RightOf:
                    QVERIFY2(here.left() > before.right(), c.Name);
                    QVERIFY2(here.top() <= before.bottom() && here.bottom() >= before.top(),
                             c.Name);
                    break;
                case TPlace::Inside:
                    QVERIFY2(before.contains(here), c.Name);
                    break;
                case TPlace::First:
                    break;
                }
            }
            previous = widget;
        }
        QCOMPARE(panel->Caption()->text(), QStringLiteral("Search & Replace"));
        // The fields take most of their row, their editor buttons the rest.
        QVERIFY(panel->edSearchWhat->width() > 4 * panel->edSearchWhatExp->width());
        QVERIFY(panel->edReplaceWith->width() > 4 * panel->EdReplaceWithExp->width());
        QVERIFY(!panel->chVariables->isEnabled());
        for (QWidget* enabled :
             {static_cast<QWidget*>(panel->edSearchWhat),
              static_cast<QWidget*>(panel->edReplaceWith),
              static_cast<QWidget*>(panel->chSelOnlySR), static_cast<QWidget*>(panel->btStartSR)})
            QVERIFY(enabled->isEnabled());
        for (QWidget* noFocus : {static_cast<QWidget*>(panel->btStartSR),
                                 static_cast<QWidget*>(panel->edSearchWhatExp),
                                 static_cast<QWidget*>(panel->EdReplaceWithExp)})
            QCOMPARE(noFocus->focusPolicy(), Qt::NoFocus);
    }

    // Folded, the roll-out keeps only its header and what follows it moves up under it;
    // unfolded, everything is back where it was.
    void theRollOutTurnsReplaceOffAndOn() {
        const int selectionTop = InPanel(panel->chSelOnlySR).top();
        const int startTop = InPanel(panel->btStartSR).top();
        QTest::mouseClick(panel->ReplaceRollOutHeader, Qt::LeftButton);
        QVERIFY(!panel->ReplaceOn());
        QCOMPARE(panel->ReplaceRollOutHeader->text(), QStringLiteral("Replace is OFF"));
        QCOMPARE(panel->btStartSR->text(), QStringLiteral("Search"));
        QVERIFY(panel->ReplaceRollOutHeader->isVisible());
        QCOMPARE(panel->ReplaceRollOut->height(), panel->ReplaceRollOutHeader->height());
        QVERIFY(!panel->edReplaceWith->isVisible());
        QVERIFY(!panel->chParamsSR->isVisible());
        const int folded = selectionTop - InPanel(panel->chSelOnlySR).top();
        QVERIFY(folded > 0);
        QCOMPARE(startTop - InPanel(panel->btStartSR).top(), folded);
        QVERIFY(InPanel(panel->chSelOnlySR).top() > InPanel(panel->ReplaceRollOut).bottom());
        QVERIFY(panel->ReplaceRollOutHeader->palette().color(QPalette::Button) !=
                QColor(WindowStyle::Highlight));

        QTest::mouseClick(panel->ReplaceRollOutHeader, Qt::LeftButton);
        QVERIFY(panel->ReplaceOn());
        QCOMPARE(panel->ReplaceRollOutHeader->text(), QStringLiteral("Replace is ON"));
        QCOMPARE(panel->btStartSR->text(), QStringLiteral("Replace"));
        QCOMPARE(InPanel(panel->chSelOnlySR).top(), selectionTop);
        QCOMPARE(InPanel(panel->btStartSR).top(), startTop);
        QVERIFY(panel->edReplaceWith->isVisible());
        QVERIFY(panel->chParamsSR->isVisible());
        QCOMPARE(panel->ReplaceRollOutHeader->palette().color(QPalette::Button),
                 QColor(WindowStyle::Highlight));
    }

    void replacePassesEveryValue() {
        Type(panel->edSearchWhat, QStringLiteral("Track ^^{n} - *{t}"));
        Type(panel->edReplaceWith, QStringLiteral("{n}. {t}"));
        panel->chWildcards->setChecked(true);
        panel->chVariables->setChecked(true);
        panel->chWholeWords->setChecked(true);
        panel->chSelOnlySR->setChecked(true);
        QTest::mouseClick(panel->btStartSR, Qt::LeftButton);
        QCOMPARE(started.size(), std::size_t{1});
        TSearchArgs expected;
        expected.FindWhat = U"Track ^^{n} - *{t}";
        expected.WholeWords = true;
        expected.UseWildcards = true;
        expected.Replace = TReplaceArgs{U"{n}. {t}", false, true};
        expected.SelectionOnly = true;
        QVERIFY(started[0] == expected);
        QCOMPARE(panel->edSearchWhat->itemText(0), QStringLiteral("Track ^^{n} - *{t}"));
        QCOMPARE(panel->edReplaceWith->itemText(0), QStringLiteral("{n}. {t}"));
    }

    void searchOnlyLeavesTheReplaceSettingsAlone() {
        TZbSearchEngine engine;
        engine.SetReplaceWith(U"kept");
        engine.SetUseParams(true);
        engine.SetUseVars(true);
        QTest::mouseClick(panel->ReplaceRollOutHeader, Qt::LeftButton);
        Type(panel->edSearchWhat, QStringLiteral("abc"));
        Type(panel->edReplaceWith, QStringLiteral("unused"));
        panel->chMatchCase->setChecked(true);
        panel->chParamsSR->setChecked(false);
        QTest::mouseClick(panel->btStartSR, Qt::LeftButton);
        QCOMPARE(started.size(), std::size_t{1});
        QVERIFY(!started[0].Replace);
        QCOMPARE(panel->edReplaceWith->count(), 0);
        ApplyToEngine(started[0], engine);
        QVERIFY(engine.FindWhat() == U"abc");
        QVERIFY(engine.MatchCase());
        QVERIFY(engine.ReplaceWith() == U"kept");
        QVERIFY(engine.UseParams());
        QVERIFY(engine.UseVars());
    }

    void replaceSetsTheEngine() {
        TZbSearchEngine engine;
        engine.SetUseVars(true);
        Type(panel->edSearchWhat, QStringLiteral("a"));
        Type(panel->edReplaceWith, QStringLiteral("b"));
        panel->chParamsSR->setChecked(true);
        QTest::mouseClick(panel->btStartSR, Qt::LeftButton);
        ApplyToEngine(started.at(0), engine);
        QVERIFY(engine.ReplaceWith() == U"b");
        QVERIFY(engine.UseParams());
        QVERIFY(!engine.UseVars());
        QVERIFY(!engine.UseWildcards());
    }

    void theTypedTextIsUsedAsTyped() {
        panel->edSearchWhat->addItem(QStringLiteral("stored"));
        panel->edReplaceWith->addItem(QStringLiteral("Other"));
        Type(panel->edSearchWhat, QStringLiteral("STORED"));
        Type(panel->edReplaceWith, QStringLiteral("oTHER"));
        QTest::mouseClick(panel->btStartSR, Qt::LeftButton);
        QVERIFY(started.at(0).FindWhat == U"STORED");
        QVERIFY(started.at(0).Replace->ReplaceWith == U"oTHER");
        // The history step selected the stored entries.
        QCOMPARE(panel->edSearchWhat->currentText(), QStringLiteral("stored"));
        QCOMPARE(panel->edReplaceWith->currentText(), QStringLiteral("Other"));
        QCOMPARE(panel->edSearchWhat->count(), 1);
    }

    void nothingHappensWhenStartingIsNotAllowed() {
        panel->SetStartAllowed([] { return false; });
        Type(panel->edSearchWhat, QStringLiteral("abc"));
        QTest::mouseClick(panel->btStartSR, Qt::LeftButton);
        QVERIFY(started.empty());
        QCOMPARE(panel->edSearchWhat->count(), 0);
    }

    void wildcardsEnableTheVariablesBoxWhichKeepsItsTick() {
        QTest::mouseClick(panel->chWildcards, Qt::LeftButton);
        QVERIFY(panel->chVariables->isEnabled());
        QTest::mouseClick(panel->chVariables, Qt::LeftButton);
        QVERIFY(panel->chVariables->isChecked());
        QTest::mouseClick(panel->chWildcards, Qt::LeftButton);
        QVERIFY(!panel->chVariables->isEnabled());
        QVERIFY(panel->chVariables->isChecked());
        Type(panel->edSearchWhat, QStringLiteral("x"));
        QTest::mouseClick(panel->btStartSR, Qt::LeftButton);
        QVERIFY(started.at(0).Replace->UseVars);
        QVERIFY(!started.at(0).UseWildcards);
    }

    void markersAndKeysCountWhereTheTickBoxesSay() {
        struct TCase {
            bool Wildcards;
            bool Params;
            bool SearchW, ReplaceW, ReplaceP;
        };
        const TCase cases[] = {
            {false, false, false, false, false},
            {true, false, true, true, false},
            {false, true, false, false, true},
            {true, true, true, true, true},
        };
        for (const auto& c : cases) {
            panel->chWildcards->setChecked(c.Wildcards);
            panel->chParamsSR->setChecked(c.Params);
            QCOMPARE(panel->WildcardsAllowed(panel->edSearchWhat), c.SearchW);
            QCOMPARE(panel->WildcardsAllowed(panel->edReplaceWith), c.ReplaceW);
            QCOMPARE(panel->ParametersAllowed(panel->edReplaceWith), c.ReplaceP);
            QVERIFY(!panel->ParametersAllowed(panel->edSearchWhat));
            QVERIFY(!panel->WildcardsAllowed(panel->chWildcards));
            QVERIFY(!panel->WildcardsAllowed(nullptr));
        }
    }

    void theEditorButtonsOpenTheEditorOnTheirField() {
        struct TCall {
            QString Text;
            bool Wildcards;
            bool Params;
        };
        std::vector<TCall> calls;
        bool accept = true;
        panel->SetFieldEditor([&](QString& text, bool wildcards, bool params) {
            calls.push_back({text, wildcards, params});
            text = QStringLiteral("one\r\ntwo\r\nthree");
            return accept;
        });
        panel->chWildcards->setChecked(true);
        panel->chParamsSR->setChecked(true);
        panel->edReplaceWith->setEditText(QStringLiteral("before"));
        QTest::mouseClick(panel->EdReplaceWithExp, Qt::LeftButton);
        QCOMPARE(calls.size(), std::size_t{1});
        QCOMPARE(calls[0].Text, QStringLiteral("before"));
        QVERIFY(calls[0].Wildcards && calls[0].Params);
        QCOMPARE(panel->edReplaceWith->currentText(), QStringLiteral("one\r\ntwo\r\nthree"));
        QVERIFY(panel->edReplaceWith->hasFocus());

        accept = false;
        panel->edSearchWhat->setEditText(QStringLiteral("kept"));
        QTest::mouseClick(panel->edSearchWhatExp, Qt::LeftButton);
        QCOMPARE(calls.size(), std::size_t{2});
        QVERIFY(calls[1].Wildcards && !calls[1].Params);
        QCOMPARE(panel->edSearchWhat->currentText(), QStringLiteral("kept"));
        QVERIFY(panel->edSearchWhat->hasFocus());
    }

    void fieldsShowTheirFocusAndTellTheWindow() {
        panel->chMatchCase->setFocus();
        QCOMPARE(panel->edSearchWhat->palette().color(QPalette::Base), QColor(WindowStyle::Field));
        std::vector<std::pair<QWidget*, bool>> changes;
        connect(panel.get(), &TCaptionPanel::fieldFocusChanged, this,
                [&](QWidget* field, bool gained) { changes.emplace_back(field, gained); });
        panel->edSearchWhat->setFocus();
        QCOMPARE(panel->edSearchWhat->palette().color(QPalette::Base),
                 QColor(WindowStyle::Highlight));
        // A click into the field's text, as the user does.
        QTest::mouseClick(panel->edReplaceWith->lineEdit(), Qt::LeftButton);
        QVERIFY(panel->edReplaceWith->hasFocus());
        QCOMPARE(panel->edSearchWhat->palette().color(QPalette::Base), QColor(WindowStyle::Field));
        QCOMPARE(panel->edReplaceWith->palette().color(QPalette::Base),
                 QColor(WindowStyle::Highlight));
        QCOMPARE(changes.size(), std::size_t{3});
        QVERIFY(changes[0] == std::make_pair(static_cast<QWidget*>(panel->edSearchWhat), true));
        QVERIFY(changes[1] == std::make_pair(static_cast<QWidget*>(panel->edSearchWhat), false));
        QVERIFY(changes[2] == std::make_pair(static_cast<QWidget*>(panel->edReplaceWith), true));
    }

    void theStartButtonLeavesTheFocusInTheField() {
        Type(panel->edReplaceWith, QStringLiteral("x"));
        QTest::mouseClick(panel->btStartSR, Qt::LeftButton);
        QVERIFY(panel->edReplaceWith->hasFocus());
    }

    void theCloseButtonAsksToHideThePanel() {
        QSignalSpy closed(panel.get(), &TCaptionPanel::closeClicked);
        QTest::mouseClick(panel->CloseButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(SearchReplacePanelTest)
#include "SearchReplacePanelTest.moc"

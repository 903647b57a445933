#include "ui/SearchReplacePanel.h"

#include "engine/SearchEngine.h"
#include "ui/CounterFields.h"
#include "ui/Settings.h"
#include "ui/WindowStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <vector>

using namespace morwick;
using namespace morwick::engine;
using namespace morwick::session;
using namespace morwick::ui;

class SearchReplacePanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<SearchReplacePanel> m_panel;
    std::vector<SearchArgs> m_started;

    static void type(QComboBox* field, const QString& text) {
        field->setFocus();
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }

    // Where a control sits against the one before it in the table.
    enum class Place { First, Below, RightOf, Inside };

    // The control's rectangle in the panel's coordinates.
    QRect inPanel(const QWidget* widget) const {
        return QRect(widget->mapTo(m_panel.get(), QPoint(0, 0)), widget->size());
    }

private slots:
    void init() {
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("MORWICK_HOME", m_home->path().toUtf8());
        m_panel = std::make_unique<SearchReplacePanel>();
        m_started.clear();
        connect(m_panel.get(), &SearchReplacePanel::startSearch, this,
                [this](const SearchArgs& args) { m_started.push_back(args); });
        m_panel->resize(CaptionPanel::panelWidth, 420);
        m_panel->show();
        m_panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
    }

    void cleanup() {
        m_panel.reset();
        m_home.reset();
    }

    void theControlsAreNamedCaptionedAndHinted() {
        struct Control {
            const char* name;
            const char* caption;
            const char* hint;
            Place place;
        };
        // Top to bottom, as the user reads them.
        const Control controls[] = {
            {"edSearchWhat", nullptr,
             "String that will program look for (with or without wildcards)", Place::First},
            {"edSearchWhatExp", nullptr, "Activate text editor for this field", Place::RightOf},
            {"chMatchCase", "Match Case", "Match exact text case as in text", Place::Below},
            {"chWholeWords", "Whole words only",
             "Find only whole words, separated by space or new line", Place::Below},
            {"chWildcards", "Use wildcards (*, ? and &&)",
             "Use expressions with wildcards * (group of characters), ? (single character),  & "
             "(number) and ^ (digit)",
             Place::Below},
            {"ReplaceRollOut", nullptr, nullptr, Place::Below},
            {"ReplaceRollOutHeader", "Replace is ON", "Click here to turn replace on or off",
             Place::Inside},
            {"edReplaceWith", nullptr,
             "Text that will replace found text-parts (with or without custom or predefined "
             "variables)",
             Place::Below},
            {"EdReplaceWithExp", nullptr, "Activate text editor for this field", Place::RightOf},
            {"chParamsSR", "Use parameter variables",
             "Use parameters generated at runtime (ID3 tags and such)", Place::Below},
            {"chVariables", "Use custom variables",
             "Save text marked with wildcards under some name, for latter use", Place::Below},
            {"chSelOnlySR", "Selection only", "Do the operation only on selection", Place::Below},
            {"btStartSR", "Replace", "Start search or replace process", Place::Below},
        };
        const QWidget* previous = nullptr;
        for (const auto& c : controls) {
            auto* widget = m_panel->findChild<QWidget*>(QString::fromLatin1(c.name));
            QVERIFY2(widget != nullptr, c.name);
            if (c.caption != nullptr) {
                const QVariant theText = widget->property("text");
                QCOMPARE(theText.toString(), QString::fromLatin1(c.caption));
            }
            if (c.hint != nullptr)
                QCOMPARE(widget->toolTip(), QString::fromLatin1(c.hint));
            QVERIFY2(widget->isVisible(), c.name);
            const QRect here = inPanel(widget);
            QVERIFY2(QRect(QPoint(0, 0), m_panel->size()).contains(here), c.name);
            if (previous != nullptr) {
                const QRect before = inPanel(previous);
                switch (c.place) {
                case Place::Below:
                    QVERIFY2(here.top() > before.bottom(), c.name);
                    break;
                case Place::RightOf:
                    QVERIFY2(here.left() > before.right(), c.name);
                    QVERIFY2(here.top() <= before.bottom() && here.bottom() >= before.top(),
                             c.name);
                    break;
                case Place::Inside:
                    QVERIFY2(before.contains(here), c.name);
                    break;
                case Place::First:
                    break;
                }
            }
            previous = widget;
        }
        QCOMPARE(m_panel->caption()->text(), QStringLiteral("Search & Replace"));
        // The fields take most of their row, their editor buttons the rest.
        QVERIFY(m_panel->searchWhatEdit->width() > 4 * m_panel->searchWhatEditorButton->width());
        QVERIFY(m_panel->replaceWithEdit->width() > 4 * m_panel->replaceWithEditorButton->width());
        QVERIFY(!m_panel->variablesBox->isEnabled());
        for (QWidget* enabled : {static_cast<QWidget*>(m_panel->searchWhatEdit),
                                 static_cast<QWidget*>(m_panel->replaceWithEdit),
                                 static_cast<QWidget*>(m_panel->selectionOnlyBox),
                                 static_cast<QWidget*>(m_panel->startButton)})
            QVERIFY(enabled->isEnabled());
        for (QWidget* noFocus : {static_cast<QWidget*>(m_panel->startButton),
                                 static_cast<QWidget*>(m_panel->searchWhatEditorButton),
                                 static_cast<QWidget*>(m_panel->replaceWithEditorButton)})
            QCOMPARE(noFocus->focusPolicy(), Qt::NoFocus);
    }

    // Folded, the roll-out keeps only its header and what follows it moves up under it;
    // unfolded, everything is back where it was.
    void theRollOutTurnsReplaceOffAndOn() {
        const int selectionTop = inPanel(m_panel->selectionOnlyBox).top();
        const int startTop = inPanel(m_panel->startButton).top();
        QTest::mouseClick(m_panel->replaceRollOutHeader, Qt::LeftButton);
        QVERIFY(!m_panel->replaceOn());
        QCOMPARE(m_panel->replaceRollOutHeader->text(), QStringLiteral("Replace is OFF"));
        QCOMPARE(m_panel->startButton->text(), QStringLiteral("Search"));
        QVERIFY(m_panel->replaceRollOutHeader->isVisible());
        QCOMPARE(m_panel->replaceRollOut->height(), m_panel->replaceRollOutHeader->height());
        QVERIFY(!m_panel->replaceWithEdit->isVisible());
        QVERIFY(!m_panel->paramsBox->isVisible());
        const int folded = selectionTop - inPanel(m_panel->selectionOnlyBox).top();
        QVERIFY(folded > 0);
        QCOMPARE(startTop - inPanel(m_panel->startButton).top(), folded);
        QVERIFY(inPanel(m_panel->selectionOnlyBox).top() >
                inPanel(m_panel->replaceRollOut).bottom());
        QVERIFY(m_panel->replaceRollOutHeader->palette().color(QPalette::Button) !=
                QColor(style::Highlight));

        QTest::mouseClick(m_panel->replaceRollOutHeader, Qt::LeftButton);
        QVERIFY(m_panel->replaceOn());
        QCOMPARE(m_panel->replaceRollOutHeader->text(), QStringLiteral("Replace is ON"));
        QCOMPARE(m_panel->startButton->text(), QStringLiteral("Replace"));
        QCOMPARE(inPanel(m_panel->selectionOnlyBox).top(), selectionTop);
        QCOMPARE(inPanel(m_panel->startButton).top(), startTop);
        QVERIFY(m_panel->replaceWithEdit->isVisible());
        QVERIFY(m_panel->paramsBox->isVisible());
        QCOMPARE(m_panel->replaceRollOutHeader->palette().color(QPalette::Button),
                 QColor(style::Highlight));
    }

    // The counter's fields sit in the roll-out below the parameter tick, count only with it,
    // and keep their values in the options.
    void theCounterFieldsFollowTheParameterTick() {
        CounterFields* counter = m_panel->counterFields;
        QVERIFY(m_panel->replaceRollOut->isAncestorOf(counter));
        QVERIFY(inPanel(counter).top() >= inPanel(m_panel->paramsBox).bottom());
        QVERIFY(inPanel(counter).bottom() <= inPanel(m_panel->replaceRollOut).bottom());
        QVERIFY(inPanel(counter).bottom() < inPanel(m_panel->selectionOnlyBox).top());
        QCOMPARE(counter->perFolderBox->text(), QStringLiteral("Restart in each folder"));
        QCOMPARE(counter->perFolderBox->objectName(), QStringLiteral("chCounterPerFolder"));
        QVERIFY(m_panel->counterSettings() == engine::CounterSettings{});
        QVERIFY(!counter->isEnabled());
        m_panel->paramsBox->click();
        QVERIFY(counter->isEnabled());
        // Number fields as the others: coloured with the focus, and the window hears of it.
        std::vector<QWidget*> gained;
        const auto watch = connect(m_panel.get(), &CaptionPanel::fieldFocusChanged, this,
                                   [&gained](QWidget* field, bool in) {
                                       if (in)
                                           gained.push_back(field);
                                   });
        counter->stepEdit->setFocus();
        QCOMPARE(counter->stepEdit->palette().color(QPalette::Base), QColor(style::Highlight));
        QCOMPARE(gained, std::vector<QWidget*>{counter->stepEdit});
        disconnect(watch);

        counter->startEdit->setValue(-3);
        counter->stepEdit->setValue(5);
        counter->widthEdit->setValue(25); // beyond the widest
        counter->perFolderBox->click();
        QVERIFY((m_panel->counterSettings() == engine::CounterSettings{-3, 5, 20, true}));
        Options stored;
        m_panel->storeOptions(stored);
        QVERIFY((stored.counter == engine::CounterSettings{-3, 5, 20, true}));

        Options options = defaultOptions();
        options.counter = {7, 2, 3, false};
        m_panel->applyOptions(options);
        QVERIFY(!counter->isEnabled());
        QCOMPARE(counter->startEdit->value(), 7);
        QCOMPARE(counter->widthEdit->value(), 3);
        QVERIFY(!counter->perFolderBox->isChecked());
        options.counter.start = std::int64_t{1} << 40; // more than the field holds
        m_panel->applyOptions(options);
        QCOMPARE(counter->startEdit->value(), 999999999);
        // Closed, the roll-out hides the counter with the rest.
        QTest::mouseClick(m_panel->replaceRollOutHeader, Qt::LeftButton);
        QVERIFY(!counter->isVisible());
    }

    void replacePassesEveryValue() {
        type(m_panel->searchWhatEdit, QStringLiteral("Track ^^{n} - *{t}"));
        type(m_panel->replaceWithEdit, QStringLiteral("{n}. {t}"));
        m_panel->wildcardsBox->setChecked(true);
        m_panel->variablesBox->setChecked(true);
        m_panel->wholeWordsBox->setChecked(true);
        m_panel->selectionOnlyBox->setChecked(true);
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.size(), std::size_t{1});
        SearchArgs expected;
        expected.findWhat = U"Track ^^{n} - *{t}";
        expected.wholeWords = true;
        expected.useWildcards = true;
        expected.replace = ReplaceArgs{U"{n}. {t}", false, true};
        expected.selectionOnly = true;
        QVERIFY(m_started[0] == expected);
        QCOMPARE(m_panel->searchWhatEdit->itemText(0), QStringLiteral("Track ^^{n} - *{t}"));
        QCOMPARE(m_panel->replaceWithEdit->itemText(0), QStringLiteral("{n}. {t}"));
    }

    void searchOnlyLeavesTheReplaceSettingsAlone() {
        SearchEngine engine;
        engine.setReplaceWith(U"kept");
        engine.setUseParams(true);
        engine.setUseVars(true);
        QTest::mouseClick(m_panel->replaceRollOutHeader, Qt::LeftButton);
        type(m_panel->searchWhatEdit, QStringLiteral("abc"));
        type(m_panel->replaceWithEdit, QStringLiteral("unused"));
        m_panel->matchCaseBox->setChecked(true);
        m_panel->paramsBox->setChecked(false);
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QCOMPARE(m_started.size(), std::size_t{1});
        QVERIFY(!m_started[0].replace);
        QCOMPARE(m_panel->replaceWithEdit->count(), 0);
        applyToEngine(m_started[0], engine);
        QVERIFY(engine.findWhat() == U"abc");
        QVERIFY(engine.matchCase());
        QVERIFY(engine.replaceWith() == U"kept");
        QVERIFY(engine.useParams());
        QVERIFY(engine.useVars());
    }

    void replaceSetsTheEngine() {
        SearchEngine engine;
        engine.setUseVars(true);
        type(m_panel->searchWhatEdit, QStringLiteral("a"));
        type(m_panel->replaceWithEdit, QStringLiteral("b"));
        m_panel->paramsBox->setChecked(true);
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        applyToEngine(m_started.at(0), engine);
        QVERIFY(engine.replaceWith() == U"b");
        QVERIFY(engine.useParams());
        QVERIFY(!engine.useVars());
        QVERIFY(!engine.useWildcards());
    }

    void theTypedTextIsUsedAsTyped() {
        m_panel->searchWhatEdit->addItem(QStringLiteral("stored"));
        m_panel->replaceWithEdit->addItem(QStringLiteral("Other"));
        type(m_panel->searchWhatEdit, QStringLiteral("STORED"));
        type(m_panel->replaceWithEdit, QStringLiteral("oTHER"));
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QVERIFY(m_started.at(0).findWhat == U"STORED");
        QVERIFY(m_started.at(0).replace->replaceWith == U"oTHER");
        // The history step selected the stored entries.
        QCOMPARE(m_panel->searchWhatEdit->currentText(), QStringLiteral("stored"));
        QCOMPARE(m_panel->replaceWithEdit->currentText(), QStringLiteral("Other"));
        QCOMPARE(m_panel->searchWhatEdit->count(), 1);
    }

    void nothingHappensWhenStartingIsNotAllowed() {
        m_panel->setStartAllowed([] { return false; });
        type(m_panel->searchWhatEdit, QStringLiteral("abc"));
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QVERIFY(m_started.empty());
        QCOMPARE(m_panel->searchWhatEdit->count(), 0);
    }

    void wildcardsEnableTheVariablesBoxWhichKeepsItsTick() {
        QTest::mouseClick(m_panel->wildcardsBox, Qt::LeftButton);
        QVERIFY(m_panel->variablesBox->isEnabled());
        QTest::mouseClick(m_panel->variablesBox, Qt::LeftButton);
        QVERIFY(m_panel->variablesBox->isChecked());
        QTest::mouseClick(m_panel->wildcardsBox, Qt::LeftButton);
        QVERIFY(!m_panel->variablesBox->isEnabled());
        QVERIFY(m_panel->variablesBox->isChecked());
        type(m_panel->searchWhatEdit, QStringLiteral("x"));
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QVERIFY(m_started.at(0).replace->useVars);
        QVERIFY(!m_started.at(0).useWildcards);
    }

    void markersAndKeysCountWhereTheTickBoxesSay() {
        struct Case {
            bool wildcards;
            bool params;
            bool searchW, replaceW, replaceP;
        };
        const Case cases[] = {
            {false, false, false, false, false},
            {true, false, true, true, false},
            {false, true, false, false, true},
            {true, true, true, true, true},
        };
        for (const auto& c : cases) {
            m_panel->wildcardsBox->setChecked(c.wildcards);
            m_panel->paramsBox->setChecked(c.params);
            QCOMPARE(m_panel->wildcardsAllowed(m_panel->searchWhatEdit), c.searchW);
            QCOMPARE(m_panel->wildcardsAllowed(m_panel->replaceWithEdit), c.replaceW);
            QCOMPARE(m_panel->parametersAllowed(m_panel->replaceWithEdit), c.replaceP);
            QVERIFY(!m_panel->parametersAllowed(m_panel->searchWhatEdit));
            QVERIFY(!m_panel->wildcardsAllowed(m_panel->wildcardsBox));
            QVERIFY(!m_panel->wildcardsAllowed(nullptr));
        }
    }

    void theEditorButtonsOpenTheEditorOnTheirField() {
        struct Call {
            QString text;
            bool wildcards;
            bool params;
        };
        std::vector<Call> calls;
        bool accept = true;
        m_panel->setFieldEditor([&](QString& theText, bool theWildcards, bool theParams) {
            calls.push_back({theText, theWildcards, theParams});
            theText = QStringLiteral("one\r\ntwo\r\nthree");
            return accept;
        });
        m_panel->wildcardsBox->setChecked(true);
        m_panel->paramsBox->setChecked(true);
        m_panel->replaceWithEdit->setEditText(QStringLiteral("before"));
        QTest::mouseClick(m_panel->replaceWithEditorButton, Qt::LeftButton);
        QCOMPARE(calls.size(), std::size_t{1});
        QCOMPARE(calls[0].text, QStringLiteral("before"));
        QVERIFY(calls[0].wildcards && calls[0].params);
        QCOMPARE(m_panel->replaceWithEdit->currentText(), QStringLiteral("one\r\ntwo\r\nthree"));
        QVERIFY(m_panel->replaceWithEdit->hasFocus());

        accept = false;
        m_panel->searchWhatEdit->setEditText(QStringLiteral("kept"));
        QTest::mouseClick(m_panel->searchWhatEditorButton, Qt::LeftButton);
        QCOMPARE(calls.size(), std::size_t{2});
        QVERIFY(calls[1].wildcards && !calls[1].params);
        QCOMPARE(m_panel->searchWhatEdit->currentText(), QStringLiteral("kept"));
        QVERIFY(m_panel->searchWhatEdit->hasFocus());
    }

    void fieldsShowTheirFocusAndTellTheWindow() {
        m_panel->matchCaseBox->setFocus();
        QCOMPARE(m_panel->searchWhatEdit->palette().color(QPalette::Base), QColor(style::field));
        std::vector<std::pair<QWidget*, bool>> changes;
        connect(m_panel.get(), &CaptionPanel::fieldFocusChanged, this,
                [&](QWidget* field, bool gained) { changes.emplace_back(field, gained); });
        m_panel->searchWhatEdit->setFocus();
        QCOMPARE(m_panel->searchWhatEdit->palette().color(QPalette::Base),
                 QColor(style::Highlight));
        // A click into the field's text, as the user does.
        QTest::mouseClick(m_panel->replaceWithEdit->lineEdit(), Qt::LeftButton);
        QVERIFY(m_panel->replaceWithEdit->hasFocus());
        QCOMPARE(m_panel->searchWhatEdit->palette().color(QPalette::Base), QColor(style::field));
        QCOMPARE(m_panel->replaceWithEdit->palette().color(QPalette::Base),
                 QColor(style::Highlight));
        QCOMPARE(changes.size(), std::size_t{3});
        QVERIFY(changes[0] == std::make_pair(static_cast<QWidget*>(m_panel->searchWhatEdit), true));
        QVERIFY(changes[1] ==
                std::make_pair(static_cast<QWidget*>(m_panel->searchWhatEdit), false));
        QVERIFY(changes[2] ==
                std::make_pair(static_cast<QWidget*>(m_panel->replaceWithEdit), true));
    }

    void theStartButtonLeavesTheFocusInTheField() {
        type(m_panel->replaceWithEdit, QStringLiteral("x"));
        QTest::mouseClick(m_panel->startButton, Qt::LeftButton);
        QVERIFY(m_panel->replaceWithEdit->hasFocus());
    }

    void theCloseButtonAsksToHideThePanel() {
        QSignalSpy closed(m_panel.get(), &CaptionPanel::closeClicked);
        QTest::mouseClick(m_panel->closeButton(), Qt::LeftButton);
        QCOMPARE(closed.count(), 1);
    }
};

QTEST_MAIN(SearchReplacePanelTest)
#include "SearchReplacePanelTest.moc"
